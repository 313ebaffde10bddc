#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The errors the layer's rules raise, with their texts, the same for every backend. The rules name
// no backend's text nor its error classes: each backend raises them as its own (SysUtils.h's
// EStringListError, EConvertError and Exception) in its definition of Raise.
namespace core {

enum class ErrorKind {
  StringList,  // EStringListError
  Convert,     // EConvertError
  General,     // Exception
};
[[noreturn]] void Raise(ErrorKind Kind, const std::u16string& Message);

// "List index out of bounds (Index)"
std::u16string ListIndexError(int Index);
extern const char16_t kGridIndexError[];
extern const char16_t kFixedRowsError[];

// Text as a signed 32-bit integer (ParseInt32); any other text raises the conversion error, which
// quotes it isolated (BidiIsolate).
std::int32_t StrToInt(std::u16string_view Text);

}  // namespace core
