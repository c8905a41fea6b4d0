#include "ui/grid/grid_commands.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <algorithm>

#include "core/view/swatch_grid.h"
#include "ui/dialogs/error_guard.h"
#include "ui/grid/swatch_image.h"
#include "ui/list/check_list.h"
#include "ui/main_palvix.h"

namespace palvix {

TGridCommands::TGridCommands(TForm1& form, TDialogs& dialogs)
    : QObject(&form), form_(form), dialogs_(dialogs) {
  setObjectName(QStringLiteral("GridCommands"));
  TSwatchImage* image = form_.Image1;
  TCheckListBox* list = form_.CheckListBox1;
  QWidget::setTabOrder(image, list);
  image->setFocus();

  connect(image, &TSwatchImage::keyCommand, this,
          [this](const TGridKeyCommand& command) { Guarded([&] { KeyCommand(command); }); });
  // After the window's own click handler, which has toggled the mark.
  connect(image, &TSwatchImage::clicked, this, &TGridCommands::AfterClick);
  connect(image, &TSwatchImage::shiftClicked, this, [this] { Guarded([this] { ShiftClick(); }); });
  connect(image, &TSwatchImage::toggleRequested, this,
          [this](int entry) { Guarded([&] { form_.ToggleMark(entry); }); });
  connect(image, &TSwatchImage::currentChanged, this, &TGridCommands::ShowInList);
  connect(list, &QListWidget::currentRowChanged, this, &TGridCommands::FollowList);

  image->SetMarkedQuery([list](int entry) {
    return entry >= 0 && entry < list->count() && list->item(entry)->checkState() == Qt::Checked;
  });
  // The model tells of every mark, the program's too (the list's own signals are blocked then).
  connect(list->model(), &QAbstractItemModel::dataChanged, this,
          [image](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            if (roles.contains(Qt::CheckStateRole))
              for (int row = first.row(); row <= last.row(); ++row)
                image->MarkChanged(row);
          });
}

void TGridCommands::Guarded(const std::function<void()>& handler) {
  RunGuarded(dialogs_, &form_, handler);
}

void TGridCommands::KeyCommand(const TGridKeyCommand& command) {
  // Before a palette is shown keys do nothing, as clicks do nothing.
  if (!PaletteShown)
    return;
  TSwatchImage* image = form_.Image1;
  const int current = image->Current();
  switch (command.Kind) {
  case TGridKeyCommand::TKind::Move: {
    const int next = MovedEntry(current, command.Move);
    if (command.Extend)
      MarkRange(current, next);
    image->SetCurrent(next);
    break;
  }
  case TGridKeyCommand::TKind::Toggle:
    form_.ToggleMark(current);
    break;
  case TGridKeyCommand::TKind::Recolour:
    // The double click's path: its press at the swatch, then the double click there.
    PressAtCurrent(Qt::LeftButton);
    form_.Image1DblClick();
    break;
  case TGridKeyCommand::TKind::ShowValue:
    PressAtCurrent(Qt::RightButton);
    break;
  }
  // The list's current row follows, after a redraw that left it without one too.
  ShowInList(image->Current());
}

void TGridCommands::PressAtCurrent(Qt::MouseButton button) {
  const TRect cell = CellRect(form_.Image1->Current());
  form_.Image1MouseDown(button, Qt::NoModifier, cell.Left + SwatchSize / 2,
                        cell.Top + SwatchSize / 2);
}

void TGridCommands::MarkRange(int from, int to) {
  if (!PaletteShown)
    return;
  TSelection marks = CheckedEntries(form_.CheckListBox1);
  const int first = std::clamp(std::min(from, to), 0, PaletteSize - 1);
  const int last = std::clamp(std::max(from, to), 0, PaletteSize - 1);
  std::fill(marks.begin() + first, marks.begin() + last + 1, true);
  // As "Выбрать все" marks: the list first, then frames, buttons and tools from it.
  SetCheckedEntries(form_.CheckListBox1, marks);
  form_.CheckListBox1ClickCheck();
}

void TGridCommands::AfterClick() {
  const int entry = CellIndexAt(LastMouseX, LastMouseY);
  if (PaletteShown && entry >= 0 && entry < PaletteSize)
    form_.Image1->SetCurrent(entry);
}

void TGridCommands::ShiftClick() {
  const int entry = CellIndexAt(LastMouseX, LastMouseY);
  if (!PaletteShown || entry < 0 || entry >= PaletteSize)
    return;
  MarkRange(form_.Image1->Current(), entry);
  form_.Image1->SetCurrent(entry);
}

void TGridCommands::ShowInList(int entry) {
  TCheckListBox* list = form_.CheckListBox1;
  if (entry >= list->count() || list->currentRow() == entry)
    return;
  list->setCurrentRow(entry);
  list->scrollToItem(list->item(entry));
}

void TGridCommands::FollowList(int row) {
  // A redraw leaves the list without a current row; the grid keeps its own.
  if (row >= 0 && row < PaletteSize)
    form_.Image1->SetCurrent(row);
}

} // namespace palvix
