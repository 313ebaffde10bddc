#include "Errors.h"

#include <optional>

#include "Text.h"

namespace core {

const char16_t kGridIndexError[] = u"Grid index out of range";
const char16_t kFixedRowsError[] = u"Fixed row count must be less than row count";

std::u16string ListIndexError(int Index) {
  return u"List index out of bounds (" + DecimalText(Index) + u")";
}

std::int32_t StrToInt(std::u16string_view Text) {
  if (const std::optional<std::int32_t> value = ParseInt32(Text))
    return *value;
  Raise(ErrorKind::Convert, u"'" + BidiIsolate(Text) + u"' is not a valid integer value");
}

}  // namespace core
