#include "Dispatch.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

int depth = 0;
DispatchHooks hooks;

void Report(const std::exception& E) {
  if (hooks.Report)
    hooks.Report(E);
  else
    std::fprintf(stderr, "%s\n", E.what());
}

}  // namespace

void Dispatch(const std::function<void()>& Handler) {
  ++depth;
  try {
    Handler();
  } catch (const std::exception& E) {
    Report(E);
  } catch (...) {
    Report(std::runtime_error("Unknown error"));
  }
  // Reached after a reported error too; the count is already 0 inside the hook, so a Dispatch made
  // there is outermost again.
  if (--depth == 0 && hooks.OutermostReturned)
    hooks.OutermostReturned();
}

int HandlerDepth() {
  return depth;
}

bool HandlerMayStart() {
  return depth < kDeepestHandlers;
}

bool TickMayStart() {
  return depth < kDeepestHandlers - 1;
}

void InstallDispatchHooks(DispatchHooks Hooks) {
  hooks = std::move(Hooks);
}
