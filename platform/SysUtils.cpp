#include "SysUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}

}  // namespace

int StrToInt(const String& S) {
  const auto fail = [&S]() {
    return EConvertError("'" + BidiIsolate(S) + "' is not a valid integer value");
  };
  const qsizetype n = S.size();
  qsizetype i = 0;
  while (i < n && S[i] == u' ')
    ++i;

  bool negative = false;
  if (i < n && (S[i] == u'+' || S[i] == u'-')) {
    negative = S[i] == u'-';
    ++i;
  }

  int base = 10;
  if (i < n && S[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < n && (S[i] == u'x' || S[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }

  if (i == n)
    throw fail();
  // The magnitude may reach 2^31 for the negative limit; anything past it is out of range.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit = HexDigit(S[i]);
    if (digit < 0 || digit >= base)
      throw fail();
    magnitude = magnitude * base + digit;
    if (magnitude > limit)
      throw fail();
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

String UpperCase(const String& S) {
  return S.toUpper();
}

String IntToStr(int Value) {
  return String::number(Value);
}

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

// One paragraph of BidiIsolate: isolates end with their paragraph, so each is wrapped on its own.
String IsolateParagraph(QStringView Text) {
  bool reorders = false;
  int open = 0;   // isolates the text opens and leaves open
  int stray = 0;  // closers the text has nothing to close with: they would close ours early
  for (qsizetype i = 0; i < Text.size(); ++i) {
    char32_t c = Text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(Text[i], Text[i + 1]);
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirPDF:
        reorders = true;
        break;
      case QChar::DirRLI:
      case QChar::DirLRI:
      case QChar::DirFSI:
        reorders = true;
        ++open;
        break;
      case QChar::DirPDI:
        reorders = true;
        if (open > 0)
          --open;
        else
          ++stray;
        break;
      default:
        break;
    }
  }
  if (!reorders)
    return Text.toString();
  // Each stray closer gets an isolate of its own to close; a closing isolate also ends every
  // embedding opened inside it.
  return String(1 + stray, QChar(kFirstStrongIsolate)) + Text.toString() +
         String(open + 1, QChar(kPopDirectionalIsolate));
}

}  // namespace

String BidiIsolate(const String& Text) {
  String out;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= Text.size(); ++i) {
    if (i < Text.size() && Text[i].direction() != QChar::DirB)
      continue;
    out += IsolateParagraph(QStringView(Text).mid(start, i - start));
    if (i < Text.size())
      out += Text[i];
    start = i + 1;
  }
  return out;
}

std::uint32_t GetTickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

void Sleep(std::uint32_t Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
