#include "headless/pictures/peek_header.h"

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <span>

#include "core/formats/palette_import.h"

namespace palvix {

namespace {

// Enough for the header and table of nearly every picture; a PNG with long chunks before its
// table is looked at again, further.
constexpr qint64 FirstLook = 64 * 1024;

TPictureHeader ReadHeader(const QByteArray& head) {
  return ReadPictureHeader(std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                     static_cast<std::size_t>(head.size())));
}

} // namespace

std::optional<TPictureHeader> PeekPictureHeader(QIODevice& device) {
  QByteArray head = device.peek(FirstLook);
  try {
    return ReadHeader(head);
  } catch (const EPictureTableError& error) {
    if (error.Fault() == TPictureFault::NotPicture)
      return std::nullopt;
    if (head.size() < FirstLook)
      throw;
  }
  head = device.peek(static_cast<qint64>(MaxImportFileSize));
  return ReadHeader(head);
}

} // namespace palvix
