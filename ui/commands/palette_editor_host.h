// What the palette tools need of the window they work in. The main window implements it; the
// tools know nothing else of it.
#pragma once

#include <QString>
#include <functional>

#include "core/palette/palette_editor.h"

class QWidget;

namespace palvix {

class TDialogs;

class TPaletteEditorHost {
public:
  virtual ~TPaletteEditorHost() = default;

  // The entries marked now.
  virtual TSelection Marks() const = 0;
  // Runs `change`, which edits CurrentPalette and redraws, as one step of the history named
  // `stepName`; a change that leaves the palette as it was makes no step.
  virtual void ChangePalette(const QString& stepName, const std::function<void()>& change) = 0;
  // Shows `palette` with `marks` set again: their frames drawn, the commands following them.
  virtual void RedrawWithMarks(const TPaletteColors& palette, const TSelection& marks) = 0;
  // An unapplied preview of the intensity panel goes, as "Сброс" drops it.
  virtual void DropPreview() = 0;
  // The dialogs, and the window they are shown over.
  virtual TDialogs& Dialogs() = 0;
  virtual QWidget* DialogParent() = 0;
};

} // namespace palvix
