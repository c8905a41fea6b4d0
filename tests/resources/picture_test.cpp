// The pictures shipped in the program: the about picture and the icon, through the resource
// system as the program loads them, and the Windows icon file beside them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <cstdlib>

namespace {

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      colours.insert(image.pixel(x, y));
  return colours;
}

TEST(AboutPicture, IsA300By150JpegInTheResources) {
  QImageReader reader(QStringLiteral(":/palvix/about.jpg"));
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  const QImage picture = reader.read();
  ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(picture.size(), QSize(300, 150));
  // A picture, not a plain grey box.
  EXPECT_GT(Colours(picture).size(), 1000);
}

TEST(Icon, IsA32By32PngOfAtMost16ColoursInTheResources) {
  QImageReader reader(QStringLiteral(":/palvix/palvix.png"));
  EXPECT_EQ(reader.format(), QByteArray("png"));
  const QImage icon = reader.read();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_LE(Colours(icon).size(), 16);
  EXPECT_GT(Colours(icon).size(), 2);
}

// Twice the size, for screens of a higher pixel ratio: the same picture drawn at its own size.
TEST(AboutPicture, HasA600By300Version) {
  QImageReader reader(QStringLiteral(":/palvix/about@2x.jpg"));
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  const QImage large = reader.read();
  ASSERT_FALSE(large.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(large.size(), QSize(600, 300));
  // Reduced to 300 x 150 it is the small picture, give or take the JPEG's and the text's
  // smoothing.
  const QImage small =
      QImage(QStringLiteral(":/palvix/about.jpg")).convertToFormat(QImage::Format_RGB32);
  const QImage reduced = large.scaled(300, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
  double difference = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 300; ++x)
      difference += std::abs(qGray(reduced.pixel(x, y)) - qGray(small.pixel(x, y)));
  EXPECT_LT(difference / (300 * 150), 8.0);
}

TEST(Icon, HasA64By64VersionOfTheSamePicture) {
  const QImage large = QImage(QStringLiteral(":/palvix/palvix@2x.png"));
  ASSERT_FALSE(large.isNull());
  EXPECT_EQ(large.size(), QSize(64, 64));
  EXPECT_LE(Colours(large).size(), 16);
  // Every 2 x 2 block is one pixel of the small icon: the same picture, as sharp.
  const QImage small =
      QImage(QStringLiteral(":/palvix/palvix.png")).convertToFormat(QImage::Format_RGB32);
  const QImage big = large.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(big.pixel(x, y), small.pixel(x / 2, y / 2)) << x << ", " << y;
}

TEST(Icon, WindowsFileHoldsTheSamePictureIn4Bits) {
  QFile file(QStringLiteral(PALVIX_RESOURCES_DIR "/palvix.ico"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray ico = file.readAll();
  // ICONDIR (reserved, type 1, one image) and its 16-byte ICONDIRENTRY.
  ASSERT_GE(ico.size(), 22);
  const auto byte = [&ico](int i) { return static_cast<unsigned char>(ico[i]); };
  EXPECT_EQ(byte(2) | byte(3) << 8, 1);
  ASSERT_EQ(byte(4) | byte(5) << 8, 1);
  EXPECT_EQ(byte(6), 32);
  EXPECT_EQ(byte(7), 32);
  EXPECT_EQ(byte(8), 16);
  EXPECT_EQ(byte(12) | byte(13) << 8, 4);

  const QImage fromIco = QImage::fromData(ico, "ICO").convertToFormat(QImage::Format_RGB32);
  const QImage fromPng =
      QImage(QStringLiteral(":/palvix/palvix.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(fromIco.isNull());
  EXPECT_EQ(fromIco, fromPng);
}

} // namespace
