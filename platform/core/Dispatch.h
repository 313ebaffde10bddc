#pragma once

#include <exception>
#include <functional>

// Runs a handler of the window: the one boundary at which an error the handler raised is reported
// instead of reaching the toolkit. It counts how deeply handlers are nested (the event model is
// told in docs/layer.md).
void Dispatch(const std::function<void()>& Handler);

// How many handlers are running, one inside another; 0 outside any.
int HandlerDepth();

// The most handlers that may run one inside another. An action that would start a handler deeper
// is refused, so that no run of handlers waiting inside one another can use up the stack, however
// fast the actions come. The program itself nests a handful.
constexpr int kDeepestHandlers = 32;

// Whether an action may start a handler now, by that rule. Every backend asks it for the actions
// that come from the user: a click, however it is made, and a close of the window.
bool HandlerMayStart();
// The same for a timer's tick, one short of it: a handler that waits for the user to release it
// (the pause) leaves room for the handler that does.
bool TickMayStart();

// What Dispatch leaves to the application object, which installs it, so that the controls need
// nothing above them: how an error is reported, and what follows once the outermost handler has
// returned. Until it is installed an error goes to standard error.
struct DispatchHooks {
  std::function<void(const std::exception&)> Report;
  std::function<void()> OutermostReturned;
};
void InstallDispatchHooks(DispatchHooks Hooks);
