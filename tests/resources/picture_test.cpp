// The pictures shipped in the program: the about picture and the icon, through the resource
// system as the program loads them, and the Windows icon file beside them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>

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
