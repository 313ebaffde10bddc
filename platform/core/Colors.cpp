#include "Colors.h"

#include <cmath>

namespace core {

namespace {

// As the web's accessibility guidelines weigh colours: 0 for black, 1 for white.
double RelativeLuminance(std::uint32_t Rgb) {
  const auto linear = [](std::uint32_t Byte) {
    const double v = (Byte & 0xFF) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Rgb >> 16) + 0.7152 * linear(Rgb >> 8) + 0.0722 * linear(Rgb);
}

}  // namespace

bool BlackTextOn(std::uint32_t Rgb) {
  // Above this luminance black text has more contrast than white: (L + 0.05)^2 = 0.05 * 1.05.
  static const double kBlackOrWhite = std::sqrt(0.05 * 1.05) - 0.05;
  return RelativeLuminance(Rgb) > kBlackOrWhite;
}

}  // namespace core
