// The preview's picture reader on each depth it accepts: the indices come through unchanged, the
// table always has 256 entries, the file's own colours first and black after them.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>

#include "core/color/nearest_stored.h"
#include "core/formats/palette_import.h"
#include "headless/pictures/indexed_image.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/preview_images.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// A 32 × 4 picture whose pixels run through the `colours` indices; `reversed` gives it its
// table back to front.
QImage Picture(int colours, QImage::Format format, bool reversed) {
  QImage image(32, 4, format);
  QList<QRgb> table = OwnColours(colours);
  if (reversed)
    std::reverse(table.begin(), table.end());
  image.setColorTable(table);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, static_cast<uint>((x + 3 * y) % colours));
  return image;
}

// The picture in the format at `depth` bits a pixel. Qt writes palette PNGs of 1 and 8 bits only,
// so 2 and 4 bits are packed here.
QByteArray FileOf(const QImage& picture, const QByteArray& format, int depth) {
  if (format != "png" || (depth != 2 && depth != 4))
    return Encoded(picture, format.constData());
  QList<QByteArray> rows;
  const int perByte = 8 / depth;
  for (int y = 0; y < picture.height(); ++y) {
    QByteArray row((picture.width() + perByte - 1) / perByte, '\0');
    for (int x = 0; x < picture.width(); ++x)
      row[x / perByte] = static_cast<char>(
          row[x / perByte] | picture.pixelIndex(x, y) << (8 - depth * (x % perByte + 1)));
    rows.append(row);
  }
  return PalettePng(picture.size(), depth, rows, picture.colorTable());
}

// Bits a pixel as the file's header states them.
int DepthInFile(const QByteArray& bytes, const QByteArray& format) {
  if (format == "bmp")
    return qFromLittleEndian<quint16>(bytes.constData() + 28);
  return static_cast<quint8>(bytes[24]);
}

QByteArray Le(quint32 value, int size) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes.left(size);
}

// A 1-bit BMP with the old 12-byte OS/2 header (3-byte table entries) of 8 × 2 pixels, the
// top row 0, 1, 0, 1, ..., the bottom row all 1.
QByteArray CoreHeaderBmp(QRgb first, QRgb second) {
  QByteArray bytes = "BM" + Le(14 + 12 + 6 + 8, 4) + Le(0, 4) + Le(14 + 12 + 6, 4);
  bytes += Le(12, 4) + Le(8, 2) + Le(2, 2) + Le(1, 2) + Le(1, 2);
  for (QRgb colour : {first, second})
    bytes += QByteArray(1, static_cast<char>(qBlue(colour))) +
             QByteArray(1, static_cast<char>(qGreen(colour))) +
             QByteArray(1, static_cast<char>(qRed(colour)));
  // Rows bottom first, each padded to 4 bytes.
  bytes += QByteArray("\xFF\0\0\0", 4) + QByteArray("\x55\0\0\0", 4);
  return bytes;
}

// A 4 × 2 run-length 8-bit BMP: bottom row two pixels of index 5, then the end of the line; top
// row one pixel of index 5 after a pixel of 0; then the end of the picture.
QByteArray RleBmp() {
  const QByteArray pixels("\x02\x05\x00\x00\x01\x00\x01\x05\x00\x00\x00\x01", 12);
  const quint32 offset = 14 + 40 + 16 * 4;
  QByteArray bytes = "BM" + Le(offset + 12, 4) + Le(0, 4) + Le(offset, 4);
  bytes += Le(40, 4) + Le(4, 4) + Le(2, 4) + Le(1, 2) + Le(8, 2) + Le(1, 4) + Le(12, 4) +
           Le(2835, 4) + Le(2835, 4) + Le(16, 4) + Le(0, 4);
  for (QRgb colour : OwnColours(16))
    bytes += QByteArray(1, static_cast<char>(qBlue(colour))) +
             QByteArray(1, static_cast<char>(qGreen(colour))) +
             QByteArray(1, static_cast<char>(qRed(colour))) + QByteArray(1, '\0');
  return bytes + pixels;
}

QImage Read(QByteArray bytes, const QString& name) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadIndexedImage(buffer, name);
}

QString Refusal(QByteArray bytes, const QString& name) {
  try {
    Read(bytes, name);
  } catch (const EImageError& error) {
    return QString::fromUtf8(error.what());
  }
  return QStringLiteral("accepted");
}

// The palette Файл › "Импорт…" makes of a file.
TImportResult Imported(const QByteArray& bytes, const QString& name) {
  const QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  file.close();
  return ImportPaletteFile(path.toStdString());
}

} // namespace

class TestIndexedImage : public QObject {
  Q_OBJECT

private slots:
  void readsEveryIndexedDepth_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("imageFormat");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("reversed");
    const int mono = QImage::Format_Mono;
    const int indexed = QImage::Format_Indexed8;
    // Qt's BMP reader puts the lighter of two colours first; both orders must keep their indices.
    QTest::newRow("1-bit BMP, darker first") << QByteArray("bmp") << 2 << mono << 1 << false;
    QTest::newRow("1-bit BMP, lighter first") << QByteArray("bmp") << 2 << mono << 1 << true;
    QTest::newRow("4-bit BMP") << QByteArray("bmp") << 16 << indexed << 4 << false;
    QTest::newRow("8-bit BMP") << QByteArray("bmp") << 200 << indexed << 8 << false;
    QTest::newRow("1-bit PNG, darker first") << QByteArray("png") << 2 << mono << 1 << false;
    QTest::newRow("1-bit PNG, lighter first") << QByteArray("png") << 2 << mono << 1 << true;
    QTest::newRow("2-bit PNG") << QByteArray("png") << 4 << indexed << 2 << false;
    QTest::newRow("4-bit PNG") << QByteArray("png") << 16 << indexed << 4 << false;
    QTest::newRow("8-bit PNG") << QByteArray("png") << 200 << indexed << 8 << false;
  }
  void readsEveryIndexedDepth() {
    QFETCH(QByteArray, format);
    QFETCH(int, colours);
    QFETCH(int, imageFormat);
    QFETCH(int, depth);
    QFETCH(bool, reversed);
    const QImage source = Picture(colours, static_cast<QImage::Format>(imageFormat), reversed);
    QByteArray bytes = FileOf(source, format, depth);
    QCOMPARE(DepthInFile(bytes, format), depth);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QImage read = ReadIndexedImage(buffer, QStringLiteral("picture"));
    QCOMPARE(read.format(), QImage::Format_Indexed8);
    QCOMPARE(read.size(), source.size());
    for (int y = 0; y < read.height(); ++y)
      for (int x = 0; x < read.width(); ++x)
        QCOMPARE(read.pixelIndex(x, y), source.pixelIndex(x, y));
    QList<QRgb> expected = source.colorTable();
    expected.resize(IndexedTableSize, qRgb(0, 0, 0));
    QCOMPARE(read.colorTable().size(), IndexedTableSize);
    for (int i = 0; i < IndexedTableSize; ++i)
      QCOMPARE(read.color(i) | 0xFF000000u, expected[i]);
  }

  // A run-length BMP may end its rows early and skip pixels; those show index 0, not whatever
  // the memory held.
  void skippedRlePixelsAreIndexZero() {
    QByteArray bytes = RleBmp();
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QImage read = ReadIndexedImage(buffer, QStringLiteral("rle.bmp"));
    QCOMPARE(read.size(), QSize(4, 2));
    const int expected[2][4] = {{0, 5, 0, 0}, {5, 5, 0, 0}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        QCOMPARE(read.pixelIndex(x, y), expected[y][x]);
  }

  // A two-colour BMP, which Qt's reader reorders when its lighter colour comes second, gives the
  // preview and the import the same colours in the file's order, whichever its header.
  void twoColourBmpPreviewAndImportAgree_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");
    const QRgb dark = qRgb(10, 20, 30);
    const QRgb light = qRgb(250, 240, 200);
    for (const bool reversed : {false, true}) {
      const QRgb first = reversed ? light : dark;
      const QRgb second = reversed ? dark : light;
      QImage picture(8, 2, QImage::Format_Mono);
      picture.setColorTable({first, second});
      for (int x = 0; x < 8; ++x) {
        picture.setPixel(x, 0, static_cast<uint>(x % 2));
        picture.setPixel(x, 1, 1);
      }
      const char* order = reversed ? "lighter first" : "darker first";
      QTest::addRow("information header, %s", order) << Encoded(picture, "bmp") << first << second;
      QTest::addRow("OS/2 header, %s", order) << CoreHeaderBmp(first, second) << first << second;
    }
  }
  void twoColourBmpPreviewAndImportAgree() {
    QFETCH(QByteArray, bytes);
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);
    const QImage read = Read(bytes, QStringLiteral("two.bmp"));
    QCOMPARE(read.color(0), first);
    QCOMPARE(read.color(1), second);
    for (int x = 0; x < 8; ++x) {
      QCOMPARE(read.pixelIndex(x, 0), x % 2);
      QCOMPARE(read.pixelIndex(x, 1), 1);
    }
    const TImportResult imported = Imported(bytes, QStringLiteral("two.bmp"));
    QCOMPARE(imported.Colors[0], NearestStored(FromQRgb(read.color(0))));
    QCOMPARE(imported.Colors[1], NearestStored(FromQRgb(read.color(1))));
    QCOMPARE(imported.Colors[2], TColor{0});
  }

  // A BMP stored top row first has a negative height in its header; its rows come the right way
  // up, and its size is checked like any other.
  void topRowFirstBmp() {
    const QImage source = Picture(16, QImage::Format_Indexed8, false);
    QByteArray bytes = EightBitBmp(source);
    // Rows reversed and the height made negative.
    const int stride = 32;
    const int pixelsAt = qFromLittleEndian<qint32>(bytes.constData() + 10);
    QByteArray flipped = bytes.left(pixelsAt);
    for (int row = source.height() - 1; row >= 0; --row)
      flipped += bytes.mid(pixelsAt + row * stride, stride);
    qToLittleEndian<qint32>(-source.height(), flipped.data() + 22);
    const QImage read = Read(flipped, QStringLiteral("down.bmp"));
    QCOMPARE(read.size(), source.size());
    for (int y = 0; y < read.height(); ++y)
      for (int x = 0; x < read.width(); ++x)
        QCOMPARE(read.pixelIndex(x, y), source.pixelIndex(x, y));

    qToLittleEndian<qint32>(-20000, flipped.data() + 22);
    QCOMPARE(Refusal(flipped, QStringLiteral("tall.bmp")),
             QStringLiteral("Изображение «tall.bmp» слишком велико (32 × 20000 точек): просмотр "
                            "открывает изображения не больше 16384 × 16384 точек и 256 МиБ."));
  }

  // Files whose decoding would show what memory held: a header no BMP has, which Qt reads as
  // another and decodes a fraction of, and run-length codes that run past the file's end, which
  // Qt fills from its failed reads. Both were found by the fuzzer.
  void refusesWhatWouldShowMemory_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("BMP header of 2050 bytes")
        << QByteArray::fromBase64("Qk1eVwAAADoAACgIAAACCAAABQH9+QEAAQAQAHYADwAAAAB2AA8AAAAAAAAB")
        << QStringLiteral("Изображение «odd.bmp» повреждено или обрезано.");
    QTest::newRow("run-length codes past the end")
        << QByteArray::fromBase64(
               "Qk0AtgCsQAAAAHYAAAAoAAAACAEAAEgAAAABAAgAAQAAAEAAAAASCwAAEwsAABAAAAAAAAcADv4B/"
               "QIAFR0d"
               "HR0dHR0dHSOsQAAAAHYAAAAoAAAyAAAFBQUIAAAAAIyawaIAAAAQSURBVHjaY2AI2EJNRDEHgWA=")
        << QStringLiteral("Изображение «odd.bmp» повреждено или обрезано.");
  }
  void refusesWhatWouldShowMemory() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QCOMPARE(Refusal(bytes, QStringLiteral("odd.bmp")), message);
  }

  // A run-length BMP that ends its codes properly is read whole, the pixels it skips as 0; one
  // cut inside its codes is refused.
  void runLengthBmpCutShort() {
    QByteArray bytes = RleBmp();
    QCOMPARE(Read(bytes, QStringLiteral("rle.bmp")).pixelIndex(1, 1), 5);
    bytes.chop(3);
    QCOMPARE(Refusal(bytes, QStringLiteral("rle.bmp")),
             QStringLiteral("Изображение «rle.bmp» повреждено или обрезано."));
  }

  // The import takes a picture's table from its header alone: a picture far too big to decode,
  // real or only claimed, gives its table.
  void importOfPicturesTooBigToDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("colours");
    const QList<QRgb> table = OwnColours(40);
    const int side = 6000;
    // A row of zeros compresses to almost nothing.
    QList<QByteArray> rows(side, QByteArray(side, '\0'));
    QTest::newRow("6000 x 6000") << PalettePng(QSize(side, side), 8, rows, table) << 40;
    QTest::newRow("claiming 20000 x 20000") << PngClaimingSize(20000, 20000) << 1;
  }
  void importOfPicturesTooBigToDecode() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, colours);
    const QList<QRgb> table = colours == 1 ? QList<QRgb>{qRgb(255, 0, 0)} : OwnColours(colours);
    const TImportResult imported = Imported(bytes, QStringLiteral("big.png"));
    for (int i = 0; i < 256; ++i)
      QCOMPARE(imported.Colors[static_cast<std::size_t>(i)],
               i < colours ? NearestStored(FromQRgb(table[i])) : TColor{0});
    QCOMPARE(imported.Dropped, 0);
  }

  // The written PNG keeps a 256-entry table and 8 bits a pixel whatever the picture's indices.
  void writesEightBitPng() {
    QImage image = Picture(4, QImage::Format_Indexed8, false);
    QList<QRgb> table = OwnColours(256);
    image.setColorTable(table);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    WriteIndexedPng(image, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(DepthInFile(bytes, "png"), 8);
    QCOMPARE(QImage::fromData(bytes).colorTable(), table);
  }
};

QTEST_MAIN(TestIndexedImage)
#include "tst_indexed_image.moc"
