// The clock and the sleep of the web backend.
#include <cstdint>

#include "SysUtils.h"
#include "Web.h"

std::uint32_t GetTickCount() {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(mm_now()));
}

void Sleep(std::uint32_t Milliseconds) {
  // A browser's timers wait at least 4 ms once nested; giving up the processor once through a
  // message channel is the page's shortest sleep, and what a sleep of 1 ms is for: letting the
  // browser draw and take input.
  if (Milliseconds <= 1)
    mm_yield();
  else
    mm_sleep(static_cast<int>(Milliseconds));
}
