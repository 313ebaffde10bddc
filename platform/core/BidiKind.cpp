/*
 * Finds a character's kind by binary search over inclusive ranges; a character outside them is
 * Neutral.
 */
#include "BidiKind.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
  char32_t first;
  char32_t last;
  BidiKind kind;
};

// Must ascend without overlaps: only the last range starting at or before the character is
// checked.
constexpr Range kRanges[] = {
#include "BidiTable.inc"
};

}  // namespace

BidiKind BidiKindOf(char32_t Character) {
  const auto* after = std::upper_bound(std::begin(kRanges), std::end(kRanges), Character,
                                       [](char32_t c, const Range& r) { return c < r.first; });
  if (after == std::begin(kRanges))
    return BidiKind::Neutral;
  const Range& r = *std::prev(after);
  return Character <= r.last ? r.kind : BidiKind::Neutral;
}
