// The main window offscreen: a redraw, the frame refresh with every entry marked, a spin press,
// an Open and an undo or redo as a person has them, the latter three up to the finished repaint,
// and one full repaint of the same window as the floor the first two are measured against; the same
// spin press with a full-HD picture in the preview, and the opening of that picture; the same press
// with a full-HD true-colour picture in the preview, and how long its remap takes to catch up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "bench/settle_events.h"
#include "bench/silent_dialogs.h"
#include "core/palette/palette_editor.h"
#include "core/view/swatch_grid.h"
#include "headless/app_setup.h"
#include "headless/pictures/qt_color.h"
#include "ui/commands/palette_history.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/main_palvix.h"
#include "ui/preview/picture_remapper.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"
#include "ui/program_font.h"
#include "ui/recovery/recovery_writer.h"
#include "ui/recovery/window_recovery.h"

namespace {

using palvix::TForm1;
using palvix::TPaletteColors;
using palvix::bench::SettleEvents;

// Counts the paint events every widget receives, to show that a measured step really repaints.
class PaintCounter : public QObject {
public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;
  long Count() const { return count_; }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++count_;
    return false;
  }

private:
  long count_ = 0;
};

QByteArray PaletteBytes(int seed) {
  QByteArray bytes(palvix::PaletteFileSize, '\0');
  for (int i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 37 + seed * 101 + (i >> 3)) & 0xFF);
  return bytes;
}

// A 1920 × 1080 sheet of 16 × 16 tiles, each with its own run of indices, as a palette PNG.
QString WriteSheet(const QString& path) {
  QImage sheet(1920, 1080, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 256; ++i)
    table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
  sheet.setColorTable(table);
  for (int y = 0; y < sheet.height(); ++y) {
    uchar* line = sheet.scanLine(y);
    for (int x = 0; x < sheet.width(); ++x)
      line[x] = static_cast<uchar>((x / 16 + y / 16 * 120) * 7 + ((x % 16) ^ (y % 16)));
  }
  if (!QImageWriter(path, "png").write(sheet))
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// A 1920 × 1080 true-colour picture with the look of a photo: smooth light over the frame, a
// few soft shapes, and grain, so nearly every pixel is a colour of its own.
QString WritePhoto(const QString& path) {
  QImage photo(1920, 1080, QImage::Format_RGB32);
  std::uint32_t grain = 12345;
  for (int y = 0; y < photo.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      grain = grain * 1103515245u + 12345u;
      const int noise = static_cast<int>(grain >> 28) - 8;
      const int dx = x - 700;
      const int dy = y - 500;
      const bool shape = dx * dx + dy * dy < 300 * 300;
      const int r = (shape ? 200 - dy / 4 : 40 + x / 12) + noise;
      const int g = (shape ? 120 + dx / 8 : 90 + y / 8) + noise;
      const int b = (shape ? 60 : 150 - y / 10 + x / 40) + noise;
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  if (!QImageWriter(path, "png").write(photo))
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// A freshly started window, shown and painted, with two different palette files to open.
class BenchWindow {
public:
  BenchWindow() {
    palvix::ResetWindowState();
    form_ = std::make_unique<TForm1>(&dialogs_);
    palvix::Form1 = form_.get();
    for (int seed : {0, 1}) {
      paths_[seed] = dir_.filePath(QStringLiteral("palette%1.col").arg(seed));
      QFile file(paths_[seed]);
      if (!file.open(QIODevice::WriteOnly) || file.write(PaletteBytes(seed)) != 512)
        qFatal("cannot write %s", qPrintable(paths_[seed]));
    }
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
      qFatal("the window was not exposed");
    SettleEvents();
  }
  ~BenchWindow() { palvix::Form1 = nullptr; }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  TForm1& Form() { return *form_; }
  const QString& Path(int seed) const { return paths_[seed]; }
  const QString& SheetPath() {
    if (sheet_.isEmpty())
      sheet_ = WriteSheet(dir_.filePath(QStringLiteral("sheet.png")));
    return sheet_;
  }
  const QString& PhotoPath() {
    if (photo_.isEmpty())
      photo_ = WritePhoto(dir_.filePath(QStringLiteral("photo.png")));
    return photo_;
  }
  // The sheet in a preview at 1x, shown and painted.
  void PreviewSheet() { PreviewAtOne(SheetPath()); }
  // The true-colour photo in a preview at 1x, remapped to the palette shown and painted.
  palvix::TPreviewWindow& PreviewPhoto() {
    PreviewAtOne(PhotoPath());
    return *form_->Previews().Windows().back();
  }
  void PreviewAtOne(const QString& path) {
    form_->OpenPreview(path);
    const QList<palvix::TPreviewWindow*> previews = form_->Previews().Windows();
    if (previews.isEmpty())
      qFatal("the sheet did not open");
    previews.back()->SetZoom(1);
    if (!QTest::qWaitForWindowExposed(previews.back()))
      qFatal("the preview was not exposed");
    SettleEvents();
  }

  void OpenAndSettle(int seed) {
    form_->OpenFile(paths_[seed]);
    SettleEvents();
  }
  // "Выбрать все", then "Смена интенсивности цвета": every entry marked, the panel up.
  void MarkAllAndShowPanel() {
    form_->Button1->click();
    form_->Button3->click();
    SettleEvents();
  }

private:
  palvix::bench::TSilentDialogs dialogs_;
  QTemporaryDir dir_;
  QString paths_[2];
  QString sheet_;
  QString photo_;
  std::unique_ptr<TForm1> form_;
};

// Every benchmark reports it (the table's reader needs the same columns): none for the handlers
// measured alone, whose repaint waits for the event loop.
void ReportPaints(benchmark::State& state, const PaintCounter& paints) {
  state.counters["paints"] =
      benchmark::Counter(static_cast<double>(paints.Count()), benchmark::Counter::kAvgIterations);
}

void BM_RedrawPalette(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  // Two palettes in turn, so every redraw changes every swatch and label.
  const TPaletteColors first = palvix::CurrentPalette;
  TPaletteColors second = first;
  for (auto& colour : second)
    colour ^= 0x00F8FCF8;
  bool turn = false;
  PaintCounter paints;
  for (auto _ : state) {
    window.Form().RedrawPalette(turn ? second : first);
    turn = !turn;
  }
  ReportPaints(state, paints);
  SettleEvents();
}

void BM_CheckListBox1ClickCheck_All256(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  window.Form().Button1->click();
  SettleEvents();
  if (window.Form().CheckListBox1->item(255)->checkState() != Qt::Checked)
    state.SkipWithError("select-all did not mark the entries");
  PaintCounter paints;
  for (auto _ : state)
    window.Form().CheckListBox1ClickCheck();
  ReportPaints(state, paints);
  SettleEvents();
}

// A click on the arrow of the red spin box, as the mouse delivers it.
void ClickArrow(palvix::TSpinBox* box, bool up) {
  QTest::mouseClick(box, Qt::LeftButton, {}, box->ArrowRect(up).center());
}

// Out of line so that a profiler can collect this step alone.
[[gnu::noinline]] void PressAndSettle(palvix::TSpinBox* box, bool up) {
  ClickArrow(box, up);
  SettleEvents();
}

void SpinPresses(benchmark::State& state, BenchWindow& window) {
  window.OpenAndSettle(0);
  window.MarkAllAndShowPanel();
  palvix::TSpinBox* red = window.Form().UpDown1;
  PaintCounter paints;
  // As a person presses: on in one direction, turning only at the ends, so that nearly every
  // press shows percentages, and so labels, that the list has not shown just before.
  bool up = true;
  int steps = 0;
  for (auto _ : state) {
    if (red->value() == (up ? red->maximum() : red->minimum()))
      up = !up;
    const int before = red->value();
    PressAndSettle(red, up);
    steps += red->value() - before == (up ? 1 : -1) ? 1 : 0;
  }
  ReportPaints(state, paints);
  if (steps != state.iterations())
    state.SkipWithError("an arrow click did not step the box");
}

// One press on a spin arrow with all 256 entries marked: the handler, the redraw with the marks
// restored, and the repaint of grid and list until the event queue is idle.
void BM_SpinPress(benchmark::State& state) {
  BenchWindow window;
  SpinPresses(state, window);
}

// The same press with the 1920 × 1080 sheet in a preview at 1x: the recolour and the repaint of
// as much of the picture as the preview window shows.
void BM_SpinPressWithPreview(benchmark::State& state) {
  BenchWindow window;
  window.PreviewSheet();
  SpinPresses(state, window);
  // The preview must have followed the presses, or nothing was measured.
  const QImage& shown = window.Form().Previews().Windows().front()->Canvas()->Image();
  for (int i = 0; i < palvix::PaletteSize; ++i) {
    if (shown.color(i) != palvix::ToQRgb(palvix::WorkPalette[i])) {
      state.SkipWithError("the preview does not show the palette");
      break;
    }
  }
}

// Runs the event loop until the preview's remap has caught up with the palette shown.
void WaitForRemap(palvix::TPictureRemapper& remapper) {
  while (remapper.Busy())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  SettleEvents();
}

// The dithering of the true-colour rows: their argument.
palvix::TDither DitherOf(const benchmark::State& state) {
  return static_cast<palvix::TDither>(state.range(0));
}

// The same press with the 1920 × 1080 true-colour photo in a preview at 1x: the recolour of the
// indices shown, the repaint, and the remap handed to the worker (or, when one is running, the
// palette noted for the next); a finished remap swapped in when one comes back during a press.
void BM_SpinPressWithTrueColourPreview(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  palvix::TPreviewWindow& preview = window.PreviewPhoto();
  preview.SetDither(DitherOf(state));
  WaitForRemap(*preview.Remapper());
  if (!preview.IsTrueColour())
    state.SkipWithError("the photo is not shown as true colour");
  SpinPresses(state, window);
  // The picture must catch up with the last press, or nothing was measured.
  WaitForRemap(*preview.Remapper());
  const QImage& shown = preview.Canvas()->Image();
  for (int i = 0; i < palvix::PaletteSize; ++i) {
    if (shown.color(i) != palvix::ToQRgb(palvix::WorkPalette[i])) {
      state.SkipWithError("the preview does not show the palette");
      break;
    }
  }
}

// From one spin press to the photo remapped to the new palette and shown: the press, the remap
// on the worker and the swap, in wall time (the GUI thread is idle in between).
void BM_TrueColourCatchUp(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  palvix::TPreviewWindow& preview = window.PreviewPhoto();
  preview.SetDither(DitherOf(state));
  WaitForRemap(*preview.Remapper());
  window.MarkAllAndShowPanel();
  palvix::TSpinBox* red = window.Form().UpDown1;
  bool up = true;
  for (auto _ : state) {
    if (red->value() == (up ? red->maximum() : red->minimum()))
      up = !up;
    const auto start = std::chrono::steady_clock::now();
    PressAndSettle(red, up);
    WaitForRemap(*preview.Remapper());
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (preview.Canvas()->Image().color(0) != palvix::ToQRgb(palvix::WorkPalette[0]))
    state.SkipWithError("the preview does not show the palette");
}

// The measured steps of the two below, apart for callgrind's --toggle-collect.
[[gnu::noinline]] void LoadSheet(const QString& path) {
  QImage image(path);
  benchmark::DoNotOptimize(image.constBits());
}

[[gnu::noinline]] void OpenPreviewAndSettle(TForm1& form, const QString& path) {
  form.OpenPreview(path);
  SettleEvents();
}

// The floor of opening the sheet: QImage reading the file alone.
void BM_SheetQImageLoad(benchmark::State& state) {
  BenchWindow window;
  const QString path = window.SheetPath();
  for (auto _ : state)
    LoadSheet(path);
}

// Opening the sheet in a preview: the read, the checks, the window, up to its first painted
// frame.
void BM_OpenPreview(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  const QString path = window.SheetPath();
  for (auto _ : state) {
    OpenPreviewAndSettle(window.Form(), path);
    state.PauseTiming();
    window.Form().Previews().CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

// A left click on a swatch, delivered to the window as the platform delivers it, up to the
// finished repaint: one mark toggled, its frame drawn, its list item repainted.
[[gnu::noinline]] void ClickSwatchAndSettle(TForm1& form, int entry) {
  const palvix::TRect cell = palvix::CellRect(entry);
  const QPoint at = form.Image1->mapTo(&form, QPoint(cell.Left + 8, cell.Top + 8));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
  SettleEvents();
}

void BM_Image1Click(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  PaintCounter paints;
  int entry = 0;
  for (auto _ : state) {
    ClickSwatchAndSettle(window.Form(), entry);
    // Steps of 37 reach every entry before coming back, so marks build up and then go again.
    entry = (entry + 37) % palvix::PaletteSize;
  }
  ReportPaints(state, paints);
}

[[gnu::noinline]] void OpenAndSettle(BenchWindow& window, int seed) { window.OpenAndSettle(seed); }

// "Открыть" from the path on: read, caption, redraw, and the repaint until the queue is idle.
void BM_OpenFile(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  PaintCounter paints;
  int seed = 1;
  for (auto _ : state) {
    OpenAndSettle(window, seed);
    seed ^= 1;
  }
  ReportPaints(state, paints);
}

// The floor of the spin press and the Open: the whole window painted once, with nothing changed,
// up to the finished frame. Absolute times differ from machine to machine by 2x; the ratio of
// an action to this floor, taken in the same run, does not.
// Every widget is asked: Qt leaves out of a window's repaint the children that paint their whole
// area themselves (the list's items, the grid), which a spin press and an Open repaint.
[[gnu::noinline]] void RepaintAndSettle(TForm1& form) {
  form.update();
  for (QWidget* widget : form.findChildren<QWidget*>())
    widget->update();
  SettleEvents();
}

void MeasureFullRepaint(benchmark::State& state, BenchWindow& window) {
  PaintCounter paints;
  for (auto _ : state)
    RepaintAndSettle(window.Form());
  ReportPaints(state, paints);
  if (paints.Count() < state.iterations())
    state.SkipWithError("the window was not repainted");
}

// The window as an Open leaves it: a palette shown, nothing marked.
void BM_FullRepaint_Opened(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  MeasureFullRepaint(state, window);
}

// The window as a spin press finds it: every entry marked, the intensity panel up.
void BM_FullRepaint_Marked(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  window.MarkAllAndShowPanel();
  MeasureFullRepaint(state, window);
}

[[gnu::noinline]] void TriggerAndSettle(QAction* action) {
  action->trigger();
  SettleEvents();
}

// Правка › Отменить or Повторить up to the finished repaint, walking 64 steps back and forth.
// Every step changes all 256 entries, as an Open of another palette does.
void BM_UndoRedo(benchmark::State& state) {
  BenchWindow window;
  window.OpenAndSettle(0);
  TForm1& form = window.Form();
  constexpr int Steps = 64;
  for (int step = 0; step < Steps; ++step) {
    form.ChangePalette(QStringLiteral("step"), [&] {
      for (int i = 0; i < palvix::PaletteSize; ++i)
        palvix::CurrentPalette[i] ^= 0x00F8FCF8 ^ static_cast<palvix::TColor>(step << 3);
      form.RedrawPalette(palvix::CurrentPalette);
    });
  }
  SettleEvents();
  if (form.History->count() != Steps)
    state.SkipWithError("the steps were not recorded");
  PaintCounter paints;
  bool back = true;
  for (auto _ : state) {
    if (!(back ? form.History->canUndo() : form.History->canRedo()))
      back = !back;
    TriggerAndSettle(back ? form.UndoAction : form.RedoAction);
  }
  ReportPaints(state, paints);
}

// A spin press followed by "Применить", with every entry marked, up to the finished repaint.
// "Применить" is a step of the history: a window with recovery on copies the palette to disk, off
// the press's path (a short delay, then a worker that writes and flushes), and one with it off
// does not. Measured as the process's processor time, so that the worker's writes count.
[[gnu::noinline]] void PressApplyAndSettle(TForm1& form, bool up) {
  ClickArrow(form.UpDown1, up);
  SettleEvents();
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  SettleEvents();
}

void SpinPressAndApply(benchmark::State& state, bool recovery) {
  BenchWindow window;
  TForm1& form = window.Form();
  form.Recovery->SetEnabled(recovery);
  window.OpenAndSettle(0);
  PaintCounter paints;
  int steps = 0;
  // Up and down in turn, so that the red bytes never settle at a limit and every "Применить"
  // changes the palette.
  bool up = true;
  for (auto _ : state) {
    state.PauseTiming();
    // As a person goes on: every entry marked again and the panel up ("Применить" hid it and
    // dropped the marks; Button3 and Button1 each turn their state over).
    for (int turn = 0; turn < 2 && form.Panel1->isHidden(); ++turn)
      form.Button3->click();
    for (int turn = 0; turn < 2 && !palvix::SelectAllNext; ++turn)
      form.Button1->click();
    form.Button1->click();
    SettleEvents();
    const TPaletteColors before = palvix::CurrentPalette;
    state.ResumeTiming();
    PressApplyAndSettle(form, up);
    up = !up;
    steps += palvix::CurrentPalette != before ? 1 : 0;
  }
  ReportPaints(state, paints);
  if (steps != state.iterations())
    state.SkipWithError("a press and Применить made no step");
  // The copies were written (or not) as asked.
  palvix::TRecoveryWriter& writer = form.Recovery->Writer();
  while (!writer.Idle())
    QTest::qWait(10);
  if (QFile::exists(writer.RecordPath()) != recovery)
    state.SkipWithError(recovery ? "no recovery copy was written" : "a copy was written");
}

void BM_SpinPressApply_RecoveryOff(benchmark::State& state) { SpinPressAndApply(state, false); }
void BM_SpinPressApply_RecoveryOn(benchmark::State& state) { SpinPressAndApply(state, true); }

} // namespace

BENCHMARK(BM_FullRepaint_Opened)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint_Marked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawPalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckListBox1ClickCheck_All256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Image1Click)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinPressWithPreview)->Unit(benchmark::kMicrosecond);
// Without dithering, Floyd–Steinberg, ordered.
BENCHMARK(BM_SpinPressWithTrueColourPreview)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrueColourCatchUp)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SheetQImageLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinPressApply_RecoveryOff)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SpinPressApply_RecoveryOn)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

int main(int argc, char* argv[]) {
  // Offscreen unless the caller chose a platform: the numbers should not depend on a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  palvix::UseProgramFont();
  // The windows' recovery copies go to a folder of the benchmark's own, never the user's.
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
