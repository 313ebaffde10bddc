#pragma once

// The suite's one helper, the same under every toolchain: each file adds its cases with
// SUITE_CASE, and the program runs them all and fails if any check failed.

#include <string>

namespace suite {

void Check(bool Ok, const std::string& What);

struct Case {
  Case(const char* Name, void (*Run)());
};

// What an error of type E raised by F says (its what()), or "(nothing raised)".
template <class E, class F>
std::string Raised(F f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "(nothing raised)";
}

}  // namespace suite

#define SUITE_CASE(Name)                                \
  static void Name();                                   \
  static const suite::Case Name##Case_(#Name, &(Name)); \
  static void Name()
