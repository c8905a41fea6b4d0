/*
 * Checks that a picture's or index buffer's rows lie inside its span, so that code walking them by
 * stride stays within it; both overloads share one check.
 */
#include "core/quantise/picture_rows.h"

#include <stdexcept>
#include <string>

namespace palvix {

namespace {

// Compared in unsigned 64-bit arithmetic, where a height of 16384 rows of any stride a span can
// hold does not overflow.
void CheckLayout(std::size_t spanSize, int width, int height, std::ptrdiff_t stride,
                 const char* what) {
  if (width < 0 || height < 0)
    throw std::invalid_argument(std::string(what) + ": negative width or height");
  // Also refuses a negative stride, since width is known not to be negative, so the casts below
  // are sound.
  if (stride < width)
    throw std::invalid_argument(std::string(what) + ": stride shorter than a row");
  if (width == 0 || height == 0)
    return;
  // The last row needs only its width: 3 rows of 10 with stride 16 take 2 * 16 + 10 = 42 elements.
  const auto rows = static_cast<unsigned long long>(height - 1);
  const auto ustride = static_cast<unsigned long long>(stride);
  if (rows > 0 && ustride > (~0ULL - static_cast<unsigned long long>(width)) / rows)
    throw std::invalid_argument(std::string(what) + ": rows larger than memory");
  if (rows * ustride + static_cast<unsigned long long>(width) > spanSize)
    throw std::invalid_argument(std::string(what) + ": fewer elements than the rows need");
}

} // namespace

void CheckRows(const TArgbRows& picture) {
  CheckLayout(picture.Pixels.size(), picture.Width, picture.Height, picture.Stride, "picture");
}

void CheckRows(const TIndexRows& indices) {
  CheckLayout(indices.Indices.size(), indices.Width, indices.Height, indices.Stride, "indices");
}

} // namespace palvix
