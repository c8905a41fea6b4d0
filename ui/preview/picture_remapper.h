// A true-colour picture remapped to the palette shown, again after each change of the palette or
// the dithering: at once for a small picture, otherwise on a worker thread, one remap at a time,
// always for the latest palette asked for.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <optional>

#include "core/color/color_types.h"
#include "core/quantise/picture_remap.h"

namespace palvix {

// What a remap was made for.
struct TRemapTarget {
  TPaletteColors Palette{};
  TDither Dither = TDither::None;
  bool operator==(const TRemapTarget&) const = default;
};

class TPictureRemapper : public QObject {
  Q_OBJECT

public:
  // Pictures of up to this many pixels are remapped on the calling thread as soon as asked: about
  // a millisecond, less than a repaint of the preview. Larger ones go to a worker thread.
  static constexpr qint64 LivePixels = 256 * 256;

  // `picture` is Format_ARGB32; it is shared with the worker, never changed.
  explicit TPictureRemapper(QImage picture, QObject* parent = nullptr);
  // A remap still running finishes on its own, on its own copies, and is dropped.
  ~TPictureRemapper() override = default;

  const QImage& Picture() const { return picture_; }

  // Asks for the picture in `target`. A small picture is remapped before this returns, and
  // remapped() is emitted; a larger one on the worker thread, and remapped() comes once the
  // latest target asked for is done: a remap for a target that has since been replaced is
  // dropped, and the next one starts with the latest target.
  void Request(const TRemapTarget& target);
  // The latest target asked for, done now on this thread if it is not yet: waits for a remap
  // that is running, and remaps here when that one was for an older target. remapped() comes
  // before this returns, unless the latest target was already taken.
  void Finish();
  // Whether a remap runs on the worker thread, or has finished there and is not yet taken.
  bool Busy() const { return job_ != nullptr; }

  // The latest finished remap: Format_Indexed8 with the target palette's 256 colours as its
  // table, held by the caller alone once taken.
  struct TRemapped {
    QImage Indices;
    TRemapTarget Target;
  };
  TRemapped TakeResult();

signals:
  void remapped();

private:
  void Start();
  void Finished();
  // The running remap's indices once it is done (null when it failed); the job is over.
  QImage TakeJob();
  void Deliver(QImage indices, const TRemapTarget& target);

  QImage picture_;
  // The latest target asked for and not yet delivered.
  std::optional<TRemapTarget> wanted_;
  // The remap on the worker, a watcher of its own for each so that a finished signal is never
  // taken for another's; and the target it was started for.
  QFutureWatcher<QImage>* job_ = nullptr;
  TRemapTarget running_;
  TRemapped result_;
};

} // namespace palvix
