#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's own text rules on plain UTF-16, the same for every backend: each backend's
// StrToInt, IntToStr, BidiIsolate, Length, Copy and TrimLeft hand their strings to these.
namespace core {

// The number of UTF-16 units in S.
int Length(std::u16string_view S);
// Count units of S from the Index-th (counted from 1); as many as there are.
std::u16string_view Copy(std::u16string_view S, int Index, int Count);
// S without its leading blanks and control characters.
std::u16string_view TrimLeft(std::u16string_view S);

// Signed 32-bit: leading blanks, an optional sign, then decimal digits or a hexadecimal number
// introduced by "$", "x" or "0x". Nothing for any other text.
std::optional<std::int32_t> ParseInt32(std::u16string_view Text);

// Decimal digits, a minus sign for negatives.
std::u16string DecimalText(std::int32_t Value);

// Text from the user, made safe to embed in a text of the program's own: when it holds anything
// that could reorder what surrounds it (right-to-left letters, directional marks or embeddings),
// it comes back inside a first-strong isolate, with any isolate it left open closed first (and
// any closer it holds without an opener given one), so it keeps its own direction and leaves the
// surrounding text's alone. Each paragraph of it is isolated on its own. Other text comes back
// as is.
std::u16string BidiIsolate(std::u16string_view Text);

// Text from the user as a view shows it, so that nothing of it is hidden and it keeps to its line:
// each character no view shows as itself (a control character other than a tab, a line or
// paragraph separator, half of a surrogate pair without its other half) becomes U+FFFD, the mark
// of a character that cannot be shown. The text itself is left as it is; only what shows it
// changes.
std::u16string Visible(std::u16string_view Text);

// The tooltip of a list entry or a cell cut at its edge: its text, read as plain text, in lines no
// wider than `MostWidth` as `Width` measures them (one line without a measure, for a viewer that
// wraps by itself), and no more than `MostLines` of them where that is above 0. Of a huge text,
// only its first kToolTipCharacters, never cut inside a character, or what fits in those lines,
// and a Note of how long the whole is; the Note is empty for a text shown whole.
constexpr std::size_t kToolTipCharacters = 1000;
struct ToolTip {
  std::vector<std::u16string> Lines;
  std::u16string Note;
};
ToolTip OverflowToolTip(std::u16string_view Text,
                        const std::function<int(std::u16string_view)>& Width = nullptr,
                        int MostWidth = 0, std::size_t MostLines = 0);

}  // namespace core
