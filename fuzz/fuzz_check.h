// Invariant checks for the fuzz targets: a broken invariant aborts, so libFuzzer
// keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace palvix::fuzz {

inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

} // namespace palvix::fuzz
