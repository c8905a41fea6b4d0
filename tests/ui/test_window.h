// A main window under test: fresh process state, scripted dialogs, palettes in a temporary folder.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "core/color/palette_codec.h"
#include "headless/app_setup.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/list/check_list_box.h"
#include "ui/main_palvix.h"
#include "ui/program_font.h"

namespace palvix {
class TPreviewWindow;
}

namespace palvix::testing {

// The outline of a marked swatch and the surface around the grid, as the screen shows them.
inline const QRgb FrameRgb = ToQRgb(SelectionFrameColor);
inline const QRgb CreamRgb = ToQRgb(clCream);

// The mouse gestures a user makes on the grid.
enum class TGesture { Click, DoubleClick, RightClick };

// The file's bytes, or nothing when it cannot be read.
QByteArray ReadAll(const QString& path);
// 512 bytes in which every entry differs from its neighbours; `seed` gives another palette.
QByteArray PatternPaletteBytes(int seed = 0);
// The colour entry i of a palette file's bytes stands for.
TColor DecodedEntry(const QByteArray& bytes, int i);
// The 512 bytes a palette is written as.
QByteArray EncodedPalette(const TPaletteColors& palette);

// Empty when the swatch of `entry` in the image is a plain square of `colour`, or, with a
// `frame` colour, a 1-pixel outline of it around `colour`; otherwise the first mismatch.
QString SwatchMismatch(const QImage& image, int entry, QRgb colour, std::optional<QRgb> frame = {});
// Empty when the image shows the whole palette, framed on the `marked` entries; otherwise the
// first mismatch.
QString GridMismatch(const QImage& image, const TPaletteColors& palette,
                     const QList<int>& marked = {});

class TTestWindow {
public:
  TTestWindow();
  ~TTestWindow();
  TTestWindow(const TTestWindow&) = delete;
  TTestWindow& operator=(const TTestWindow&) = delete;

  QString WriteFile(const QString& name, const QByteArray& bytes);
  QString PathFor(const QString& name) const;
  // Where the window keeps its recovery copies: a folder of this fixture's own.
  QString RecoveryFolder() const;
  // The window goes without closing, as a crash takes it, and a new one starts, as a new
  // process would; the recovery copies stay.
  void StartAnew();
  // "Файл" > "Открыть", answering the dialog with the path.
  void Open(const QString& path);
  // "Вид" > "Просмотр изображения…" of a Format_Indexed8 picture written as the palette PNG
  // `name`: the preview, shown, or nullptr when none opened.
  TPreviewWindow* OpenPreview(const QString& name, const QImage& indexed);

  // What Image1 shows on screen.
  QImage Swatches() const;
  TCheckListBox* List() const;
  bool Checked(int entry) const;
  int CheckedCount() const;
  // A left click on the item's check box, as the user toggles a mark.
  void ClickCheckBox(int entry);
  QRect CheckBoxRect(int entry) const;

  // The entries marked in the list, in order.
  QList<int> MarkedEntries() const;
  // Key presses on Image1, written as QKeySequence writes them and separated by spaces:
  // "Right Shift+Down Ctrl+End Space Return Menu".
  void KeysOnGrid(const QString& keys);

  // Mouse gestures on Image1 sent through the window, as the platform delivers them.
  void ClickImage(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {});
  void DoubleClickImage(QPoint at);
  void GestureOnImage(QPoint at, TGesture gesture);
  // The centre of an entry's swatch in Image1's coordinates.
  static QPoint SwatchCentre(int entry);

  TScriptedDialogs Dialogs;
  std::unique_ptr<TForm1> Form;

private:
  void Start();
  QPoint InWindow(QPoint imagePoint) const;
  QTemporaryDir dir_;
};

} // namespace palvix::testing
