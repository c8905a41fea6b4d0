#include "core/quantise/cell_clusters.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

#include "core/color/palette_codec.h"
#include "core/quantise/nearest_entry.h"

namespace palvix {

namespace {

constexpr long long NoCost = std::numeric_limits<long long>::max();

TColorBytes RoundedMean(const TFineMean& mean) {
  return {static_cast<std::uint8_t>((mean.R + 128) >> 8),
          static_cast<std::uint8_t>((mean.G + 128) >> 8),
          static_cast<std::uint8_t>((mean.B + 128) >> 8)};
}

int StoredValue(TColorBytes c) { return CellOf(c.R, c.G, c.B); }

// The cell's squared error at colour c in whole levels², from its fine mean: enough to tell
// badly served cells from well served ones.
std::uint64_t CellError(const TOccupiedCell& cell, TColorBytes c) {
  const auto square = [](long long v) { return v * v; };
  const long long d = square(cell.Mean.R - c.R * 256) + square(cell.Mean.G - c.G * 256) +
                      square(cell.Mean.B - c.B * 256);
  return cell.Sums.Count * static_cast<std::uint64_t>(d >> 16);
}

// The least CellCost over the whole colours of a box: channel by channel at the nearer of the
// whole levels either side of the mean. A bound below the cost of every colour in the box.
long long LeastCostInBox(const TPixelSums& sums, const int* low, const int* high) {
  const auto n = static_cast<long long>(sums.Count);
  const std::uint64_t channelSums[3] = {sums.SumR, sums.SumG, sums.SumB};
  long long total = 0;
  for (int c = 0; c < 3; ++c) {
    const auto s = static_cast<long long>(channelSums[c]);
    const long long lo = low[c];
    const long long hi = high[c];
    const long long below = std::clamp(s / n, lo, hi);
    const long long above = std::clamp(s / n + 1, lo, hi);
    total += std::min(n * below * below - 2 * below * s, n * above * above - 2 * above * s);
  }
  return total;
}

// Indices of `weights` from the heaviest to the lightest, equal ones in index order.
std::vector<std::size_t> HeaviestFirst(const std::vector<std::uint64_t>& weights) {
  std::vector<std::size_t> order(weights.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&weights](std::size_t a, std::size_t b) {
    return weights[a] != weights[b] ? weights[a] > weights[b] : a < b;
  });
  return order;
}

// Counting sort of cells by a colour index (-1 for none) into offsets and a list.
void IndexBy(const std::vector<int>& key, std::size_t colours, std::vector<int>& start,
             std::vector<int>& list) {
  start.assign(colours + 1, 0);
  list.resize(key.size());
  for (int k : key) {
    if (k >= 0)
      ++start[static_cast<std::size_t>(k) + 1];
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> next(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (key[i] >= 0)
      list[static_cast<std::size_t>(next[static_cast<std::size_t>(key[i])]++)] =
          static_cast<int>(i);
  }
}

} // namespace

long long CellCost(const TPixelSums& sums, TColorBytes c) {
  // n <= 2^40 keeps both terms below 2^59.
  const auto n = static_cast<long long>(sums.Count);
  const long long square = c.R * c.R + c.G * c.G + c.B * c.B;
  const auto dot = static_cast<long long>(c.R * sums.SumR + c.G * sums.SumG + c.B * sums.SumB);
  return n * square - 2 * dot;
}

TCellClusters::TCellClusters(std::vector<TOccupiedCell> cells, std::vector<TColorBytes> fixed,
                             TStoredTaken fixedTaken, std::vector<TColorBytes> made)
    : cells_(std::move(cells)), fixed_(std::move(fixed)), fixedTaken_(fixedTaken),
      made_(std::move(made)) {}

TColorBytes TCellClusters::Centre(int index) const {
  const auto first = static_cast<int>(fixed_.size());
  return index < first ? fixed_[static_cast<std::size_t>(index)]
                       : made_[static_cast<std::size_t>(index - first)];
}

void TCellClusters::Assign() {
  std::vector<TColor> centres;
  for (const TColorBytes& c : fixed_)
    centres.push_back(BytesToColor(c));
  for (const TColorBytes& c : made_)
    centres.push_back(BytesToColor(c));
  TNearestEntry nearest(centres);
  sums_.assign(centres.size(), TPixelSums{});
  owner_.resize(cells_.size());
  ownCost_.resize(cells_.size());
  second_.resize(cells_.size());
  secondCost_.resize(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const TOccupiedCell& cell = cells_[i];
    // Each cell is asked about once: the block's list is cheaper than the cell's own.
    const std::span<const std::uint8_t> candidates = nearest.BlockCandidates(cell.Cell);
    int best = candidates[0];
    long long bestCost = CellCost(cell.Sums, nearest.Entry(best));
    int next = -1;
    long long nextCost = NoCost;
    for (std::size_t k = 1; k < candidates.size(); ++k) {
      const long long cost = CellCost(cell.Sums, nearest.Entry(candidates[k]));
      if (cost < bestCost) {
        next = best;
        nextCost = bestCost;
        best = candidates[k];
        bestCost = cost;
      } else if (cost < nextCost) {
        next = candidates[k];
        nextCost = cost;
      }
    }
    owner_[i] = best;
    ownCost_[i] = bestCost;
    second_[i] = next;
    secondCost_[i] = nextCost;
    sums_[static_cast<std::size_t>(best)] += cell.Sums;
  }
}

bool TCellClusters::MoveToMeans(bool stored) {
  const std::size_t first = fixed_.size();
  std::vector<std::uint64_t> weights;
  for (std::size_t k = 0; k < made_.size(); ++k)
    weights.push_back(sums_[first + k].Count);
  std::vector<TColorBytes> moved(made_.size());
  TStoredTaken taken = fixedTaken_;
  const auto place = [&](const TFineMean& mean) {
    if (!stored)
      return RoundedMean(mean);
    const int value = NearestFreeStored(mean, taken);
    taken.set(static_cast<std::size_t>(value));
    return CellCorner(value);
  };
  std::vector<std::size_t> unused;
  for (std::size_t k : HeaviestFirst(weights)) {
    if (weights[k] == 0)
      unused.push_back(k);
    else
      moved[k] = place(FineMeanOf(sums_[first + k]));
  }
  if (!unused.empty()) {
    std::vector<std::uint64_t> errors;
    for (std::size_t i = 0; i < cells_.size(); ++i)
      errors.push_back(CellError(cells_[i], Centre(owner_[i])));
    const std::vector<std::size_t> worst = HeaviestFirst(errors);
    std::size_t next = 0;
    for (std::size_t k : unused) {
      const TColorBytes old = made_[k];
      moved[k] = place(next < worst.size() && errors[worst[next]] > 0
                           ? cells_[worst[next++]].Mean
                           : TFineMean{old.R * 256, old.G * 256, old.B * 256});
    }
  }
  const bool changed = moved != made_;
  made_ = std::move(moved);
  return changed;
}

bool TCellClusters::ReseedUnused() {
  std::vector<std::size_t> unused;
  for (std::size_t k = 0; k < made_.size(); ++k) {
    if (Served(k) == 0)
      unused.push_back(k);
  }
  if (unused.empty())
    return false;
  TStoredTaken taken = fixedTaken_;
  for (const TColorBytes& c : made_)
    taken.set(static_cast<std::size_t>(StoredValue(c)));
  std::vector<std::uint64_t> errors;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    errors.push_back(CellError(cells_[i], Centre(owner_[i])));
  const std::vector<std::size_t> worst = HeaviestFirst(errors);
  std::size_t next = 0;
  bool moved = false;
  for (std::size_t k : unused) {
    while (next < worst.size() && errors[worst[next]] > 0) {
      const TOccupiedCell& cell = cells_[worst[next]];
      const long long ownCost = ownCost_[worst[next]];
      ++next;
      const int value = NearestFreeStored(cell.Mean, taken);
      if (CellCost(cell.Sums, CellCorner(value)) < ownCost) {
        taken.reset(static_cast<std::size_t>(StoredValue(made_[k])));
        taken.set(static_cast<std::size_t>(value));
        made_[k] = CellCorner(value);
        moved = true;
        break;
      }
    }
  }
  return moved;
}

void TCellClusters::Recount(std::size_t cell) {
  const TPixelSums& sums = cells_[cell].Sums;
  int best = -1;
  long long bestCost = NoCost;
  int next = -1;
  long long nextCost = NoCost;
  const auto colours = static_cast<int>(fixed_.size() + made_.size());
  for (int k = 0; k < colours; ++k) {
    const long long cost = CellCost(sums, Centre(k));
    if (cost < bestCost) {
      next = best;
      nextCost = bestCost;
      best = k;
      bestCost = cost;
    } else if (cost < nextCost) {
      next = k;
      nextCost = cost;
    }
  }
  owner_[cell] = best;
  ownCost_[cell] = bestCost;
  second_[cell] = next;
  secondCost_[cell] = nextCost;
}

void TCellClusters::IndexOwners() {
  const std::size_t colours = fixed_.size() + made_.size();
  IndexBy(owner_, colours, ownedStart_, owned_);
  IndexBy(second_, colours, secondStart_, seconded_);
}

int TCellClusters::MoveOneStep() {
  const auto colours = static_cast<int>(fixed_.size() + made_.size());
  const auto first = static_cast<int>(fixed_.size());
  TStoredTaken taken = fixedTaken_;
  for (const TColorBytes& c : made_)
    taken.set(static_cast<std::size_t>(StoredValue(c)));
  IndexOwners();
  const auto cellsOf = [](const std::vector<int>& start, const std::vector<int>& list, int k) {
    return std::span(list).subspan(static_cast<std::size_t>(start[static_cast<std::size_t>(k)]),
                                   static_cast<std::size_t>(start[static_cast<std::size_t>(k) + 1] -
                                                            start[static_cast<std::size_t>(k)]));
  };
  std::vector<char> bordering(static_cast<std::size_t>(colours), 0);
  std::vector<int> neighbours;
  std::vector<int> reachable;
  int moves = 0;
  for (int j = first; j < colours; ++j) {
    const TColorBytes at = Centre(j);
    const int r5 = at.R >> 3;
    const int g6 = at.G >> 2;
    const int b5 = at.B >> 3;
    const std::span<const int> own = cellsOf(ownedStart_, owned_, j);
    // The colours whose cells border j's, whose cells are the ones a step of j can take over
    // (leaving out any other only makes a gain look smaller).
    neighbours.clear();
    const auto border = [&](int k) {
      if (k >= 0 && k != j && !bordering[static_cast<std::size_t>(k)]) {
        bordering[static_cast<std::size_t>(k)] = 1;
        neighbours.push_back(k);
      }
    };
    for (int i : own)
      border(second_[static_cast<std::size_t>(i)]);
    for (int i : cellsOf(secondStart_, seconded_, j))
      border(owner_[static_cast<std::size_t>(i)]);
    // Of their cells, those nearer to some place one step from j than to their own colour.
    const int low[3] = {std::max(0, r5 - 1) << 3, std::max(0, g6 - 1) << 2,
                        std::max(0, b5 - 1) << 3};
    const int high[3] = {std::min(31, r5 + 1) << 3, std::min(63, g6 + 1) << 2,
                         std::min(31, b5 + 1) << 3};
    reachable.clear();
    for (int k : neighbours) {
      bordering[static_cast<std::size_t>(k)] = 0;
      for (int i : cellsOf(ownedStart_, owned_, k)) {
        const auto cell = static_cast<std::size_t>(i);
        if (LeastCostInBox(cells_[cell].Sums, low, high) < ownCost_[cell])
          reachable.push_back(i);
      }
    }
    // The change of the error for each free place: j's cells go to q or their second best, the
    // reachable cells to q where it is nearer. Left-out cells would only lower it further, and a
    // second best too high only raises it: a change below zero is a real gain.
    long long bestChange = 0;
    int bestValue = -1;
    for (int r = std::max(0, r5 - 1); r <= std::min(31, r5 + 1); ++r) {
      for (int g = std::max(0, g6 - 1); g <= std::min(63, g6 + 1); ++g) {
        for (int b = std::max(0, b5 - 1); b <= std::min(31, b5 + 1); ++b) {
          const int value = r << 11 | g << 5 | b;
          if (taken[static_cast<std::size_t>(value)])
            continue;
          const TColorBytes q = CellCorner(value);
          long long change = 0;
          for (int i : own) {
            const auto cell = static_cast<std::size_t>(i);
            change += std::min(CellCost(cells_[cell].Sums, q), secondCost_[cell]) - ownCost_[cell];
          }
          for (int i : reachable) {
            const auto cell = static_cast<std::size_t>(i);
            change += std::min(0LL, CellCost(cells_[cell].Sums, q) - ownCost_[cell]);
          }
          if (change < bestChange) {
            bestChange = change;
            bestValue = value;
          }
        }
      }
    }
    if (bestValue < 0)
      continue;
    ++moves;
    taken.reset(static_cast<std::size_t>(StoredValue(at)));
    taken.set(static_cast<std::size_t>(bestValue));
    const TColorBytes q = CellCorner(bestValue);
    made_[static_cast<std::size_t>(j - first)] = q;
    // Owners stay exact, second bests never too low.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const long long cost = CellCost(cells_[i].Sums, q);
      if (owner_[i] == j) {
        if (cost <= secondCost_[i])
          ownCost_[i] = cost;
        else
          Recount(i);
      } else if (cost < ownCost_[i]) {
        second_[i] = owner_[i];
        secondCost_[i] = ownCost_[i];
        owner_[i] = j;
        ownCost_[i] = cost;
      } else if (second_[i] == j || cost < secondCost_[i]) {
        second_[i] = j;
        secondCost_[i] = cost;
      }
    }
    IndexOwners();
  }
  return moves;
}

} // namespace palvix
