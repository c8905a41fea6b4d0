#include "ui/preview/picture_use.h"

#include <QImage>
#include <span>

#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

namespace palvix {

namespace {

TIndexCounts CountPicture(const QImage& image) {
  TIndexCounts counts{};
  // A preview holds 8-bit indices: an indexed picture as read, a true-colour one as last remapped.
  // A true-colour picture shown in its own colours, before any palette, uses no entry.
  if (image.format() != QImage::Format_Indexed8)
    return counts;
  CountIndices({std::span(image.constBits(), static_cast<std::size_t>(image.sizeInBytes())),
                image.width(), image.height(), image.bytesPerLine()},
               counts);
  return counts;
}

} // namespace

TPictureUse::TPictureUse(TPreviewSet& previews) : QObject(&previews), previews_(previews) {
  setObjectName(QStringLiteral("PictureUse"));
}

std::optional<TIndexCounts> TPictureUse::Counts() {
  const QList<TPreviewWindow*> windows = previews_.Windows();
  if (windows.isEmpty())
    return std::nullopt;
  TIndexCounts sum{};
  for (const TPreviewWindow* window : windows) {
    auto counted = counted_.find(window);
    if (counted == counted_.end()) {
      counted = counted_.insert(window, std::nullopt);
      connect(window, &QObject::destroyed, this, [this](QObject* gone) { counted_.remove(gone); });
      connect(window, &TPreviewWindow::indicesChanged, this, [this, window] {
        if (const auto stale = counted_.find(window); stale != counted_.end())
          stale->reset();
      });
    }
    if (!*counted)
      *counted = CountPicture(window->Canvas()->Image());
    for (int i = 0; i < PaletteSize; ++i)
      sum[i] += (**counted)[i];
  }
  return sum;
}

} // namespace palvix
