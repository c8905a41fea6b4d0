// Decoding with Qt's readers into memory set to zero beforehand: a damaged file's decoder may
// skip pixels (a run-length BMP, rows a short file lacks), which would otherwise show whatever
// the memory held before.
#pragma once

#include <QImage>
#include <QSize>

class QImageReader;

namespace palvix {

enum class TDecodeOutcome {
  Decoded,   // into the zeroed picture: a pixel the decoder skipped is 0
  Failed,    // the reader's error() says why
  Elsewhere, // the decoder made a picture of its own size or format, whose skipped pixels cannot
             // be told from the others
};

// Reads the reader's picture into `image`, made here `size` × `format` with every byte 0 (at no
// cost for large pictures: the system gives zeroed pages). `image` is null unless Decoded.
TDecodeOutcome DecodeIntoZeroed(QImageReader& reader, QSize size, QImage::Format format,
                                QImage& image);

} // namespace palvix
