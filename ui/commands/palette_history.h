// The window's history of palette changes, on Qt's undo stack: one step per command that
// changed CurrentPalette, holding the palette before and after it.
#pragma once

#include <QString>
#include <QUndoStack>
#include <functional>

#include "core/color/palette_codec.h"

namespace palvix {

class TPaletteHistory : public QUndoStack {
  Q_OBJECT

public:
  // Steps kept before the oldest is forgotten; each costs about 2 KiB.
  static constexpr int StepLimit = 1000;

  explicit TPaletteHistory(QObject* parent = nullptr);

  // Runs `change`, which edits CurrentPalette and redraws as its command does. When the palette
  // differs afterwards, it becomes a step named `name`, even if `change` threw half-way: what
  // changed can be undone. Returns whether a step was made.
  bool Record(const QString& name, const std::function<void()>& change);
  // undo() and redo() only copy the stored palette into CurrentPalette; the window redraws.

  // A new, empty history, which starts saved. QUndoStack::clear() returns at once on an empty
  // stack and so leaves one that resetClean() marked unsaved (a file deleted or changed by
  // another program) unsaved for the next palette too.
  void clear();
};

} // namespace palvix
