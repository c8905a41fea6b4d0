/*
 * Presents the swatch image to assistive technology as a table with one child object per entry. Qt
 * calls the installed factory for an image and gets the table, which creates its cells on demand
 * and registers them with Qt. Cells hold no state of their own beyond the image and entry number:
 * names, marks and focus are read from the image at each request. Events from the grid pass
 * through ReportAccessibilityEvent to Qt and to an optional listener.
 */
#include "ui/grid/swatch_accessible.h"

#include <QWindow>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "ui/grid/swatch_image.h"

namespace palvix {

namespace {

// Qt offers objects of other classes as well; null lets it go on to its other factories.
QAccessibleInterface* SwatchAccessibleFactory(const QString&, QObject* object) {
  if (auto* image = qobject_cast<TSwatchImage*>(object))
    return new TSwatchTableAccessible(image);
  return nullptr;
}

bool OnGrid(int entry) { return entry >= 0 && entry < PaletteSize; }

TAccessibilityListener accessibilityListener = nullptr;

} // namespace

void InstallSwatchAccessibility() {
#if QT_CONFIG(accessibility)
  // The static's initialiser runs once, so further calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(&SwatchAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed);
#endif
}

bool ScreenReadersListen() {
#if QT_CONFIG(accessibility)
  return QAccessible::isActive() || accessibilityListener;
#else
  return false;
#endif
}

void ReportAccessibilityEvent(QAccessibleEvent& event) {
#if QT_CONFIG(accessibility)
  QAccessible::updateAccessibility(&event);
  if (accessibilityListener)
    accessibilityListener(&event);
#else
  Q_UNUSED(event);
#endif
}

void SetAccessibilityListener(TAccessibilityListener listener) { accessibilityListener = listener; }

// --- The table ---

TSwatchTableAccessible::TSwatchTableAccessible(TSwatchImage* image)
    : QAccessibleWidget(image, QAccessible::Table) {}

// The cells are registered with Qt under their ids and do not go away with the hash, so they are
// deleted one by one.
TSwatchTableAccessible::~TSwatchTableAccessible() {
  for (const QAccessible::Id id : std::as_const(cells_))
    QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor takes nothing but a TSwatchImage.
TSwatchImage* TSwatchTableAccessible::Image() const { return static_cast<TSwatchImage*>(widget()); }

// The caller gets a bare void pointer, so the cast to the exact base has to be made here: with
// multiple inheritance that base lies at another address than the object.
void* TSwatchTableAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface)
    return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// The index is the entry number. Asking twice for entry 5 gives the same object, because the first
// call stores its id and later ones look it up.
QAccessibleInterface* TSwatchTableAccessible::child(int index) const {
  if (!OnGrid(index))
    return nullptr;
  auto known = cells_.constFind(index);
  if (known == cells_.constEnd())
    known = cells_.insert(
        index, QAccessible::registerAccessibleInterface(new TSwatchCellAccessible(Image(), index)));
  return QAccessible::accessibleInterface(*known);
}

int TSwatchTableAccessible::childCount() const { return PaletteSize; }

// A null child, an object of another class or a cell of another image gives -1.
int TSwatchTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* cell = dynamic_cast<const TSwatchCellAccessible*>(child);
  return cell && cell->Image() == Image() ? cell->Entry() : -1;
}

QAccessibleInterface* TSwatchTableAccessible::childAt(int x, int y) const {
  const QPoint at = Image()->mapFromGlobal(QPoint(x, y));
  if (!Image()->rect().contains(at))
    return nullptr;
  // The point is in the image's own coordinates by now; child turns any index outside the grid
  // into null.
  return child(CellIndexAt(at.x(), at.y()));
}

QAccessibleInterface* TSwatchTableAccessible::focusChild() const {
  return Image()->hasFocus() ? child(Image()->Current()) : nullptr;
}

QAccessibleInterface* TSwatchTableAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= SwatchRows || column < 0 || column >= SwatchColumns)
    return nullptr;
  // Entries run row by row: with 32 columns, row 2 and column 5 give entry 69. Both bounds are
  // checked above, since column 32 of row 0 would otherwise pass as entry 32, the start of row 1.
  return child(row * SwatchColumns + column);
}

QString TSwatchTableAccessible::columnDescription(int column) const {
  // Spoken numbers start at 1, so column 0 is announced as 1.
  return QStringLiteral("Столбец %1").arg(column + 1);
}

QString TSwatchTableAccessible::rowDescription(int row) const {
  return QStringLiteral("Строка %1").arg(row + 1);
}

int TSwatchTableAccessible::columnCount() const { return SwatchColumns; }

int TSwatchTableAccessible::rowCount() const { return SwatchRows; }

// --- A cell ---

TSwatchCellAccessible::TSwatchCellAccessible(TSwatchImage* image, int entry)
    : image_(image), entry_(entry) {}

void* TSwatchCellAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface)
    return static_cast<QAccessibleTableCellInterface*>(this);
  if (type == QAccessible::ActionInterface)
    return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

// image_ is a QPointer and turns null when the widget is destroyed. A screen reader may still hold
// the cell then, so the methods that use the image check it first.
bool TSwatchCellAccessible::isValid() const { return image_ != nullptr; }

QWindow* TSwatchCellAccessible::window() const {
  // The handle is null until the top-level widget has a native window.
  return image_ ? image_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TSwatchCellAccessible::parent() const {
  return image_ ? QAccessible::queryAccessibleInterface(image_.data()) : nullptr;
}

QAccessibleInterface* TSwatchCellAccessible::table() const { return parent(); }

// Only the name is given; other kinds of text come back empty.
QString TSwatchCellAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !image_)
    return {};
  // Before a palette is shown an entry has a number and no colour.
  if (const auto colour = image_->ShownColour(entry_))
    return QString::fromStdString(SwatchName(entry_, *colour));
  return QStringLiteral("№%1").arg(entry_);
}

// Screen coordinates, worked out at each call so that they follow the window when it moves.
QRect TSwatchCellAccessible::rect() const {
  if (!image_)
    return {};
  const TRect cell = CellRect(entry_);
  return QRect(image_->mapToGlobal(QPoint(cell.Left, cell.Top)), QSize(SwatchSize, SwatchSize));
}

QAccessible::State TSwatchCellAccessible::state() const {
  QAccessible::State state;
  if (!image_) {
    state.invalid = true;
    return state;
  }
  state.focusable = true;
  state.focused = image_->hasFocus() && image_->Current() == entry_;
  state.active = state.focused;
  state.checkable = true;
  state.checked = image_->Marked(entry_);
  // An entry without a shown colour, as before a palette is shown, counts as disabled even while
  // the image is enabled.
  state.disabled = !image_->ShownColour(entry_) || !image_->isEnabled();
  state.invisible = !image_->isVisible();
  return state;
}

// The inverse of cellAt: entry 69 is in column 69 % 32 = 5 and row 69 / 32 = 2.
int TSwatchCellAccessible::columnIndex() const { return entry_ % SwatchColumns; }

int TSwatchCellAccessible::rowIndex() const { return entry_ / SwatchColumns; }

QStringList TSwatchCellAccessible::actionNames() const {
  return {toggleAction(), setFocusAction()};
}

void TSwatchCellAccessible::doAction(const QString& actionName) {
  if (!image_)
    return;
  if (actionName == toggleAction()) {
    // The mark is not changed here: TGridCommands answers the signal with the window's ToggleMark.
    emit image_->toggleRequested(entry_);
  } else if (actionName == setFocusAction()) {
    // The entry becomes current first, so that when the focus arrives focusChild already names
    // this cell.
    image_->SetCurrent(entry_);
    image_->setFocus(Qt::OtherFocusReason);
  }
}

QStringList TSwatchCellAccessible::keyBindingsForAction(const QString& actionName) const {
  // Must agree with GridKeyCommand, where Space is the key that toggles.
  if (actionName == toggleAction())
    return {QStringLiteral("Space")};
  return {};
}

} // namespace palvix
