// CheckListBox1's widget: a QListWidget that does not lay its items out again for a new mark.
#pragma once

#include <QListWidget>

namespace palvix {

class TCheckListBox : public QListWidget {
  Q_OBJECT

public:
  using QListWidget::QListWidget;

  // While one lives, changed marks are not repainted one by one; when it ends the list learns of
  // them as one change of all its items.
  class TMarksBatch {
  public:
    explicit TMarksBatch(TCheckListBox* box);
    ~TMarksBatch();
    TMarksBatch(const TMarksBatch&) = delete;
    TMarksBatch& operator=(const TMarksBatch&) = delete;

  private:
    TCheckListBox* box_;
  };

protected:
  // A changed mark changes no item's size, yet QListView answers every change of data with a
  // layout of the whole list and a repaint of all of it after the next frame. A change of marks
  // only repaints the items it touches.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override;

private:
  int batches_ = 0;
  bool marksChanged_ = false;
};

} // namespace palvix
