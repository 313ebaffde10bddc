#pragma once

#include <cstdint>

// Plain colours are 0xRRGGBB. A system colour stands for a role of the scheme the window follows
// (the desktop's or the browser's, light or dark), looked up by each backend when it paints.
enum TColor : std::uint32_t {
  clRed = 0xFF0000,
  clSystemColor = 0x80000000,
  clWindowText = clSystemColor | 1,  // text on the window
  clWindow = clSystemColor | 2,      // a field's face
  clBtnFace = clSystemColor | 3,     // the window's and a button's face
};

namespace core {

constexpr bool IsSystemColor(TColor Color) {
  return (Color & clSystemColor) != 0;
}

// A plain colour keeps its text black or white, whichever stands out more, whatever the scheme's
// text colour: a light scheme's text on the red line would be hard to read. True for black on
// `Rgb` (0xRRGGBB).
bool BlackTextOn(std::uint32_t Rgb);

}  // namespace core
