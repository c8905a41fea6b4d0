/*
 * Runs the main window for tests and compares what it paints with what a palette should look like.
 * The palette helpers turn bytes into colours and back, and the mismatch helpers walk the pixels
 * of a grabbed grid. TTestWindow owns the window, its scripted dialogs and a temporary folder;
 * commands are triggered after their answer is queued, and input goes in as simulated key and
 * mouse events. Form and the global Form1 are set and cleared together.
 */
#include "tests/ui/test_window.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "core/view/swatch_grid.h"
#include "headless/app_setup.h"
#include "tests/ui/preview_images.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"
#include "ui/program_font.h"
#include "ui/recovery/window_recovery.h"

namespace palvix::testing {

// An unreadable file and an empty one give the same result.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PatternPaletteBytes(int seed) {
  QByteArray bytes(PaletteFileSize, '\0');
  // The i >> 3 term shifts the pattern by one every 8 bytes: with seed 0, byte 8 is 296 + 1 = 297,
  // kept as 41.
  for (int i = 0; i < PaletteFileSize; ++i)
    bytes[i] = static_cast<char>((i * 37 + seed * 101 + (i >> 3)) & 0xFF);
  return bytes;
}

TColor DecodedEntry(const QByteArray& bytes, int i) {
  // The casts to unsigned come before the shift, since a plain char of 0x80 or more may be
  // negative and would spoil the word. The high byte is first: F8 00 is 0xF800. `i` must lie
  // inside the bytes given.
  const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
  const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
  return FieldsToColor(DecodeRgb565(static_cast<std::uint16_t>(first << 8 | second)));
}

QByteArray EncodedPalette(const TPaletteColors& palette) {
  QByteArray bytes;
  for (TColor colour : palette) {
    const std::uint16_t word = EncodeRgb565(ColorToBytes(colour));
    // High byte first, the order DecodedEntry reads.
    bytes.append(static_cast<char>(word >> 8));
    bytes.append(static_cast<char>(word & 0xFF));
  }
  return bytes;
}

QString SwatchMismatch(const QImage& image, int entry, QRgb colour, std::optional<QRgb> frame) {
  const TRect cell = CellRect(entry);
  // Bottom and Right are exclusive, so the outline lies on Right - 1 and Bottom - 1.
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    for (int x = cell.Left; x < cell.Right; ++x) {
      const bool edge =
          x == cell.Left || x == cell.Right - 1 || y == cell.Top || y == cell.Bottom - 1;
      const QRgb expected = (edge && frame) ? *frame : colour;
      // Alpha is masked off on both sides, so only red, green and blue are compared.
      const QRgb actual = image.pixel(x, y) & RGB_MASK;
      if (actual != (expected & RGB_MASK))
        return QStringLiteral("entry %1 at (%2, %3): #%4, expected #%5")
            .arg(entry)
            .arg(x)
            .arg(y)
            .arg(actual, 6, 16, QLatin1Char('0'))
            .arg(expected & RGB_MASK, 6, 16, QLatin1Char('0'));
    }
  }
  return {};
}

QString GridMismatch(const QImage& image, const TPaletteColors& palette, const QList<int>& marked) {
  for (int i = 0; i < PaletteSize; ++i) {
    // An unmarked entry is checked without a frame, so a leftover outline is a mismatch too.
    const std::optional<QRgb> frame = marked.contains(i) ? std::optional(FrameRgb) : std::nullopt;
    const QString mismatch = SwatchMismatch(image, i, ToQRgb(palette[i]), frame);
    if (!mismatch.isEmpty())
      return mismatch;
  }
  return {};
}

TTestWindow::TTestWindow() {
  UseProgramFont();
  // The windows' data, recovery copies among it, stays in this fixture's folder, never the user's.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
  Start();
}

TTestWindow::~TTestWindow() {
  // The window goes first, while the dialogs it points to and the folder still exist; left to the
  // members' own order, the folder would be removed before it.
  Form.reset();
  Form1 = nullptr;
}

void TTestWindow::Start() {
  // State left by an earlier window is reset before the new one is built.
  ResetWindowState();
  Form = std::make_unique<TForm1>(&Dialogs);
  Form1 = Form.get();
  Form->show();
  if (!QTest::qWaitForWindowExposed(Form.get()))
    qWarning("the main window was not exposed");
}

void TTestWindow::StartAnew() {
  // Dialogs and the folder are kept, so queued answers, recorded questions and files carry over to
  // the new window.
  Form.reset();
  Form1 = nullptr;
  Start();
}

QString TTestWindow::RecoveryFolder() const { return Form->Recovery->Folder(); }

QString TTestWindow::PathFor(const QString& name) const { return dir_.filePath(name); }

QString TTestWindow::WriteFile(const QString& name, const QByteArray& bytes) {
  const QString path = PathFor(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write the test file %s", qPrintable(path));
  return path;
}

void TTestWindow::Open(const QString& path) {
  // Queued before the trigger, because the command asks its dialog while trigger() runs.
  Dialogs.OpenAnswers.push_back(path);
  Form->N2->trigger();
}

TPreviewWindow* TTestWindow::OpenPreview(const QString& name, const QImage& indexed) {
  // The count before the command tells a new preview from one already open; a refused picture
  // leaves it unchanged and gives nullptr.
  const qsizetype before = Form->Previews().Windows().size();
  Dialogs.ImageOpenAnswers.push_back(WriteFile(name, Encoded(indexed, "png")));
  Form->PreviewAction->trigger();
  const QList<TPreviewWindow*> windows = Form->Previews().Windows();
  if (windows.size() != before + 1)
    return nullptr;
  if (!QTest::qWaitForWindowExposed(windows.back()))
    qWarning("the preview was not exposed");
  return windows.back();
}

QImage TTestWindow::Swatches() const {
  return Form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TCheckListBox* TTestWindow::List() const { return Form->CheckListBox1; }

bool TTestWindow::Checked(int entry) const {
  return List()->item(entry)->checkState() == Qt::Checked;
}

int TTestWindow::CheckedCount() const {
  int count = 0;
  for (int i = 0; i < List()->count(); ++i)
    count += Checked(i) ? 1 : 0;
  return count;
}

// Ascending and without duplicates, so the result can be compared with a plain list or passed to
// GridMismatch.
QList<int> TTestWindow::MarkedEntries() const {
  QList<int> marked;
  for (int i = 0; i < List()->count(); ++i)
    if (Checked(i))
      marked << i;
  return marked;
}

void TTestWindow::KeysOnGrid(const QString& keys) {
  for (const QString& name : keys.split(u' ', Qt::SkipEmptyParts)) {
    const QKeySequence sequence(name);
    // A chord of several keys or an unknown name ends the test program instead of silently
    // pressing nothing. "Shift+Down" splits into the key Down and the modifier Shift.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
      qFatal("not a key: %s", qPrintable(name));
    QTest::keyClick(Form->Image1, sequence[0].key(), sequence[0].keyboardModifiers());
  }
}

QRect TTestWindow::CheckBoxRect(int entry) const {
  QListWidget* list = List();
  // Scrolling comes first, because the rectangle is in viewport coordinates and depends on the
  // scroll position. Asking for it can therefore move the list.
  list->scrollToItem(list->item(entry));
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  // Set after initFrom, which fills in the whole viewport's rectangle.
  option.rect = list->visualItemRect(list->item(entry));
  // The style lays out a check box only for an item that claims to have one; text and alignment
  // take part in the same layout.
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = list->item(entry)->text();
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

void TTestWindow::ClickCheckBox(int entry) {
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CheckBoxRect(entry).center());
}

QPoint TTestWindow::InWindow(QPoint imagePoint) const {
  return Form->Image1->mapTo(Form.get(), imagePoint);
}

void TTestWindow::ClickImage(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Sent to the native window, so Qt itself finds the widget under the point; something covering
  // the image would get the click.
  QTest::mouseClick(Form->windowHandle(), button, modifiers, InWindow(at));
}

void TTestWindow::DoubleClickImage(QPoint at) {
  QTest::mouseDClick(Form->windowHandle(), Qt::LeftButton, {}, InWindow(at));
}

void TTestWindow::GestureOnImage(QPoint at, TGesture gesture) {
  switch (gesture) {
  case TGesture::Click:
    ClickImage(at);
    break;
  case TGesture::DoubleClick:
    DoubleClickImage(at);
    break;
  case TGesture::RightClick:
    ClickImage(at, Qt::RightButton);
    break;
  }
}

QPoint TTestWindow::SwatchCentre(int entry) {
  const TRect cell = CellRect(entry);
  // Well inside the cell, away from the 1-pixel outline of a marked swatch.
  return {cell.Left + 8, cell.Top + 8};
}

} // namespace palvix::testing
