// Palettes from photos: the quality (PSNR) and time of our 256-colour palette and remap against
// pngquant's, and remapping a 1920 × 1080 picture against QImage::convertToFormat with the same
// colour table. Prints Markdown tables.
//
// Usage: palvix_quantise_bench PHOTO_FOLDER [FILE...]
// (the seven photos below when no FILE is named; pngquant must be on PATH)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

#include "core/color/nearest_stored.h"
#include "core/color/palette_codec.h"
#include "core/quantise/color_histogram.h"
#include "core/quantise/palette_making.h"
#include "core/quantise/picture_remap.h"

namespace {

using namespace palvix;

// Each photo goes through two measurements. MeasurePhoto times and scores our palette and remap,
// then runs pngquant on a PNG copy and scores its colours the same way. CompareRemap stretches the
// photo to full HD and counts the pixels where our index and Qt's differ. Pixels travel as ARGB32
// pictures, because the helpers read rows directly as 32-bit values. Rows are gathered first and
// printed after the last photo, so an unreadable photo ends the run with no table; progress and
// errors go to stderr, leaving stdout as pure Markdown.
const char* const DefaultPhotos[] = {
    "astronaut.png",         "coffee.png", "chelsea.png", "rocket.jpg", "motorcycle_left.png",
    "hubble_deep_field.jpg", "retina.jpg"};

// The run counts are odd, so that Median finds one true middle value; with an even count it would
// take the upper of the two middle ones.
constexpr int OurRuns = 7;
constexpr int PngquantRuns = 5;
constexpr int RemapRuns = 7;
constexpr int QtRuns = 5;

// Processor time of this thread and of the children it has waited for (pngquant), so that the
// other work on a shared machine counts as little as it can.
double CpuMs() {
  // This clock covers the calling thread alone: work handed to other threads of the process shows
  // up only in the wall time.
  timespec thread{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return thread.tv_sec * 1e3 + thread.tv_nsec / 1e6 + ms(children.ru_utime) + ms(children.ru_stime);
}

struct TTime {
  double CpuMs = 0;
  double WallMs = 0;
};

// Medians of processor and wall time over `runs` runs.
TTime Median(int runs, const std::function<void()>& work) {
  std::vector<double> cpu;
  std::vector<double> wall;
  for (int i = 0; i < runs; ++i) {
    // The processor readings enclose the wall readings, so the system calls inside CpuMs do not
    // add to the wall time.
    const double cpuStart = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    cpu.push_back(CpuMs() - cpuStart);
  }
  // The two lists are sorted separately, so the medians returned may come from different runs.
  // With 7 runs the element at index 3 is taken; runs must be at least 1, or the index would point
  // into an empty vector.
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

// The result is a view of the image's own pixels, so the image must outlive it and stay unchanged
// meanwhile. The stride is counted in pixels, not bytes: a 32-bit row of 7680 bytes gives 1920.
TArgbRows RowsOf(const QImage& image) {
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
  const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4);
  return TArgbRows{std::span(pixels, static_cast<std::size_t>(image.sizeInBytes() / 4)),
                   image.width(), image.height(), stride};
}

// Each pixel's colour through the indices and their table, against the original's 8-bit RGB.
double Psnr(const QImage& original, const QImage& indexed, const std::vector<QRgb>& table) {
  double squares = 0;
  for (int y = 0; y < original.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(original.constScanLine(y));
    const uchar* index = indexed.constScanLine(y);
    for (int x = 0; x < original.width(); ++x) {
      const QRgb a = in[x];
      // The lookup is unchecked: every index in the picture must have an entry in the table, and
      // the indexed picture must be at least as large as the original.
      const QRgb b = table[index[x]];
      const int dr = qRed(a) - qRed(b);
      const int dg = qGreen(a) - qGreen(b);
      const int db = qBlue(a) - qBlue(b);
      squares += dr * dr + dg * dg + db * db;
    }
  }
  // The mean is taken over all three channels. If every channel is off by 5, mse is 25 and the
  // result is 10 · log10(65025 / 25), about 34.15 dB. Identical pictures give an mse of 0 and so
  // an infinite result.
  const double mse = squares / (3.0 * original.width() * original.height());
  return 10 * std::log10(255.0 * 255.0 / mse);
}

// The same measure as Psnr for a picture that holds its colours directly. Both pictures must be 32
// bits per pixel and of one size; alpha is ignored.
double PsnrOfTrueColour(const QImage& original, const QImage& other) {
  double squares = 0;
  for (int y = 0; y < original.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(original.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
    for (int x = 0; x < original.width(); ++x) {
      const int dr = qRed(a[x]) - qRed(b[x]);
      const int dg = qGreen(a[x]) - qGreen(b[x]);
      const int db = qBlue(a[x]) - qBlue(b[x]);
      squares += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = squares / (3.0 * original.width() * original.height());
  return 10 * std::log10(255.0 * 255.0 / mse);
}

// The picture returned carries indices but no colour table, so callers pair it with TableOf of the
// same palette. Rows are handed over with their stride in bytes, since QImage pads each row to a
// multiple of 4: a width of 451 takes 452 bytes.
QImage RemapToIndexed(const QImage& photo, const std::vector<TColor>& palette) {
  TNearestEntry nearest(palette);
  QImage indexed(photo.size(), QImage::Format_Indexed8);
  RemapPicture(
      RowsOf(photo), nearest, TDither::None,
      TIndexRows{std::span(indexed.bits(), static_cast<std::size_t>(indexed.sizeInBytes())),
                 indexed.width(), indexed.height(), indexed.bytesPerLine()});
  return indexed;
}

// Keeps the palette's order, so that an index from RemapToIndexed means the same colour in this
// table.
std::vector<QRgb> TableOf(const std::vector<TColor>& palette) {
  std::vector<QRgb> table;
  for (TColor c : palette) {
    const TColorBytes b = ColorToBytes(c);
    table.push_back(qRgb(b.R, b.G, b.B));
  }
  return table;
}

std::vector<TColor> OurPalette(const QImage& photo) {
  TColorHistogram histogram;
  histogram.AddPicture(RowsOf(photo));
  return MakeColors(histogram, 256, {});
}

struct TPhotoRow {
  QString Name;
  QSize Size;
  double OursDb = 0;
  // The pngquant palette after NearestStored, with the photo remapped to it by our own remap; the
  // raw figure below scores the picture just as pngquant wrote it.
  double PngquantStoredDb = 0;
  double PngquantRawDb = 0;
  TTime Ours;
  // Palette making alone, timed in runs of its own; the same work is also part of Ours.
  TTime Make;
  TTime Pngquant;
  int PngquantColours = 0;
};

struct TRemapRow {
  QString Name;
  TTime Ours;
  TTime Qt;
  long long Pixels = 0;
  long long Same = 0;
  long long QtFartherL2 = 0;
  long long QtMatchesL1 = 0;
};

// A plain scan by the sum of channel differences. The strict comparison keeps the lowest index on
// a tie, and the starting distance is far above the largest possible one, 765.
int NearestL1(const std::vector<QRgb>& table, QRgb pixel) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const int d = std::abs(qRed(pixel) - qRed(table[i])) +
                  std::abs(qGreen(pixel) - qGreen(table[i])) +
                  std::abs(qBlue(pixel) - qBlue(table[i]));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The squared distance is enough for comparing. It can disagree with NearestL1: differences of (0,
// 0, 9) give 9 by L1 and 81 here, while (4, 4, 4) give 12 and 48, so each measure prefers a
// different entry.
int DistanceL2(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b);
  const int dg = qGreen(a) - qGreen(b);
  const int db = qBlue(a) - qBlue(b);
  return dr * dr + dg * dg + db * db;
}

TRemapRow CompareRemap(const QString& name, const QImage& photo) {
  TRemapRow row;
  row.Name = name;
  // Scaling may change the pixel format, so the result is brought back to ARGB32 before its rows
  // are read as QRgb.
  const QImage big = photo.scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
  const std::vector<TColor> palette = OurPalette(photo);
  const std::vector<QRgb> table = TableOf(palette);
  // Both remaps get the same colours in the same order; without that, comparing their indices
  // below would mean nothing.
  const QList<QRgb> qtTable(table.begin(), table.end());
  QImage ours;
  // A fresh search each time, as the preview builds one for each palette change.
  row.Ours = Median(RemapRuns, [&] { ours = RemapToIndexed(big, palette); });
  QImage qt;
  row.Qt = Median(QtRuns, [&] { qt = big.convertToFormat(QImage::Format_Indexed8, qtTable); });
  row.Pixels = static_cast<long long>(big.width()) * big.height();
  for (int y = 0; y < big.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(big.constScanLine(y));
    const uchar* a = ours.constScanLine(y);
    const uchar* b = qt.constScanLine(y);
    for (int x = 0; x < big.width(); ++x) {
      if (a[x] == b[x]) {
        ++row.Same;
        continue;
      }
      // An equal distance is not counted as farther, so two entries equally near the pixel do not
      // count against Qt.
      if (DistanceL2(in[x], table[b[x]]) > DistanceL2(in[x], table[a[x]]))
        ++row.QtFartherL2;
      if (NearestL1(table, in[x]) == b[x])
        ++row.QtMatchesL1;
    }
  }
  return row;
}

bool RunPngquant(const QString& in, const QString& out) {
  QProcess process;
  // --nofs turns off dithering, to match TDither::None on our side, and --force lets each run
  // overwrite the output of the one before.
  process.start("pngquant", {"--nofs", "--force", "--output", out, "256", in});
  return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

TPhotoRow MeasurePhoto(const QString& name, const QImage& photo, const QTemporaryDir& work) {
  TPhotoRow row;
  row.Name = name;
  row.Size = photo.size();
  std::vector<TColor> palette;
  QImage indexed;
  row.Ours = Median(OurRuns, [&] {
    palette = OurPalette(photo);
    indexed = RemapToIndexed(photo, palette);
  });
  row.Make = Median(OurRuns, [&] { palette = OurPalette(photo); });
  // The indices come from the runs of Ours and the palette from the later runs of Make, so this
  // relies on OurPalette giving the same colours in the same order for the same photo.
  row.OursDb = Psnr(photo, indexed, TableOf(palette));

  // pngquant reads PNG only: every photo goes to it as the same RGB PNG.
  const QString in = work.filePath("in.png");
  const QString out = work.filePath("out.png");
  photo.convertToFormat(QImage::Format_RGB32).save(in, "PNG");
  bool ran = true;
  // After a failed run the short circuit skips the remaining ones. The time covers the whole
  // process, including its start and its reading and writing of PNG.
  row.Pngquant = Median(PngquantRuns, [&] { ran = ran && RunPngquant(in, out); });
  const QImage quantised(out);
  // The folder is shared by all photos, so out.png may be left from an earlier one; that is why
  // ran is checked as well as the format.
  if (!ran || quantised.format() != QImage::Format_Indexed8) {
    std::fprintf(stderr, "pngquant gave no palette picture for %s\n", qPrintable(name));
    return row;
  }
  row.PngquantRawDb = PsnrOfTrueColour(photo, quantised.convertToFormat(QImage::Format_ARGB32));
  std::vector<TColor> stored;
  for (QRgb c : quantised.colorTable()) {
    stored.push_back(NearestStored(
        BytesToColor({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                      static_cast<std::uint8_t>(qBlue(c))})));
  }
  row.PngquantColours = static_cast<int>(stored.size());
  // Moving the colours can change which one is nearest, so the photo is remapped afresh. Using our
  // remap for both sides makes the margin a comparison of the palettes alone.
  row.PngquantStoredDb = Psnr(photo, RemapToIndexed(photo, stored), TableOf(stored));
  return row;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // Some of the photos carry a colour profile libpng warns about; the pixels are what count.
  QLoggingCategory::setFilterRules("qt.gui.imageio=false");
  const QStringList arguments = app.arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: %s PHOTO_FOLDER [FILE...]\n", argv[0]);
    return 2;
  }
  const QDir folder(arguments[1]);
  QStringList names = arguments.mid(2);
  if (names.isEmpty()) {
    for (const char* name : DefaultPhotos)
      names << name;
  }
  QTemporaryDir work;
  if (!work.isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::vector<TPhotoRow> rows;
  std::vector<TRemapRow> remaps;
  for (const QString& name : names) {
    const QImage photo = QImage(folder.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image, so this one check after the conversion also
    // catches a failed load.
    if (photo.isNull()) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(folder.filePath(name)));
      return 1;
    }
    rows.push_back(MeasurePhoto(name, photo, work));
    remaps.push_back(CompareRemap(name, photo));
    std::fprintf(stderr, "%s done\n", qPrintable(name));
  }

  std::printf("Times are medians of processor time (pngquant's as a child process), wall time in "
              "brackets; ratios of processor time.\n\n");
  std::printf("| Photo | Size | Ours dB | pngquant storable dB | pngquant raw dB | Margin dB | "
              "Ours make + remap ms | of it make ms | pngquant ms | Time ratio |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  double margins = 0;
  double worstMargin = 1e9;
  double worstRatio = 0;
  for (const TPhotoRow& r : rows) {
    const double margin = r.OursDb - r.PngquantStoredDb;
    // Below 1 means ours is faster: 40 ms against 160 ms gives 0.250×.
    const double ratio = r.Ours.CpuMs / r.Pngquant.CpuMs;
    margins += margin;
    worstMargin = std::min(worstMargin, margin);
    worstRatio = std::max(worstRatio, ratio);
    std::printf("| %s | %d × %d | %.2f | %.2f | %.2f | %+.2f | %.1f (%.1f) | %.1f | %.1f (%.1f) | "
                "%.3f× |\n",
                qPrintable(r.Name), r.Size.width(), r.Size.height(), r.OursDb, r.PngquantStoredDb,
                r.PngquantRawDb, margin, r.Ours.CpuMs, r.Ours.WallMs, r.Make.CpuMs,
                r.Pngquant.CpuMs, r.Pngquant.WallMs, ratio);
  }
  std::printf("\nMean margin %+.2f dB (target ≥ +0.30), smallest %+.2f dB (target ≥ 0), "
              "largest time ratio %.3f× (target ≤ 0.5×)\n\n",
              margins / static_cast<double>(rows.size()), worstMargin, worstRatio);

  std::printf("| 1920 × 1080 from | Ours ms | Qt ms | Ratio | Same index | Qt's differing index "
              "farther (L2) | Qt's = nearest by L1 |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  double worstRemap = 0;
  for (const TRemapRow& r : remaps) {
    const long long differing = r.Pixels - r.Same;
    const double ratio = r.Ours.CpuMs / r.Qt.CpuMs;
    worstRemap = std::max(worstRemap, ratio);
    std::printf("| %s | %.1f (%.1f) | %.1f (%.1f) | %.3f× | %.3f %% | %lld of %lld | %lld of %lld "
                "|\n",
                qPrintable(r.Name), r.Ours.CpuMs, r.Ours.WallMs, r.Qt.CpuMs, r.Qt.WallMs, ratio,
                100.0 * static_cast<double>(r.Same) / static_cast<double>(r.Pixels), r.QtFartherL2,
                differing, r.QtMatchesL1, differing);
  }
  std::printf("\nLargest remap ratio %.3f× (target ≤ 0.5×)\n", worstRemap);
  return 0;
}
