// The memory and time of opening a picture at the preview's limit (16384 × 16384 pixels, an
// 8-bit palette PNG written here at run time and never kept) in a preview window: the peak
// resident size while it opens above the window before, the resident size it keeps, and the same
// for a second window of the same picture. Printed as lines for scripts/bench.
#include <zlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/settle_events.h"
#include "bench/silent_dialogs.h"
#include "core/palette/palette_editor.h"
#include "headless/app_setup.h"
#include "headless/pictures/indexed_image.h"
#include "ui/main_palvix.h"
#include "ui/preview/preview_set.h"
#include "ui/program_font.h"

namespace {

constexpr int Side = palvix::MaxImageSide;

double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string name = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) == 0)
      return std::stod(line.substr(name.size())) / 1024.0;
  }
  return 0;
}

// The peak resident size starts again from the present one.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void PutChunk(QFile& file, const char* type, const unsigned char* data, std::size_t size) {
  const unsigned char length[4] = {
      static_cast<unsigned char>(size >> 24), static_cast<unsigned char>(size >> 16),
      static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size)};
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  // zlib's crc32 of no buffer is its starting value, not the sum so far.
  if (size > 0)
    crc = crc32(crc, data, static_cast<uInt>(size));
  const unsigned char sum[4] = {
      static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
      static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
  file.write(reinterpret_cast<const char*>(length), 4);
  file.write(type, 4);
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.write(reinterpret_cast<const char*>(sum), 4);
}

// The picture row by row through zlib, so making it holds no picture in memory: tiles of 64 × 64
// pixels, each a run of indices of its own.
void WriteLimitPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    qFatal("cannot write %s", qPrintable(path));
  file.write("\x89PNG\r\n\x1a\n", 8);
  const unsigned char header[13] = {0,           0, Side >> 8, Side & 0xFF, 0, 0, Side >> 8,
                                    Side & 0xFF, 8, 3,         0,           0, 0};
  PutChunk(file, "IHDR", header, sizeof header);
  std::vector<unsigned char> table(3 * 256);
  for (int i = 0; i < 256; ++i) {
    table[3 * i] = static_cast<unsigned char>(i);
    table[3 * i + 1] = static_cast<unsigned char>(255 - i);
    table[3 * i + 2] = static_cast<unsigned char>(i * 7);
  }
  PutChunk(file, "PLTE", table.data(), table.size());

  z_stream zip{};
  deflateInit(&zip, 1);
  std::vector<unsigned char> row(Side + 1);
  std::vector<unsigned char> out(1 << 20);
  for (int y = 0; y <= Side; ++y) {
    const bool last = y == Side;
    if (!last) {
      row[0] = 0;
      for (int x = 0; x < Side; ++x)
        row[static_cast<std::size_t>(x) + 1] =
            static_cast<unsigned char>((x / 64 + y / 64 * 7) * 13 + (x % 64 + y % 64) / 8);
      zip.next_in = row.data();
      zip.avail_in = static_cast<uInt>(row.size());
    }
    do {
      zip.next_out = out.data();
      zip.avail_out = static_cast<uInt>(out.size());
      deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
      const std::size_t made = out.size() - zip.avail_out;
      if (made > 0)
        PutChunk(file, "IDAT", out.data(), made);
    } while (zip.avail_out == 0);
  }
  deflateEnd(&zip);
  PutChunk(file, "IEND", nullptr, 0);
}

struct TOpening {
  double WallSeconds;
  double ProcessorSeconds;
  double PeakMiB;
  double KeptMiB;
};

TOpening OpenPreview(palvix::TForm1& form, const QString& path) {
  const double before = StatusMiB("VmRSS");
  ResetPeak();
  QElapsedTimer wall;
  wall.start();
  const double processor = ProcessorSeconds();
  form.OpenPreview(path);
  palvix::bench::SettleEvents();
  TOpening opening{static_cast<double>(wall.nsecsElapsed()) / 1e9, ProcessorSeconds() - processor,
                   StatusMiB("VmHWM") - before, 0};
  opening.KeptMiB = StatusMiB("VmRSS") - before;
  return opening;
}

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  palvix::UseProgramFont();

  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("limit.png"));
  WriteLimitPicture(picture);
  const QString palette = dir.filePath(QStringLiteral("palette.col"));
  QFile file(palette);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QByteArray(palvix::PaletteFileSize, 'p')) != palvix::PaletteFileSize)
    qFatal("cannot write %s", qPrintable(palette));
  file.close();

  palvix::bench::TSilentDialogs dialogs;
  palvix::ResetWindowState();
  palvix::TForm1 form(&dialogs);
  form.show();
  form.OpenFile(palette);
  palvix::bench::SettleEvents();

  constexpr double pixelsMiB = double{Side} * Side / (1024 * 1024);
  for (const char* which : {"first", "second"}) {
    const TOpening opening = OpenPreview(form, picture);
    if (form.Previews().Windows().isEmpty())
      qFatal("the picture did not open");
    std::printf("%d x %d palette PNG (%.0f MiB of pixels, file %.1f MiB), %s preview: "
                "%.2f s wall, %.2f s processor; peak +%.0f MiB, kept +%.0f MiB\n",
                Side, Side, pixelsMiB, static_cast<double>(QFile(picture).size()) / (1024 * 1024),
                which, opening.WallSeconds, opening.ProcessorSeconds, opening.PeakMiB,
                opening.KeptMiB);
  }
  return 0;
}
