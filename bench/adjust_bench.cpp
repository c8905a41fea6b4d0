// The exact channel scaling against plain double arithmetic on the same inputs, and a whole
// AdjustChannel over a fully marked palette.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/color/adjust_byte.h"
#include "core/palette/palette_editor.h"

namespace {

using palvix::AdjustByte;

constexpr int MinPercent = -100;
constexpr int MaxPercent = 100;
constexpr int PairsPerSweep = 256 * (MaxPercent - MinPercent + 1);

// What a plain implementation would write: the same formula in double, rounded and clamped.
// It differs from AdjustByte on exact halves; here it is only the speed floor. Kept out of line
// like AdjustByte, which lives in another translation unit, so both pay for one call.
[[gnu::noinline]] std::uint8_t PlainAdjustByte(std::uint8_t base, int percent) {
  const double factor = static_cast<double>(percent) / 100.0;
  const double value = std::nearbyint(base * factor + base);
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

// Every base and percentage once per iteration, so both versions see the same inputs and the
// branch predictor cannot learn one case.
template <std::uint8_t (*Adjust)(std::uint8_t, int)> void SweepAllInputs(benchmark::State& state) {
  for (auto _ : state) {
    unsigned sum = 0;
    for (int percent = MinPercent; percent <= MaxPercent; ++percent) {
      int opaque = percent;
      benchmark::DoNotOptimize(opaque);
      for (int base = 0; base < 256; ++base)
        sum += Adjust(static_cast<std::uint8_t>(base), opaque);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * PairsPerSweep);
}

void BM_AdjustByte_Exact(benchmark::State& state) { SweepAllInputs<AdjustByte>(state); }
void BM_AdjustByte_PlainDouble(benchmark::State& state) { SweepAllInputs<PlainAdjustByte>(state); }

void BM_AdjustChannel_256Marked(benchmark::State& state) {
  for (int i = 0; i < palvix::PaletteSize; ++i)
    palvix::CurrentPalette[i] = static_cast<palvix::TColor>(i * 0x010305 + 0x203040) & 0xFFFFFF;
  palvix::BeginAdjust();
  palvix::TSelection all{};
  all.fill(true);
  int percent = MinPercent;
  for (auto _ : state) {
    palvix::AdjustChannel(palvix::TChannel::Red, percent, all);
    benchmark::DoNotOptimize(palvix::WorkPalette);
    percent = percent == MaxPercent ? MinPercent : percent + 1;
  }
  state.SetItemsProcessed(state.iterations() * palvix::PaletteSize);
}

} // namespace

BENCHMARK(BM_AdjustByte_Exact);
BENCHMARK(BM_AdjustByte_PlainDouble);
BENCHMARK(BM_AdjustChannel_256Marked);
