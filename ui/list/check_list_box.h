// CheckListBox1's widget: a QListWidget that does not lay its items out again for a new mark or
// label, and repaints only the items that changed.
#pragma once

#include <QList>
#include <QListWidget>

namespace palvix {

class TCheckListBox : public QListWidget {
  Q_OBJECT

public:
  using QListWidget::QListWidget;

  // While one lives, changed marks and labels are not repainted one by one; when the outermost
  // ends, the items whose mark or label differs from what they showed when it began are
  // repainted, at one go. A label set back, or a mark cleared and set again, repaints nothing.
  class TItemsBatch {
  public:
    explicit TItemsBatch(TCheckListBox* box);
    ~TItemsBatch();
    TItemsBatch(const TItemsBatch&) = delete;
    TItemsBatch& operator=(const TItemsBatch&) = delete;

  private:
    TCheckListBox* box_;
  };

protected:
  // Items are taller than the rows of the grid they sit in, so each paints into the top of the
  // row below (its check box's bottom row, with larger fonts more); Qt repaints only the items
  // whose rows meet the repainted area, which left out the items above whose pixels reach into
  // it. A repaint also asks those, clipped to the area as before.
  void paintEvent(QPaintEvent* event) override;
  // A changed mark or label changes no item's size (the items sit in a grid of fixed cells), yet
  // QListView answers every change of data with a layout of the whole list and a repaint of all
  // of it after the next frame. A change of marks or labels only repaints the items it touches.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override;

private:
  struct TShown {
    QString Label;
    Qt::CheckState Mark;
    friend bool operator==(const TShown&, const TShown&) = default;
  };
  TShown ShownBy(int row) const;
  void RepaintChanged();

  int batches_ = 0;
  bool itemsChanged_ = false;
  QList<TShown> shown_; // the items as the outermost batch found them
};

} // namespace palvix
