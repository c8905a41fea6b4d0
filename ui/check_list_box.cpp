/*
 * Holds back the view's answer to changed marks: dataChanged sends a change of marks alone past
 * QListWidget's own handling, or, while batches_ is above zero, only sets marksChanged_, which the
 * last batch to end turns into one change from the first item to the last.
 */
#include "ui/check_list_box.h"

namespace palvix {

namespace {

// The list must hold exactly this role: an empty one, which in Qt means anything may have changed,
// takes the full path.
bool OnlyMarks(const QList<int>& roles) { return roles == QList<int>{Qt::CheckStateRole}; }

} // namespace

TCheckListBox::TMarksBatch::TMarksBatch(TCheckListBox* box) : box_(box) { ++box_->batches_; }

TCheckListBox::TMarksBatch::~TMarksBatch() {
  if (--box_->batches_ > 0 || !box_->marksChanged_)
    return;
  box_->marksChanged_ = false;
  if (box_->count() > 0)
    box_->QAbstractItemView::dataChanged(box_->indexFromItem(box_->item(0)),
                                         box_->indexFromItem(box_->item(box_->count() - 1)),
                                         {Qt::CheckStateRole});
}

void TCheckListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
  if (!OnlyMarks(roles)) {
    QListWidget::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  if (batches_ > 0) {
    marksChanged_ = true;
    return;
  }
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

} // namespace palvix
