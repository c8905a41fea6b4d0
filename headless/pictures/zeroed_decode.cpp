#include "headless/pictures/zeroed_decode.h"

#include <QImageReader>
#include <cstdlib>

namespace palvix {

namespace {

// The zeroed memory and whether the picture over it let go of it while the decoder ran: then
// the memory stays allocated until the decode is over, so no picture the decoder makes can take
// its address and pass for it.
struct TZeroedPixels {
  void* Pixels = nullptr;
  bool Decoding = true;
  bool LetGo = false;
};

void LetGoOf(void* info) {
  auto* zeroed = static_cast<TZeroedPixels*>(info);
  if (zeroed->Decoding) {
    zeroed->LetGo = true;
    return;
  }
  std::free(zeroed->Pixels);
  delete zeroed;
}

} // namespace

TDecodeOutcome DecodeIntoZeroed(QImageReader& reader, QSize size, QImage::Format format,
                                QImage& image) {
  image = QImage();
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows padded to 32 bits, as QImage pads its own.
  const qsizetype bytesPerLine = (qsizetype{size.width()} * depth + 31) / 32 * 4;
  void* pixels = size.isEmpty() ? nullptr
                                : std::calloc(static_cast<std::size_t>(size.height()),
                                              static_cast<std::size_t>(bytesPerLine));
  if (pixels == nullptr)
    return TDecodeOutcome::Failed;
  auto* zeroed = new TZeroedPixels{pixels};
  image = QImage(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, format,
                 LetGoOf, zeroed);
  const bool read = reader.read(&image);
  zeroed->Decoding = false;
  const bool ours = !zeroed->LetGo && image.constBits() == pixels;
  if (zeroed->LetGo) {
    std::free(pixels);
    delete zeroed;
  }
  if (read && ours)
    return TDecodeOutcome::Decoded;
  image = QImage();
  return read ? TDecodeOutcome::Elsewhere : TDecodeOutcome::Failed;
}

} // namespace palvix
