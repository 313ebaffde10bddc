#pragma once

#include <exception>
#include <functional>

// Runs a handler of the window: the one boundary at which an error the handler raised is reported
// instead of reaching the toolkit. It counts how deeply handlers are nested (the event model is
// told at the top of Forms.h).
void Dispatch(const std::function<void()>& Handler);

// How many handlers are running, one inside another; 0 outside any.
int HandlerDepth();

// What Dispatch leaves to the application object, which installs it, so that the controls need
// nothing above them: how an error is reported, and what follows once the outermost handler has
// returned. Until it is installed an error goes to standard error.
struct DispatchHooks {
  std::function<void(const std::exception&)> Report;
  std::function<void()> OutermostReturned;
};
void InstallDispatchHooks(DispatchHooks Hooks);
