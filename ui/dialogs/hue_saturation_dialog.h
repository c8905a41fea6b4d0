// Правка › "Тон и насыщенность…": hue, saturation and lightness of the marked entries, turned in
// OkLCH with the window's live preview, as the intensity panel's spins preview theirs.
#pragma once

#include <QDialog>

class QPushButton;
class QSlider;
class QSpinBox;

namespace palvix {

class TPaletteEditorHost;

class THueSaturationDialog : public QDialog {
  Q_OBJECT

public:
  // The name of the step "Применить" makes.
  static const QString StepName;

  // Non-modal, over `parent`; the window is reached only through `host`.
  THueSaturationDialog(TPaletteEditorHost& host, QWidget* parent);

  QSlider* HueSlider = nullptr;
  QSpinBox* HueSpin = nullptr;
  QSlider* SaturationSlider = nullptr;
  QSpinBox* SaturationSpin = nullptr;
  QSlider* LightnessSlider = nullptr;
  QSpinBox* LightnessSpin = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* ResetButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // The grid, the list and the previews show the unapplied adjustment.
  bool Previewing() const { return previewing_; }
  // The window shows the palette again and the sliders go back to 0, as "Сброс" does; nothing
  // when there is no preview.
  void DropPreview();
  // The sliders go back to 0 without drawing: the palette the preview was made from has been
  // replaced, and the window already shows the new one.
  void Forget();

  // Handlers. They may throw; the connections run them through the error guard.
  void ApplyButtonClick();
  void ResetButtonClick();

public slots:
  // Escape and the window's close button: the preview goes with the dialog.
  void reject() override;

private:
  void ShowPreview();
  void ZeroSliders();
  template <class Handler> void Guarded(Handler handler);

  TPaletteEditorHost& host_;
  bool previewing_ = false;
};

} // namespace palvix
