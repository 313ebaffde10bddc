// The boundary at which handlers run: an error a handler raises stops at Dispatch and is reported
// through the hooks, however deep the handler ran, and the program goes on. Dispatch is compiled
// apart from this file, so under a toolchain that builds the core without exceptions the process
// ends here instead.
#include <string>
#include <vector>

#include "Check.h"
#include "Dispatch.h"
#include "SysUtils.h"

using suite::Check;

SUITE_CASE(HandlersErrorsStopAtDispatch) {
  std::vector<std::string> reported;
  int outermost = 0;
  InstallDispatchHooks(
      {[&](const std::exception& E) { reported.push_back(E.what()); }, [&] { ++outermost; }});
  Dispatch([] { StrToInt("x1y"); });
  Check(
      reported == std::vector<std::string>{"'x1y' is not a valid integer value"} && outermost == 1,
      "a handler's error is reported");
  int depthInside = 0;
  bool wentOn = false;
  Dispatch([&] {
    Dispatch([&] {
      depthInside = HandlerDepth();
      throw 7;  // not an exception of the library's
    });
    wentOn = true;
  });
  Check(depthInside == 2 && wentOn && HandlerDepth() == 0 && outermost == 2,
        "a nested handler's error stops at its own boundary");
  Check(reported.size() == 2 && reported[1] == "Unknown error", "an unknown error is reported");
  InstallDispatchHooks({});
}
