// The swatch grid as screen readers see it: a table of 8 rows by 32 columns whose cells are the
// entries, named by number and colour, checkable, checked when marked, focused when current.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace palvix {

class TSwatchImage;

// Lets Qt's accessibility ask the factory below for every TSwatchImage; once per process.
void InstallSwatchAccessibility();
// Someone hears the grid's events: a screen reader through Qt's platform bridge, or the
// listener below. The grid makes its many events only then.
bool ScreenReadersListen();
// Hands the grid's event to Qt's accessibility and to the listener, if one is set.
void ReportAccessibilityEvent(QAccessibleEvent& event);
// A listener of the grid's events besides Qt's bridge, which passes none on while no screen
// reader is there (tests listen where no platform bridge is loaded at all); null for none.
using TAccessibilityListener = void (*)(QAccessibleEvent* event);
void SetAccessibilityListener(TAccessibilityListener listener);

class TSwatchTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TSwatchTableAccessible(TSwatchImage* image);
  ~TSwatchTableAccessible() override;

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectColumn(int) override { return false; }
  bool selectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  TSwatchImage* Image() const;

private:
  // The cells, made when first asked for and kept: screen readers tell objects by their ids.
  mutable QHash<int, QAccessible::Id> cells_;
};

class TSwatchCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
  TSwatchCellAccessible(TSwatchImage* image, int entry);

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType type) override;
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;

  // QAccessibleTableCellInterface
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // QAccessibleActionInterface: toggling the mark, as Space does, and making the entry current.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

  int Entry() const { return entry_; }
  TSwatchImage* Image() const { return image_; }

private:
  QPointer<TSwatchImage> image_;
  int entry_;
};

} // namespace palvix
