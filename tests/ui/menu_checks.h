// Checks of a window's menus shared by the window tests: every command reachable by keys.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QMainWindow;

namespace palvix::testing {

// The letter `&` marks in a caption, lower-cased; none when there is no single `&` before a letter.
QChar AcceleratorOf(const QString& caption);

// Every item of `items` (a menu bar's or a menu's) has its own accelerator, and every command in
// a menu (`inMenu`) a status tip that shows in the window's status bar; so do the items of its
// submenus. Fails the running Qt test with the item's path otherwise.
void CheckReachableByKeys(QMainWindow& window, const QList<QAction*>& items, const QString& where,
                          bool inMenu);

} // namespace palvix::testing
