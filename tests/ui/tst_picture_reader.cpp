// Pictures of every kind read as true colour: each format with and without alpha gives its
// pixels as ARGB32, and damaged, cut-short, oversized and foreign files are refused with their
// own message. IsIndexedPicture tells the pictures the preview shows by their indices.
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>
#include <QtEndian>

#include "headless/pictures/picture_reader.h"
#include "tests/ui/preview_images.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// 24 × 10 pixels, every one a different colour; with `alpha` the alpha runs from 0 to 255 and
// back, transparent where it is below 128 in steps the quantiser must tell apart.
QImage Colourful(bool alpha) {
  // Red depends on x alone and green on y alone, and neither reaches 256, so no two pixels share a
  // colour and a shifted or swapped pixel is noticed. Without alpha every pixel is opaque.
  QImage image(24, 10, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(
          x, y,
          qRgba(10 * x, 25 * y, (7 * x + 13 * y) & 0xFF, alpha ? (x * 23 + y * 11) & 0xFF : 255));
  return image;
}

// The picture with at most 256 colours: 8-bit indices into a table of its own.
QImage Indexed(bool alpha) {
  // The table has 240 colours for 24 × 10 pixels, and pixel (x, y) uses index x + 24 * y, which
  // runs from 0 to 239. Every index thus occurs exactly once, and a wrong index shows up as a
  // wrong colour.
  QImage image(24, 10, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 240; ++i)
    table.append(qRgba(i, 255 - i, (i * 7) & 0xFF, alpha ? (i * 37) & 0xFF : 255));
  image.setColorTable(table);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, static_cast<uint>(x + 24 * y) % 240);
  return image;
}

// Encodes the image in memory with Qt's own writer. A quality of -1 leaves the choice to the
// writer.
QByteArray Written(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image))
    qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
  return bytes;
}

// The bytes are taken by value because QBuffer needs an array it may write to. The name is what
// the messages of ReadPicture quote.
QImage Read(QByteArray bytes, const QString& name) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadPicture(buffer, name);
}

// Turns the outcome into text that can be compared: the message of the refusal, or "accepted" when
// the picture was read. Exceptions of other types pass through and fail the test.
QString Refusal(const QByteArray& bytes, const QString& name) {
  try {
    Read(bytes, name);
  } catch (const EImageError& error) {
    return QString::fromUtf8(error.what());
  }
  return QStringLiteral("accepted");
}

bool Plugin(const QByteArray& format) {
  return QImageReader::supportedImageFormats().contains(format);
}

} // namespace

class TestPictureReader : public QObject {
  Q_OBJECT

private slots:
  // Each row gives the encoded file, the pixels expected from it and the plug-in it needs. An
  // empty plug-in name means the row is never skipped.
  void readsEveryFormat_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QByteArray>("plugin");
    for (const bool alpha : {false, true}) {
      const QImage colourful = Colourful(alpha);
      const QImage indexed = Indexed(alpha);
      const char* kind = alpha ? "with alpha" : "opaque";
      QTest::addRow("PNG, %s", kind) << Written(colourful, "png") << colourful << QByteArray();
      QTest::addRow("palette PNG, %s", kind)
          << Written(indexed, "png") << indexed.convertToFormat(QImage::Format_ARGB32)
          << QByteArray();
      // Qt's TIFF writer stores alpha premultiplied, losing some colour where it is low.
      QTest::addRow("TIFF, %s", kind)
          << Written(colourful, "tiff")
          << colourful.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .convertToFormat(QImage::Format_ARGB32)
          << QByteArray("tiff");
      // Quality 100 is WebP's lossless coding.
      QTest::addRow("WebP, %s", kind)
          << Written(colourful, "webp", 100) << colourful << QByteArray("webp");
    }
    const QImage opaque = Colourful(false);
    // Lossy: the colours as QImage decodes them, opaque.
    const QByteArray jpeg = Written(opaque, "jpeg", 90);
    // JPEG does not give back the pixels it was made from, so the expected picture is Qt's own
    // decoding of the same bytes and not the original.
    QTest::newRow("JPEG") << jpeg << QImage::fromData(jpeg).convertToFormat(QImage::Format_ARGB32)
                          << QByteArray();
    QTest::newRow("BMP, 24 bits") << Written(opaque, "bmp") << opaque << QByteArray();
    QTest::newRow("BMP, 32 bits with alpha")
        << BmpWithAlpha(Colourful(true)) << Colourful(true) << QByteArray();
    const QImage indexed = Indexed(false);
    QTest::newRow("BMP, 8 bits") << EightBitBmp(indexed)
                                 << indexed.convertToFormat(QImage::Format_ARGB32) << QByteArray();
    QTest::newRow("GIF") << Gif(indexed) << indexed.convertToFormat(QImage::Format_ARGB32)
                         << QByteArray();
    // Index 3 transparent.
    QImage seeThrough = indexed.convertToFormat(QImage::Format_ARGB32);
    // The indices are read from the indexed picture, as the converted one has none left. Index 3
    // occurs once, at (3, 0), so a single pixel becomes transparent.
    for (int y = 0; y < seeThrough.height(); ++y)
      for (int x = 0; x < seeThrough.width(); ++x)
        if (indexed.pixelIndex(x, y) == 3)
          seeThrough.setPixel(x, y, 0);
    QTest::newRow("GIF with a transparent colour") << Gif(indexed, 3) << seeThrough << QByteArray();
  }
  void readsEveryFormat() {
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);
    QFETCH(QByteArray, plugin);
    if (!plugin.isEmpty() && !Plugin(plugin))
      QSKIP("Qt's image plug-in for this format is not installed");
    const QImage read = Read(bytes, QStringLiteral("picture"));
    // The format has to be ARGB32 for opaque and indexed sources as well. The size is compared
    // before the loops, so pixel() is never asked for a point outside either picture.
    QCOMPARE(read.format(), QImage::Format_ARGB32);
    QCOMPARE(read.size(), expected.size());
    for (int y = 0; y < read.height(); ++y) {
      for (int x = 0; x < read.width(); ++x) {
        const QRgb got = read.pixel(x, y);
        const QRgb want = expected.pixel(x, y);
        // A transparent pixel's colour is nobody's business.
        if (qAlpha(want) == 0 && qAlpha(got) == 0)
          continue;
        // Stops at the first pixel that differs and prints both values as eight hexadecimal
        // digits, alpha first.
        if (got != want)
          QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): #%3, expected #%4")
                               .arg(x)
                               .arg(y)
                               .arg(got, 8, 16, QLatin1Char('0'))
                               .arg(want, 8, 16, QLatin1Char('0'))));
      }
    }
  }

  void refusesWhatItCannotRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("plugin");
    // The name inside the messages is the one the test hands to Refusal(), so the rows also check
    // that the name reaches the user.
    const QString damaged = QStringLiteral("Изображение «bad» повреждено или обрезано.");
    const auto tooBig = [](int width, int height) {
      return QStringLiteral("Изображение «bad» слишком велико (%1 × %2 точек): просмотр открывает "
                            "изображения не больше 16384 × 16384 точек и 256 МиБ.")
          .arg(width)
          .arg(height);
    };
    const QImage opaque = Colourful(false);
    const QImage alpha = Colourful(true);
    const auto half = [](const QByteArray& bytes) { return bytes.left(bytes.size() / 2); };
    QTest::newRow("PNG cut short") << half(Written(alpha, "png")) << damaged << QByteArray();
    QByteArray crc = Written(alpha, "png");
    // Byte 29 is the first of the header's checksum: 8 bytes of signature, 4 of length, 4 of type
    // and 13 of data come before it. Flipping one bit leaves the header's values intact and makes
    // the checksum alone wrong.
    crc[29] = static_cast<char>(crc[29] ^ 1);
    QTest::newRow("PNG header's CRC wrong") << crc << damaged << QByteArray();
    QTest::newRow("JPEG cut short") << half(Written(opaque, "jpeg", 90)) << damaged << QByteArray();
    // The last two bytes of a JPEG are its end marker, so the picture data is complete here and
    // the file is refused all the same.
    QTest::newRow("JPEG without its end marker")
        << Written(opaque, "jpeg", 90).chopped(2) << damaged << QByteArray();
    // Ten bytes are less than one stored row, so the header is sound and just the end of the last
    // row is gone.
    QTest::newRow("BMP cut short") << Written(opaque, "bmp").chopped(10) << damaged << QByteArray();
    QTest::newRow("8-bit BMP cut short")
        << EightBitBmp(Indexed(false)).chopped(10) << damaged << QByteArray();
    // Found by the fuzzer: Qt reads it as the old header and leaves most rows of a picture it
    // allocates itself undecoded.
    QTest::newRow("BMP with a 510-byte header")
        << QByteArray::fromBase64(
               "Qk1ePwAAADoAANj3///+AQAABQH9+QEAAQB2AA8AADoA2AD3AAD///4AAAD5AA8AAAAB")
        << damaged << QByteArray();
    QTest::newRow("GIF cut short") << half(Gif(Indexed(false))) << damaged << QByteArray();
    QTest::newRow("TIFF cut short")
        << half(Written(alpha, "tiff")) << damaged << QByteArray("tiff");
    QTest::newRow("WebP cut short")
        << half(Written(alpha, "webp", 100)) << damaged << QByteArray("webp");
    // Each side is above 16384, so the size is refused from the header's claim. The message must
    // give the claimed numbers.
    QTest::newRow("PNG claiming 20000 x 20000")
        << PngClaimingSize(20000, 20000) << tooBig(20000, 20000) << QByteArray();
    // 8192 × 8192 at 4 bytes a pixel is the most there may be.
    QTest::newRow("PNG claiming 8193 x 8192")
        << PngClaimingSize(8193, 8192) << tooBig(8193, 8192) << QByteArray();
    // Both sides are below 16384, but 9000 × 9000 × 4 bytes is 324,000,000, above the 268,435,456
    // of 256 MiB. The negative height is how a BMP says that its rows run from the top; the
    // message shows it without the sign.
    QTest::newRow("BMP claiming 9000 x 9000")
        << BmpClaimingSize(9000, -9000) << tooBig(9000, 9000) << QByteArray();
    QByteArray wideGif = Gif(Indexed(false));
    // A GIF begins with a 6-byte signature, followed by the width as a 16-bit little-endian
    // number. The height of 10 stays, so here one side alone breaks the limit.
    qToLittleEndian<quint16>(20000, wideGif.data() + 6);
    QTest::newRow("GIF claiming 20000 x 10") << wideGif << tooBig(20000, 10) << QByteArray();
    // The space at the end is a signal to the test below: such a message is compared as a
    // beginning and not as a whole.
    const QString unknown = QStringLiteral("Файл «bad» не является изображением ");
    QTest::newRow("empty") << QByteArray() << unknown << QByteArray();
    QTest::newRow("text") << QByteArray("a shopping list\n") << unknown << QByteArray();
    // Qt reads PPM, but it is none of the formats pictures come in here.
    QTest::newRow("PPM") << Written(opaque, "ppm") << unknown << QByteArray();
  }
  void refusesWhatItCannotRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QByteArray, plugin);
    if (!plugin.isEmpty() && !Plugin(plugin))
      QSKIP("Qt's image plug-in for this format is not installed");
    const QString refusal = Refusal(bytes, QStringLiteral("bad"));
    if (message.endsWith(QLatin1Char(' '))) {
      // The formats named depend on the plug-ins installed.
      QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
      QVERIFY2(refusal.contains(QStringLiteral("PNG, JPEG, BMP")), qPrintable(refusal));
    } else {
      QCOMPARE(refusal, message);
    }
  }

  void missingFile() {
    try {
      // This overload takes a path and opens the file itself. The message names the file without
      // its directory.
      ReadPicture(QStringLiteral("/nonexistent/gone.png"));
      QFAIL("accepted");
    } catch (const EImageError& error) {
      QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Файл «gone.png» не найден."));
    }
  }

  // These rows are about how the file stores its pixels, not about how many colours it has.
  // Contents that are no picture give false and not an exception.
  void tellsIndexedPictures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QByteArray>("plugin");
    QTest::newRow("palette PNG") << Written(Indexed(false), "png") << true << QByteArray();
    QTest::newRow("8-bit BMP") << EightBitBmp(Indexed(false)) << true << QByteArray();
    QTest::newRow("TIFF with a palette")
        << Written(Indexed(false), "tiff") << true << QByteArray("tiff");
    QTest::newRow("true-colour PNG") << Written(Colourful(false), "png") << false << QByteArray();
    // One byte a pixel, yet the byte is a shade and not an index into a table, so the answer is
    // false.
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(90);
    QTest::newRow("grey PNG") << Written(grey, "png") << false << QByteArray();
    QTest::newRow("24-bit BMP") << Written(Colourful(false), "bmp") << false << QByteArray();
    QTest::newRow("JPEG") << Written(Colourful(false), "jpeg") << false << QByteArray();
    // GIF's indices do not survive Qt's decoder.
    QTest::newRow("GIF") << Gif(Indexed(false)) << false << QByteArray();
    QTest::newRow("text") << QByteArray("no picture") << false << QByteArray();
  }
  void tellsIndexedPictures() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, indexed);
    QFETCH(QByteArray, plugin);
    if (!plugin.isEmpty() && !Plugin(plugin))
      QSKIP("Qt's image plug-in for this format is not installed");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(0);
    QCOMPARE(IsIndexedPicture(buffer), indexed);
    // The question must leave the device at its start, so that the same device can be read as a
    // picture afterwards.
    QCOMPARE(buffer.pos(), qint64{0});
  }
};

QTEST_MAIN(TestPictureReader)
#include "tst_picture_reader.moc"
