/*
 * Records palette changes as whole copies: Record saves CurrentPalette, runs the change and pushes
 * a TPaletteStep if the colours differ, and that step's undo and redo put one copy or the other
 * back.
 */
#include "ui/commands/palette_history.h"

#include <QUndoCommand>

#include "core/palette/palette_editor.h"

namespace palvix {

namespace {

class TPaletteStep : public QUndoCommand {
public:
  TPaletteStep(const QString& name, const TPaletteColors& before, const TPaletteColors& after)
      : QUndoCommand(name), before_(before), after_(after) {}

  void undo() override { CurrentPalette = before_; }

  void redo() override {
    // The first redo is the push: the command itself has already made the change.
    if (pushed_)
      CurrentPalette = after_;
    pushed_ = true;
  }

private:
  TPaletteColors before_;
  TPaletteColors after_;
  bool pushed_ = false;
};

} // namespace

// Qt accepts an undo limit only while the stack is empty, so it is set here.
TPaletteHistory::TPaletteHistory(QObject* parent) : QUndoStack(parent) { setUndoLimit(StepLimit); }

bool TPaletteHistory::Record(const QString& name, const std::function<void()>& change) {
  const TPaletteColors before = CurrentPalette;
  const auto keepStep = [&] {
    if (CurrentPalette == before)
      return false;
    // The stack takes ownership, calls redo() at once and deletes any undone steps.
    push(new TPaletteStep(name, before, CurrentPalette));
    return true;
  };
  try {
    change();
  } catch (...) {
    keepStep();
    throw;
  }
  return keepStep();
}

void TPaletteHistory::clear() {
  QUndoStack::clear();
  setClean();
}

} // namespace palvix
