/*
 * Makes picture files in memory, mostly byte by byte, so a test controls each header field, table
 * and index. The PNG makers share one path: rows get a filter byte and are compressed, and Chunk
 * wraps each part with its length and checksum. The BMP makers either edit what Encoded got from
 * Qt or write the headers through LittleEndian, and Gif packs its own code stream. Nothing here is
 * kept between calls but the checksum table, and none of the makers touches the disk.
 */
#include "tests/ui/preview_images.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <array>

namespace palvix::testing {

namespace {

// The reflected CRC-32 that PNG asks for: the register starts with all bits set and is inverted at
// the end. The table is built once, on the first call, and holds the effect of each byte value
// after eight shifts.
quint32 Crc32(const QByteArray& bytes) {
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes)
    crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

// Cutting from the left keeps the low bytes, so 258 with size 2 gives 02 01; a value above 65535
// would lose its upper half there.
QByteArray LittleEndian(quint32 value, int size = 4) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes.left(size);
}

// The length counts the data alone while the checksum covers type and data, so an empty IEND has
// length 0 but still a checksum of its four letters.
QByteArray Chunk(const char* type, const QByteArray& data) {
  const QByteArray typed = QByteArray(type) + data;
  return BigEndian(static_cast<quint32>(data.size())) + typed + BigEndian(Crc32(typed));
}

} // namespace

QList<QRgb> OwnColours(int tableSize) {
  QList<QRgb> colours;
  // Red alone tells the entries apart up to 256 of them; entry 200 is (200, 55, 120), as 1400 &
  // 0xFF is 120.
  for (int i = 0; i < tableSize; ++i)
    colours.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
  return colours;
}

QImage AllIndicesImage(int tableSize) {
  QImage image(16, 16, QImage::Format_Indexed8);
  image.setColorTable(OwnColours(tableSize));
  for (int y = 0; y < 16; ++y) {
    // Bytes written through scanLine may go past a short colour table, which setPixel would
    // refuse; pixel (3, 2) gets 35 even with 16 colours.
    uchar* line = image.scanLine(y);
    for (int x = 0; x < 16; ++x)
      line[x] = static_cast<uchar>(16 * y + x);
  }
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  // The buffer writes into `bytes`, which must therefore be declared first and outlive it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image))
    qFatal("cannot write a %s: %s", format, qPrintable(writer.errorString()));
  return bytes;
}

QByteArray EightBitBmp(const QImage& image) {
  QImage full = image;
  QList<QRgb> table = image.colorTable();
  const int own = static_cast<int>(table.size());
  // Padding to 256 entries makes Qt write 8 bits a pixel; the black entries are cut out of the
  // file again below.
  table.resize(256, qRgb(0, 0, 0));
  full.setColorTable(table);
  QByteArray bytes = Encoded(full, "bmp");
  // The table ends the 54 bytes of headers; the pixels move up by the entries dropped.
  const int dropped = 4 * (256 - own);
  // With 16 colours, 960 bytes go from position 118 on, just after the 64 bytes of the picture's
  // own entries. With 256 nothing is dropped.
  bytes.remove(54 + 4 * own, dropped);
  // The header fields to mend after the cut: file size at 2, start of the pixels at 10 and number
  // of colours at 46. For 16 colours the start moves from 1078 to 118.
  const auto patch = [&](int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); };
  patch(2, static_cast<quint32>(bytes.size()));
  patch(10, qFromLittleEndian<quint32>(bytes.constData() + 10) - static_cast<quint32>(dropped));
  patch(46, static_cast<quint32>(own));
  return bytes;
}

namespace {

// Neither the number of rows nor their length is checked against the size, which lets
// PngClaimingSize lie. A proper row has (width * depth + 7) / 8 bytes: 5 pixels of 2 bits take 2.
QByteArray Png(quint32 width, quint32 height, int depth, const QList<QByteArray>& rows,
               const QList<QRgb>& palette) {
  // Colour type 3 (palette), no interlace; each row starts with filter 0.
  const QByteArray header = BigEndian(width) + BigEndian(height) +
                            QByteArray(1, static_cast<char>(depth)) + QByteArray("\x03\0\0\0", 4);
  QByteArray table;
  for (QRgb colour : palette)
    table += QByteArray(1, static_cast<char>(qRed(colour))) +
             QByteArray(1, static_cast<char>(qGreen(colour))) +
             QByteArray(1, static_cast<char>(qBlue(colour)));
  QByteArray raw;
  for (const QByteArray& row : rows)
    raw += QByteArray(1, '\0') + row;
  // qCompress puts the length before the zlib stream.
  const QByteArray pixels = qCompress(raw).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("PLTE", table) +
         Chunk("IDAT", pixels) + Chunk("IEND", {});
}

} // namespace

QByteArray PalettePng(QSize size, int depth, const QList<QByteArray>& rows,
                      const QList<QRgb>& palette) {
  return Png(static_cast<quint32>(size.width()), static_cast<quint32>(size.height()), depth, rows,
             palette);
}

QByteArray PngClaimingSize(quint32 width, quint32 height) {
  // Checksums and compression are still right, so the claimed size is what sets this file apart
  // from a proper one.
  return Png(width, height, 8, {QByteArray(1, '\0')}, {qRgb(255, 0, 0)});
}

QByteArray BmpClaimingSize(qint32 width, qint32 height) {
  // The pixels start at 1078 and the file ends at 1082 whatever size is claimed: one row of one
  // pixel, padded to 4 bytes.
  const quint32 offset = 14 + 40 + 4 * 256;
  QByteArray bytes = "BM" + LittleEndian(offset + 4) + LittleEndian(0) + LittleEndian(offset);
  bytes += LittleEndian(40) + LittleEndian(static_cast<quint32>(width)) +
           LittleEndian(static_cast<quint32>(height)) + LittleEndian(1, 2) + LittleEndian(8, 2) +
           LittleEndian(0) + LittleEndian(0) + LittleEndian(2835) + LittleEndian(2835) +
           LittleEndian(256) + LittleEndian(0);
  bytes += QByteArray(4 * 256, '\0');
  bytes += QByteArray(4, '\0');
  return bytes;
}

QByteArray TinyGif() {
  return QByteArray::fromHex("47494638396101000100800000ffffff00000021f904010000000"
                             "02c00000000010001000002024401003b");
}

QByteArray Gif(const QImage& indexed, int transparent) {
  QByteArray bytes("GIF89a");
  const auto le16 = [](int value) { return LittleEndian(static_cast<quint32>(value), 2); };
  // A global table of 256 entries.
  bytes += le16(indexed.width()) + le16(indexed.height()) + QByteArray("\xF7\0\0", 3);
  for (int i = 0; i < 256; ++i) {
    const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : qRgb(0, 0, 0);
    bytes += QByteArray(1, static_cast<char>(qRed(colour))) +
             QByteArray(1, static_cast<char>(qGreen(colour))) +
             QByteArray(1, static_cast<char>(qBlue(colour)));
  }
  // The transparent index goes in an extension that must come before the image it applies to; a
  // negative index leaves the extension out.
  if (transparent >= 0)
    bytes += QByteArray("\x21\xF9\x04\x01\0\0", 6) + QByteArray(1, static_cast<char>(transparent)) +
             QByteArray(1, '\0');
  bytes += QByteArray(1, '\x2C') + le16(0) + le16(0) + le16(indexed.width()) +
           le16(indexed.height()) + QByteArray(1, '\0');
  // Every pixel a 9-bit code of its own, with a clear code before the table would need 10 bits.
  QByteArray codes;
  quint32 buffer = 0;
  int bits = 0;
  // Codes are packed lowest bit first. Clear (256) then index 5 gives the bytes 00 and 0B with 2
  // bits left over; at most 7 bits ever wait between calls.
  const auto put = [&](int code) {
    buffer |= static_cast<quint32>(code) << bits;
    for (bits += 9; bits >= 8; bits -= 8, buffer >>= 8)
      codes += static_cast<char>(buffer & 0xFF);
  };
  int sinceClear = 0;
  for (int y = 0; y < indexed.height(); ++y) {
    for (int x = 0; x < indexed.width(); ++x) {
      // A decoder adds a table entry for each code after the first, from 258 on. 250 pixels reach
      // 506, short of the 512 at which codes grow to 10 bits. The test also holds at 0, so the
      // stream opens with a clear code.
      if (sinceClear % 250 == 0)
        put(256);
      ++sinceClear;
      put(indexed.pixelIndex(x, y));
    }
  }
  put(257);
  // The last bits go out padded with zeros: a one-pixel picture has three codes, 27 bits, hence 4
  // bytes.
  if (bits > 0)
    codes += static_cast<char>(buffer & 0xFF);
  bytes += QByteArray(1, '\x08');
  // A block's length is a single byte, so 255 is the most it can hold; a zero length ends the data
  // and is written once, at the end.
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    bytes += QByteArray(1, static_cast<char>(block.size())) + block;
  }
  return bytes + QByteArray("\0\x3B", 2);
}

QByteArray BmpWithAlpha(const QImage& argb) {
  const QImage picture = argb.convertToFormat(QImage::Format_ARGB32);
  const quint32 pixels = static_cast<quint32>(4 * picture.width() * picture.height());
  const quint32 offset = 14 + 108;
  QByteArray bytes = "BM" + LittleEndian(offset + pixels) + LittleEndian(0) + LittleEndian(offset);
  // Bit fields (3): red, green, blue and alpha masks, then an sRGB colour space and no more.
  bytes += LittleEndian(108) + LittleEndian(static_cast<quint32>(picture.width())) +
           LittleEndian(static_cast<quint32>(picture.height())) + LittleEndian(1, 2) +
           LittleEndian(32, 2) + LittleEndian(3) + LittleEndian(pixels) + LittleEndian(2835) +
           LittleEndian(2835) + LittleEndian(0) + LittleEndian(0);
  bytes += LittleEndian(0x00FF0000) + LittleEndian(0x0000FF00) + LittleEndian(0x000000FF) +
           LittleEndian(0xFF000000) + QByteArray("BGRs", 4) + QByteArray(48, '\0');
  // A positive height means rows run from the bottom up. An ARGB32 pixel stored low byte first
  // matches the masks: opaque red 0xFFFF0000 becomes 00 00 FF FF. Rows of 4-byte pixels need no
  // padding.
  for (int y = picture.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      bytes += LittleEndian(line[x]);
  }
  return bytes;
}

} // namespace palvix::testing
