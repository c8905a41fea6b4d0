#include "ui/commands/palette_tool_actions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "core/palette/palette_tools.h"
#include "ui/commands/palette_editor_host.h"
#include "ui/dialogs/dialogs.h"

namespace palvix {

namespace {

const QString NoColoursMessage = QStringLiteral("В буфере обмена нет цветов");

// The item's caption without its keyboard accelerator ("&Градиент" is "Градиент"): Правка shows
// the name inside Отменить's own caption, where the accelerator would be a second one.
QString StepName(const QAction* item) { return item->iconText(); }

} // namespace

TPaletteToolActions::TPaletteToolActions(TPaletteEditorHost& host) : host_(host) {}

void TPaletteToolActions::RunTool(const QString& stepName,
                                  const std::function<void(const TSelection&)>& tool) {
  const TSelection marks = host_.Marks();
  // A preview measures each entry from CurrentPalette but keeps the other channels of the
  // entry's old colour, which after a tool may be another entry's.
  host_.DropPreview();
  host_.ChangePalette(stepName, [&] {
    tool(marks);
    host_.RedrawWithMarks(CurrentPalette, marks);
  });
}

void TPaletteToolActions::CopyColorsActionClick() {
  const std::string text = FormatHexList(host_.Marks());
  if (!text.empty())
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TPaletteToolActions::PasteColorsActionClick() {
  const TSelection marks = host_.Marks();
  if (std::find(marks.begin(), marks.end(), true) == marks.end())
    return;
  // Read before the step begins: a clipboard that holds no colours changes nothing.
  const std::vector<TColor> colours =
      ParseHexList(QGuiApplication::clipboard()->text().toStdString());
  if (colours.empty()) {
    host_.Dialogs().ShowMessage(host_.DialogParent(), NoColoursMessage);
    return;
  }
  RunTool(StepName(PasteColorsAction),
          [&](const TSelection& marked) { PasteColors(colours, marked); });
}

void TPaletteToolActions::RampActionClick() { RunTool(StepName(RampAction), MakeRamp); }

void TPaletteToolActions::SwapActionClick() {
  const TSelection marks = host_.Marks();
  if (std::count(marks.begin(), marks.end(), true) != 2)
    return;
  const auto first = std::find(marks.begin(), marks.end(), true);
  const auto i = static_cast<int>(first - marks.begin());
  const auto j = static_cast<int>(std::find(first + 1, marks.end(), true) - marks.begin());
  RunTool(StepName(SwapAction), [i, j](const TSelection&) { SwapEntries(i, j); });
}

void TPaletteToolActions::SortActionClick() { RunTool(StepName(SortAction), SortByLightness); }

} // namespace palvix
