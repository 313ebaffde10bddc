#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

using String = QString;
using Word = std::uint16_t;

// The text as UTF-8.
std::string Utf8(const String& S);

// The core's text rules work on plain UTF-16: a text crosses to them and back unit for unit.
std::u16string_view CoreText(const String& S);
String FromCore(std::u16string_view S);

#include "SysUtilsShared.h"

// The text with every letter in upper case.
String UpperCase(const String& S);
