#include "Models.h"

#include "Dispatch.h"

namespace core {

bool TickGate::Tick(const std::function<void()>& Handler) {
  if (running_ || !Handler || !TickMayStart())
    return false;
  running_ = true;
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  Handler();
  return true;
}

}  // namespace core
