#pragma once

// What a list entry is worth as a whole number, worked out on its own and kept apart from the
// program's conversion, so that the tests can hold the two against each other: blanks first, then
// an optional sign, then decimal digits or hexadecimal digits behind "$", "x" or "0x"; the value
// has to fit a signed 32-bit integer. Anything else is a conversion error.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace oracle {

inline int DigitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9')
    v = c - u'0';
  else if (c >= u'a' && c <= u'f')
    v = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    v = c - u'A' + 10;
  return v < base ? v : -1;
}

// The value of a run of digits, or nothing if it is empty, holds a character that is not a digit
// of the base, or is greater than `limit`. The digits are compared as text once their leading
// zeros are gone, so that no arithmetic can overflow on the way.
inline std::optional<std::uint32_t> Magnitude(const std::u16string& digits, int base,
                                              std::uint32_t limit) {
  if (digits.empty())
    return std::nullopt;
  for (char16_t c : digits)
    if (DigitValue(c, base) < 0)
      return std::nullopt;
  const std::size_t first = digits.find_first_not_of(u'0');
  if (first == std::u16string::npos)
    return 0u;
  const std::u16string significant = digits.substr(first);
  const std::size_t maxDigits = base == 10 ? 10 : 8;  // 2^31 has 10 decimal or 8 hex digits
  if (significant.size() > maxDigits)
    return std::nullopt;
  std::uint64_t value = 0;
  for (char16_t c : significant)
    value =
        value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(c, base));
  if (value > limit)
    return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

inline std::optional<std::int32_t> ParseInt(const QString& text) {
  const std::u16string s = text.toStdU16String();
  std::size_t i = s.find_first_not_of(u' ');
  if (i == std::u16string::npos)
    return std::nullopt;
  bool negative = false;
  if (s[i] == u'+' || s[i] == u'-') {
    negative = s[i] == u'-';
    ++i;
  }
  std::u16string rest = s.substr(i);
  int base = 10;
  // The prefix letter, like the hexadecimal digits, may be written in either case.
  for (const char16_t* prefix : {u"$", u"0x", u"0X", u"x", u"X"}) {
    const std::u16string p(prefix);
    if (rest.compare(0, p.size(), p) == 0) {
      base = 16;
      rest.erase(0, p.size());
      break;
    }
  }
  const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  const std::optional<std::uint32_t> magnitude = Magnitude(rest, base, limit);
  if (!magnitude)
    return std::nullopt;
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(value);
}

// User text inside the program's own: a paragraph that holds anything of right-to-left or
// explicit direction goes between U+2068 and U+2069, with an opener in front for every closer it
// holds unopened and a closer behind for every isolate it leaves open. Other text is unchanged.
inline QString Isolated(const QString& text) {
  QStringList paragraphs;
  QList<QChar> separators;
  QString current;
  for (QChar c : text) {
    if (c.direction() == QChar::DirB) {
      paragraphs << current;
      separators << c;
      current.clear();
    } else {
      current += c;
    }
  }
  paragraphs << current;
  QString out;
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    const QString& para = paragraphs[p];
    const QList<uint> points = para.toUcs4();
    int depth = 0;
    int unopened = 0;
    bool directional = false;
    for (uint cp : points) {
      const QChar::Direction d = QChar::direction(char32_t(cp));
      if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI)
        ++depth;
      else if (d == QChar::DirPDI)
        depth > 0 ? void(--depth) : void(++unopened);
      directional = directional || d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN ||
                    (d >= QChar::DirLRE && d <= QChar::DirPDF) ||
                    (d >= QChar::DirLRI && d <= QChar::DirPDI);
    }
    out += directional
               ? QString(unopened + 1, QChar(0x2068)) + para + QString(depth + 1, QChar(0x2069))
               : para;
    if (p < separators.size())
      out += separators[p];
  }
  return out;
}

inline QString ConversionError(const QString& text) {
  return QStringLiteral("'") + Isolated(text) + QStringLiteral("' is not a valid integer value");
}

// Decimal digits with a minus sign for negatives, from the standard library.
inline QString DecimalText(std::int32_t value) {
  return QString::fromStdString(std::to_string(value));
}

}  // namespace oracle
