// libFuzzer target: every input, read as text, must convert exactly as the rules say.

#include <cstdio>
#include <cstdlib>

#include "StrToIntCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = DecodeFuzzInput(data, size);
  const QString problem = CheckStrToInt(text);
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "StrToInt(\"%s\") %s\n", text.toUtf8().constData(),
                 problem.toUtf8().constData());
    std::abort();
  }
  return 0;
}
