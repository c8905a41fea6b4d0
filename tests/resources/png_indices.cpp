// Prints what a palette PNG holds, for the command-line checks: its header's bit depth and colour
// type, its size, its table (#aarrggbb, one a line) and its indices (one row a line, in hex).
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: palvix_png_indices FILE.png\n", stderr);
    return 2;
  }
  const QString path = QFile::decodeName(argv[1]);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  const QByteArray head = file.read(26);
  file.seek(0);
  QImageReader reader(&file, "png");
  const QImage image = reader.read();
  if (head.size() < 26 || image.isNull() || image.format() != QImage::Format_Indexed8) {
    std::fprintf(stderr, "%s is no palette PNG\n", argv[1]);
    return 1;
  }
  QTextStream out(stdout);
  out << "depth " << int(head[24]) << " type " << int(head[25]) << '\n';
  out << "size " << image.width() << 'x' << image.height() << '\n';
  out << "table " << image.colorCount() << '\n';
  for (QRgb colour : image.colorTable())
    out << '#' << QString::number(colour, 16).rightJustified(8, QLatin1Char('0')) << '\n';
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      out << (x ? " " : "") << QString::number(line[x], 16).rightJustified(2, QLatin1Char('0'));
    out << '\n';
  }
  return 0;
}
