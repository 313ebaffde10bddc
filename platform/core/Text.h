#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The program's own text rules on plain UTF-16, the same for every backend: each backend's
// StrToInt, IntToStr and BidiIsolate hand their strings to these.
namespace core {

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

}  // namespace core
