/*
 * Collects the test cases and runs them: Case constructors fill one list before main starts, and
 * main runs each while Check counts the results.
 */
#include "Check.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace suite {
namespace {

struct Registered {
  const char* name;
  void (*run)();
};

// A static inside the function is built on first use, so cases in other source files can register
// whatever order their statics are initialised in.
std::vector<Registered>& Cases() {
  static std::vector<Registered> cases;
  return cases;
}

const char* current = "";
int passed = 0;
int failed = 0;

}  // namespace

void Check(bool Ok, const std::string& What) {
  if (Ok) {
    ++passed;
    return;
  }
  ++failed;
  std::printf("FAIL %s: %s\n", current, What.c_str());
}

Case::Case(const char* Name, void (*Run)()) {
  Cases().push_back({Name, Run});
}

}  // namespace suite

int main() {
  using namespace suite;
  for (const Registered& c : Cases()) {
    current = c.name;
    try {
      c.run();
    } catch (const std::exception& e) {
      // A standard exception ends only its own case and counts as one failed check.
      Check(false, std::string("raised ") + e.what());
    }
  }
  std::printf("%zu cases, %d checks passed, %d failed\n", Cases().size(), passed, failed);
  return failed == 0 ? 0 : 1;
}
