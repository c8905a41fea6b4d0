// What the window's history must hold, kept by the monkey's observer from the palettes it sees
// each command leave, and checked against the window's QUndoStack after every action.
#pragma once

#include <QString>
#include <vector>

#include "core/color/palette_codec.h"

namespace palvix {
class TPaletteHistory;
}

namespace palvix::testing {

class TExpectedHistory {
public:
  // An Open: a new, empty history, clean.
  void Opened();
  // A command left CurrentPalette at `after` from `before`: a step when they differ.
  void Changed(const TPaletteColors& before, const TPaletteColors& after);
  // A save succeeded: the palette now shown is the saved one.
  void Saved() { clean_ = index_; }
  // The palette shown is no longer the saved one, though no step was made (the file was changed by
  // another program and the palette kept).
  void ForgetClean() { clean_ = -1; }
  void Undone() { --index_; }
  void Redone() { ++index_; }

  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ < static_cast<int>(steps_.size()); }
  bool Clean() const { return clean_ == index_; }
  // The palette the next undo or redo must give back.
  const TPaletteColors& UndoneTo() const { return steps_[index_ - 1].Before; }
  const TPaletteColors& RedoneTo() const { return steps_[index_].After; }

  // Empty when the window's history has the steps, the position and the saved state expected,
  // and undo followed by redo (and redo followed by undo) gives back `current` after passing
  // through exactly the palette expected. Leaves the history where it was.
  QString Check(TPaletteHistory& history, const TPaletteColors& current) const;

private:
  struct TStep {
    TPaletteColors Before;
    TPaletteColors After;
  };
  std::vector<TStep> steps_;
  int index_ = 0;
  // The index at which the palette is the saved one; -1 when no undo or redo reaches it.
  int clean_ = 0;
};

} // namespace palvix::testing
