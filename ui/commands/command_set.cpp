/*
 * Builds the menu bar from the command table and keeps its items and the window's buttons in step
 * with a TCommandState. The constructor makes the menus first, because the rows find theirs by
 * objectName, and looks up the buttons last. Update then works from the pairs stored in items_ and
 * buttons_.
 */
#include "ui/commands/command_set.h"

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ui/commands/window_commands.h"
#include "ui/dialogs/error_guard.h"

namespace palvix {

namespace {

void SetKeys(QAction* action, const TCommandKeys& keys) {
  if (keys.Standard != QKeySequence::UnknownKey) {
    action->setShortcuts(keys.Standard);
    return;
  }
  QList<QKeySequence> sequences;
  for (QKeyCombination key : {keys.First, keys.Second}) {
    // An unset QKeyCombination holds Qt::Key_unknown, so Ctrl+Q alone gives a list of one, and a
    // row without keys gives an empty list and no shortcut.
    if (key.key() != Qt::Key_unknown)
      sequences << QKeySequence(key);
  }
  action->setShortcuts(sequences);
}

// "Отменить «Единый цвет»", or the bare caption when there is no step.
QString StepCaption(const QString& caption, const QString& step) {
  return step.isEmpty() ? caption : QStringLiteral("%1 «%2»").arg(caption, step);
}

} // namespace

TCommandSet::TCommandSet(QMainWindow& window, TCommandOwners owners, TDialogs& dialogs) {
  QMenuBar* bar = window.menuBar();
  QMap<QString, QMenu*> menus;
  for (const TMenuRow& row : MenuTable()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(row.Title));
    menu->setObjectName(QString::fromLatin1(row.Name));
    owners.Window.*row.Member = menu;
    menus.insert(menu->objectName(), menu);
  }
  for (const TCommandRow& row : CommandTable()) {
    QMenu* menu = menus.value(QString::fromLatin1(row.Menu));
    if (!menu)
      qFatal("the command table names no menu %s", row.Menu);
    // A separator has a null EnabledWhen, so it must not reach items_, where Update would call it.
    if (!row.Name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(row.Text));
    action->setObjectName(QString::fromLatin1(row.Name));
    SetKeys(action, row.Keys);
    action->setStatusTip(QString::fromUtf8(row.StatusTip));
    if (row.Item)
      row.Item(owners) = action;
    QWidget* parent = &window;
    // The lambda outlives this constructor: it copies owners, a struct of references, and may
    // refer to the row because the table is a static array.
    QObject::connect(action, &QAction::triggered, &window,
                     [&row, owners, &dialogs, parent]() mutable {
                       RunGuarded(dialogs, parent, [&] { row.Run(owners); });
                     });
    items_.push_back({&row, action});
  }
  for (const TButtonRow& row : ButtonTable()) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(row.Name));
    if (!button)
      qFatal("the window has no button %s", row.Name);
    buttons_.push_back({button, row.EnabledWhen});
  }
}

void TCommandSet::Update(const TCommandState& state) {
  for (const TItem& item : items_) {
    item.Action->setEnabled(item.Row->EnabledWhen(state));
    // The caption is rebuilt from the row's Text, not from the action's current text, so step
    // names do not pile up.
    if (item.Row->Step)
      item.Action->setText(StepCaption(QString::fromUtf8(item.Row->Text), state.*item.Row->Step));
  }
  for (const TButton& button : buttons_)
    button.Widget->setEnabled(button.EnabledWhen(state));
}

} // namespace palvix
