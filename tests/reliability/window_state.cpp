#include "tests/reliability/window_state.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include "core/file/palette_file.h"
#include "ui/app_title.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/main_palvix.h"

namespace palvix::testing {

namespace {

QString Flag(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

QString Control(const QWidget* widget) {
  return QStringLiteral("%1: enabled %2, shown %3")
      .arg(widget->objectName(), Flag(widget->isEnabled()), Flag(!widget->isHidden()));
}

QString Item(const QAction* action) {
  return QStringLiteral("%1: \"%2\" enabled %3")
      .arg(action->objectName(), action->text(), Flag(action->isEnabled()));
}

QString FirstDifference(const QStringList& before, const QStringList& after, const char* what) {
  if (before.size() != after.size())
    return QStringLiteral("%1: %2 entries, then %3")
        .arg(QLatin1String(what))
        .arg(before.size())
        .arg(after.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    if (before[i] != after[i])
      return QStringLiteral("%1: \"%2\", then \"%3\"")
          .arg(QLatin1String(what), before[i], after[i]);
  }
  return {};
}

QString PaletteDifference(const TPaletteColors& before, const TPaletteColors& after,
                          const char* what) {
  for (int i = 0; i < PaletteSize; ++i) {
    if (before[i] != after[i])
      return QStringLiteral("%1 entry %2: %3, then %4")
          .arg(QLatin1String(what))
          .arg(i)
          .arg(before[i], 6, 16, QLatin1Char('0'))
          .arg(after[i], 6, 16, QLatin1Char('0'));
  }
  return {};
}

} // namespace

TWindowState CaptureWindow(TForm1& form) {
  TWindowState state;
  state.Current = CurrentPalette;
  state.Opened = OpenedPalette;
  state.Work = WorkPalette;
  state.First = RawFirst;
  state.Second = RawSecond;
  for (int i = 0; i < form.CheckListBox1->count(); ++i) {
    const QListWidgetItem* item = form.CheckListBox1->item(i);
    state.Items << item->text() + (item->checkState() == Qt::Checked ? "|x" : "|");
  }
  state.Surface = form.Image1->Surface();
  state.Shown = form.Image1->grab().toImage();
  state.Window << QStringLiteral("caption: ") + form.windowTitle()
               << QStringLiteral("title: ") + ApplicationTitle()
               << QStringLiteral("FilePath: ") + FilePath
               << QStringLiteral("PaletteShown: ") + Flag(PaletteShown)
               << QStringLiteral("SelectAllNext: ") + Flag(SelectAllNext)
               << QStringLiteral("IntensityMode: ") + Flag(IntensityMode)
               << QStringLiteral("ShowFullPath: ") + Flag(ShowFullPath)
               << QStringLiteral("Button1: ") + form.Button1->text();
  for (const QWidget* widget : std::initializer_list<const QWidget*>{
           form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Panel1})
    state.Window << Control(widget);
  for (const TSpinBox* box : {form.UpDown1, form.UpDown2, form.UpDown3})
    state.Window << box->objectName() + QStringLiteral(": ") + box->text();
  for (const QAction* action : {form.N2, form.N3, form.N6, form.N7, form.N9})
    state.Window << Item(action);
  return state;
}

QString WindowDifference(const TWindowState& before, const TWindowState& after) {
  for (const QString& difference :
       {FirstDifference(before.Window, after.Window, "window"),
        PaletteDifference(before.Current, after.Current, "CurrentPalette"),
        PaletteDifference(before.Opened, after.Opened, "OpenedPalette"),
        PaletteDifference(before.Work, after.Work, "WorkPalette"),
        FirstDifference(before.Items, after.Items, "list")}) {
    if (!difference.isEmpty())
      return difference;
  }
  if (before.First != after.First || before.Second != after.Second)
    return QStringLiteral("the raw bytes of the last read changed");
  if (before.Surface != after.Surface)
    return QStringLiteral("the drawing surface changed");
  if (before.Shown != after.Shown)
    return QStringLiteral("the image on screen changed");
  return {};
}

} // namespace palvix::testing
