// Правка's palette tools on the marked entries: copy and paste colours as hex text, gradient,
// swap and sort by lightness. Their items, keys and enabled states are rows of the command table.
#pragma once

#include <QString>
#include <functional>

#include "core/palette/palette_editor.h"

class QAction;

namespace palvix {

class TPaletteEditorHost;

// Owned by the window; the actions themselves belong to the menu.
class TPaletteToolActions {
public:
  explicit TPaletteToolActions(TPaletteEditorHost& host);

  // Made by the command table.
  QAction* CopyColorsAction = nullptr;
  QAction* PasteColorsAction = nullptr;
  QAction* RampAction = nullptr;
  QAction* SwapAction = nullptr;
  QAction* SortAction = nullptr;

  // Handlers. They may throw; the connections run them through the error guard.
  void CopyColorsActionClick();
  void PasteColorsActionClick();
  void RampActionClick();
  void SwapActionClick();
  void SortActionClick();

private:
  // Runs the tool on the marks as one step of the history, then shows the palette with the
  // marks kept, so that tools can follow one another.
  void RunTool(const QString& stepName, const std::function<void(const TSelection&)>& tool);

  TPaletteEditorHost& host_;
};

} // namespace palvix
