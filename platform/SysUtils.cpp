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
  const auto fail = [&S]() { return EConvertError("'" + S + "' is not a valid integer value"); };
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

String IntToStr(int Value) {
  return String::number(Value);
}

String BidiIsolate(const String& Text) {
  bool reorders = false;
  int openIsolates = 0;
  for (const QChar c : Text) {
    switch (c.direction()) {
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
        ++openIsolates;
        break;
      case QChar::DirPDI:
        reorders = true;
        openIsolates = std::max(openIsolates - 1, 0);
        break;
      default:
        break;
    }
  }
  if (!reorders)
    return Text;
  // A closing isolate also ends every embedding opened inside it.
  return QChar(0x2068) + Text + String(openIsolates, QChar(0x2069)) + QChar(0x2069);
}

std::uint32_t GetTickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

void Sleep(std::uint32_t Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
