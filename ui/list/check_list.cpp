#include "ui/list/check_list.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "ui/list/check_list_delegate.h"

namespace palvix {

namespace {

constexpr int ColumnsShown = 6;
constexpr int ItemHeight = 13;
const QColor clCream(255, 251, 240);
const QColor clWindowText(0, 0, 0);

} // namespace

void SetUpCheckList(TCheckListBox* list) {
  // The text colour goes with the cream background: a dark desktop palette's light text would
  // not read on it. The selection keeps the desktop's own pair of colours.
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, clCream);
  palette.setColor(QPalette::Text, clWindowText);
  palette.setColor(QPalette::WindowText, clWindowText);
  list->setPalette(palette);
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Six columns share the visible width; the rest of the list scrolls sideways.
  list->setGridSize(QSize(list->contentsRect().width() / ColumnsShown, ItemHeight));
  // A spin press repaints every visible item; the standard delegate made that the slow part.
  list->setItemDelegate(new TCheckListDelegate(list));
}

void FillCheckList(TCheckListBox* list, const TPaletteColors& palette) {
  const QSignalBlocker blocker(list);
  if (list->count() != PaletteSize) {
    list->clear();
    for (int i = 0; i < PaletteSize; ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(EntryLabel(i, palette[i])));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      list->addItem(item);
    }
    // Laid out now rather than from the event loop, after the next paint, which would then be
    // followed by a second one.
    list->doItemsLayout();
    return;
  }
  // The items are kept and only what differs is set: a redraw often changes few labels, and
  // new items cost a layout and a repaint of every one of them.
  const TCheckListBox::TItemsBatch batch(list);
  // As new items would be: nothing current or selected, the first column in view.
  if (list->currentIndex().isValid() || list->selectionModel()->hasSelection())
    list->selectionModel()->clear();
  list->horizontalScrollBar()->setValue(0);
  for (int i = 0; i < PaletteSize; ++i) {
    QListWidgetItem* item = list->item(i);
    item->setText(QString::fromStdString(EntryLabel(i, palette[i])));
    item->setCheckState(Qt::Unchecked);
  }
}

TSelection CheckedEntries(const TCheckListBox* list) {
  TSelection marks{};
  const int count = std::min(list->count(), PaletteSize);
  for (int i = 0; i < count; ++i)
    marks[i] = list->item(i)->checkState() == Qt::Checked;
  return marks;
}

void SetCheckedEntries(TCheckListBox* list, const TSelection& marks) {
  const QSignalBlocker blocker(list);
  // All marks may change: one repaint of the list rather than one request per item.
  const TCheckListBox::TItemsBatch batch(list);
  const int count = std::min(list->count(), PaletteSize);
  for (int i = 0; i < count; ++i)
    list->item(i)->setCheckState(marks[i] ? Qt::Checked : Qt::Unchecked);
}

} // namespace palvix
