#include "Text.h"

#include <algorithm>

#include "BidiKind.h"

namespace core {

namespace {

int HexDigit(char16_t u) {
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}

bool IsHighSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

// One paragraph of BidiIsolate: isolates end with their paragraph, so each is wrapped on its own.
void IsolateParagraph(std::u16string_view Text, std::u16string& Out) {
  bool reorders = false;
  int open = 0;   // isolates the text opens and leaves open
  int stray = 0;  // closers the text has nothing to close with: they would close ours early
  for (std::size_t i = 0; i < Text.size(); ++i) {
    char32_t c = Text[i];
    if (IsHighSurrogate(c) && i + 1 < Text.size() && IsLowSurrogate(Text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
      ++i;
    }
    switch (BidiKindOf(c)) {
      case BidiKind::Reorders:
        reorders = true;
        break;
      case BidiKind::Opens:
        reorders = true;
        ++open;
        break;
      case BidiKind::Closes:
        reorders = true;
        if (open > 0)
          --open;
        else
          ++stray;
        break;
      case BidiKind::Neutral:
      case BidiKind::Paragraph:
        break;
    }
  }
  if (!reorders) {
    Out += Text;
    return;
  }
  // Each stray closer gets an isolate of its own to close; a closing isolate also ends every
  // embedding opened inside it.
  Out.append(std::size_t(1 + stray), kFirstStrongIsolate);
  Out += Text;
  Out.append(std::size_t(open + 1), kPopDirectionalIsolate);
}

}  // namespace

int Length(std::u16string_view S) {
  return static_cast<int>(S.size());
}

std::u16string_view Copy(std::u16string_view S, int Index, int Count) {
  if (Count <= 0 || Index > Length(S))
    return {};
  const int from = std::max(Index, 1) - 1;
  return S.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(Count));
}

std::u16string_view TrimLeft(std::u16string_view S) {
  std::size_t i = 0;
  while (i < S.size() && S[i] <= u' ')
    ++i;
  return S.substr(i);
}

std::optional<std::int32_t> ParseInt32(std::u16string_view S) {
  const std::size_t n = S.size();
  std::size_t i = 0;
  while (i < n && S[i] == u' ')
    ++i;

  bool negative = false;
  if (i < n && (S[i] == u'+' || S[i] == u'-')) {
    negative = S[i] == u'-';
    ++i;
  }

  int base = 10;
  if (i < n && (S[i] == u'$' || S[i] == u'x' || S[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }

  if (i == n)
    return std::nullopt;
  // The magnitude may reach 2^31 for the negative limit; anything past it is out of range.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit = HexDigit(S[i]);
    if (digit < 0 || digit >= base)
      return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit)
      return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::u16string DecimalText(std::int32_t Value) {
  // From the last digit back; the magnitude of the lowest value does not fit in 32 bits.
  std::int64_t magnitude = Value < 0 ? -std::int64_t{Value} : std::int64_t{Value};
  std::u16string digits;
  do {
    digits.insert(digits.begin(), char16_t(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  if (Value < 0)
    digits.insert(digits.begin(), u'-');
  return digits;
}

std::u16string BidiIsolate(std::u16string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i <= Text.size(); ++i) {
    if (i < Text.size() && BidiKindOf(Text[i]) != BidiKind::Paragraph)
      continue;
    IsolateParagraph(Text.substr(start, i - start), out);
    if (i < Text.size())
      out += Text[i];
    start = i + 1;
  }
  return out;
}

std::u16string Visible(std::u16string_view Text) {
  std::u16string out(Text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char16_t c = out[i];
    if (IsHighSurrogate(c) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
      ++i;
      continue;
    }
    if ((c < u' ' && c != u'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
        IsHighSurrogate(c) || IsLowSurrogate(c))
      out[i] = u'\uFFFD';
  }
  return out;
}

ToolTip OverflowToolTip(std::u16string_view Text,
                        const std::function<int(std::u16string_view)>& Width, int MostWidth,
                        std::size_t MostLines) {
  // Measuring and laying out a huge text would stall the program for seconds, and no one reads
  // a tooltip that long: it shows the beginning and says how long the whole is.
  std::size_t end = std::min(Text.size(), kToolTipCharacters);
  if (end < Text.size() && IsLowSurrogate(Text[end]))
    --end;  // not between the halves of a character
  const std::u16string shown = Visible(Text.substr(0, end));
  ToolTip tip;
  std::u16string line;
  // Wide characters or tabs put only a few on a line: the lines end where the tip would grow taller
  // than the room it is given.
  bool cut = end < Text.size();
  for (std::size_t i = 0; i < end;) {
    const std::size_t n = IsHighSurrogate(shown[i]) && i + 1 < end ? 2 : 1;
    const std::u16string_view piece = std::u16string_view(shown).substr(i, n);
    if (Width && !line.empty() && Width(line + std::u16string(piece)) > MostWidth) {
      if (MostLines > 0 && tip.Lines.size() + 1 >= MostLines) {
        cut = true;
        break;
      }
      tip.Lines.push_back(line);
      line.clear();
    }
    line += piece;
    i += n;
  }
  tip.Lines.push_back(std::move(line));
  if (cut)
    tip.Note = u"[\u2026] (" + DecimalText(static_cast<std::int32_t>(Text.size())) +
               u" characters in all)";
  return tip;
}

}  // namespace core
