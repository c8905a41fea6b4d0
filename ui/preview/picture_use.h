// Which palette entries the pictures open in previews use, and by how many pixels: each picture
// is counted once, when first asked, and forgotten when its preview goes.
#pragma once

#include <QHash>
#include <QObject>
#include <optional>

#include "core/quantise/index_counts.h"

namespace palvix {

class TPreviewSet;

class TPictureUse : public QObject {
  Q_OBJECT

public:
  // `previews` outlives this object (it is its parent).
  explicit TPictureUse(TPreviewSet& previews);

  // The pixels of every preview open now, summed per index; nothing while none is open.
  std::optional<TIndexCounts> Counts();

private:
  TPreviewSet& previews_;
  // Counted when first asked. An indexed picture's indices never change while its preview is
  // open; a true-colour picture's change with each remap, and are counted again after one.
  QHash<const QObject*, std::optional<TIndexCounts>> counted_;
};

} // namespace palvix
