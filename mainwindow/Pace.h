#pragma once

// The slider's range and where it starts, in milliseconds; a step waits half the position. The
// window, the command line and the web page's query take their limits from here, and the
// slider's accessibility clamps to the range the window gives it.
namespace pace {

constexpr int kFastest = 0;
constexpr int kSlowest = 3000;
constexpr int kDefault = 1500;

}  // namespace pace
