#include "ui/list/check_list_box.h"

#include <QAccessible>
#include <QPaintEvent>

namespace palvix {

namespace {

bool OnlyMarks(const QList<int>& roles) { return roles == QList<int>{Qt::CheckStateRole}; }
// What QListWidgetItem::setText reports.
bool OnlyLabel(const QList<int>& roles) {
  return roles == QList<int>{Qt::DisplayRole, Qt::EditRole};
}

} // namespace

TCheckListBox::TItemsBatch::TItemsBatch(TCheckListBox* box) : box_(box) {
  if (box_->batches_++ > 0)
    return;
  box_->shown_.resize(box_->count());
  for (int row = 0; row < box_->count(); ++row)
    box_->shown_[row] = box_->ShownBy(row);
}

TCheckListBox::TItemsBatch::~TItemsBatch() {
  if (--box_->batches_ > 0)
    return;
  if (box_->itemsChanged_)
    box_->RepaintChanged();
  box_->itemsChanged_ = false;
  box_->shown_.clear();
}

TCheckListBox::TShown TCheckListBox::ShownBy(int row) const {
  const QListWidgetItem* it = item(row);
  return {it->text(), it->checkState()};
}

void TCheckListBox::RepaintChanged() {
  QList<int> changed;
  for (int row = 0; row < count(); ++row)
    if (row >= shown_.size() || ShownBy(row) != shown_[row])
      changed.append(row);
  if (changed.isEmpty())
    return;
  // A few items are repainted alone: each item's whole rectangle, which holds its check box
  // where it reaches into the row below (paintEvent repaints the items that draw there too).
  // More and the list is repainted at one go: a region of many pieces costs more to build than
  // the items outside it cost to paint.
  constexpr int FewItems = 8;
  if (changed.size() <= FewItems) {
    for (int row : std::as_const(changed))
      viewport()->update(visualRect(indexFromItem(item(row))));
  } else {
    viewport()->update();
  }
#if QT_CONFIG(accessibility)
  // What the list would have told a screen reader item by item.
  if (QAccessible::isActive())
    QAbstractItemView::dataChanged(indexFromItem(item(changed.constFirst())),
                                   indexFromItem(item(changed.constLast())),
                                   {Qt::DisplayRole, Qt::CheckStateRole});
#endif
}

void TCheckListBox::paintEvent(QPaintEvent* event) {
  const int row = gridSize().height();
  const int reach = count() > 0 && row > 0 ? visualItemRect(item(0)).height() - row : 0;
  if (reach <= 0) {
    QListWidget::paintEvent(event);
    return;
  }
  // QListView chooses the items from the event's rectangle; the painter stays clipped to the
  // area that is repainted, so the items above draw only their part inside it.
  QPaintEvent wider(event->rect().adjusted(0, -reach, 0, 0));
  QListWidget::paintEvent(&wider);
}

void TCheckListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
  // Without a grid an item's size follows its label, and a new label needs the layout.
  if (batches_ > 0 && (OnlyMarks(roles) || (OnlyLabel(roles) && gridSize().isValid()))) {
    itemsChanged_ = true;
    return;
  }
  if (!OnlyMarks(roles)) {
    QListWidget::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

} // namespace palvix
