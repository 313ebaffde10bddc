#pragma once

// Holds the program's StrToInt against the rules for one text: the same value, or the same
// conversion error with the same message.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "IntegerOracle.h"
#include "SysUtils.h"

// Fuzz bytes as text: the first byte picks the encoding (even: UTF-8, odd: UTF-16 in the
// machine's byte order, so that lone surrogates and every code unit can turn up); the rest is the
// text.
inline QString DecodeFuzzInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return {};
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::size_t n = size - 1;
  if (data[0] % 2 == 0)
    return QString::fromUtf8(bytes, static_cast<qsizetype>(n));
  QString text(static_cast<qsizetype>(n / 2), Qt::Uninitialized);
  for (std::size_t i = 0; i < n / 2; ++i) {
    char16_t unit;
    std::memcpy(&unit, bytes + 2 * i, sizeof unit);
    text[static_cast<qsizetype>(i)] = QChar(unit);
  }
  return text;
}

// An empty text when StrToInt agrees with the rules, otherwise what differs.
inline QString CheckStrToInt(const QString& text) {
  const std::optional<std::int32_t> expected = oracle::ParseInt(text);
  try {
    const int got = StrToInt(text);
    if (!expected)
      return QStringLiteral("accepted as %1, but is not a valid integer").arg(got);
    if (got != *expected)
      return QStringLiteral("gave %1 instead of %2").arg(got).arg(*expected);
    const QString decimal = IntToStr(got);
    if (decimal != oracle::DecimalText(got))
      return QStringLiteral("IntToStr(%1) gave \"%2\"").arg(got).arg(decimal);
    if (StrToInt(decimal) != got)
      return QStringLiteral("%1 does not come back through IntToStr").arg(got);
  } catch (const EConvertError& e) {
    if (expected)
      return QStringLiteral("rejected, but is %1").arg(*expected);
    if (e.Message != oracle::ConversionError(text))
      return QStringLiteral("error message \"%1\"").arg(e.Message);
  } catch (const std::exception& e) {
    return QStringLiteral("raised an error of the wrong kind: %1").arg(QString::fromUtf8(e.what()));
  }
  return {};
}
