// A colour-vision view over a 1920 × 1080 picture: the filter against the plain per-pixel
// formula (two powers per channel) and against copying the pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/color/colour_vision.h"

namespace {

constexpr std::size_t Pixels = 1920 * 1080;

// An indexed picture as the preview shows it: 256 colours in runs of a few pixels.
std::vector<std::uint32_t> PalettePicture() {
  std::mt19937 random(7);
  std::array<std::uint32_t, 256> palette{};
  for (std::uint32_t& colour : palette)
    colour = 0xFF000000u | (random() & 0xFCFCF8u);
  std::vector<std::uint32_t> pixels(Pixels);
  for (std::size_t i = 0; i < Pixels;) {
    const std::uint32_t colour = palette[random() % 256];
    for (std::size_t run = 1 + random() % 8; run > 0 && i < Pixels; --run)
      pixels[i++] = colour;
  }
  return pixels;
}

std::vector<std::uint32_t> RandomPicture() {
  std::mt19937 random(11);
  std::vector<std::uint32_t> pixels(Pixels);
  for (std::uint32_t& p : pixels)
    p = random();
  return pixels;
}

// What a plain implementation would write for deuteranopia.
double Linear(unsigned byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint32_t Encoded(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  return static_cast<std::uint32_t>(
      std::lround(255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055)));
}

void PlainDeuteranopia(const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::uint32_t p = from[i];
    const double r = Linear((p >> 16) & 0xFF);
    const double g = Linear((p >> 8) & 0xFF);
    const double b = Linear(p & 0xFF);
    to[i] = (p & 0xFF000000u) | Encoded(0.367322 * r + 0.860646 * g - 0.227968 * b) << 16 |
            Encoded(0.280085 * r + 0.672501 * g + 0.047413 * b) << 8 |
            Encoded(-0.011820 * r + 0.042940 * g + 0.968881 * b);
  }
}

void FilterPicture(benchmark::State& state, const std::vector<std::uint32_t>& from) {
  std::vector<std::uint32_t> to(from.size());
  const palvix::TColourVisionFilter filter(palvix::TColourVision::Deuteranopia);
  for (auto _ : state) {
    filter.ApplyToArgb(from, to);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Pixels));
}

void BM_ColourVision_FilterPalette(benchmark::State& state) {
  FilterPicture(state, PalettePicture());
}

// The worst case: nearly every pixel a colour not seen before.
void BM_ColourVision_FilterRandom(benchmark::State& state) {
  FilterPicture(state, RandomPicture());
}

void BM_ColourVision_PlainFormula(benchmark::State& state) {
  const std::vector<std::uint32_t> from = PalettePicture();
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    PlainDeuteranopia(from, to);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Pixels));
}

void BM_ColourVision_CopyOnly(benchmark::State& state) {
  const std::vector<std::uint32_t> from = PalettePicture();
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::copy(from.begin(), from.end(), to.begin());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Pixels));
}

} // namespace

BENCHMARK(BM_ColourVision_FilterPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourVision_FilterRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourVision_PlainFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourVision_CopyOnly)->Unit(benchmark::kMillisecond);
