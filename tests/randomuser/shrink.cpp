/*
 * Shortens a failing run by cutting out one chunk at a time and replaying what is left. A cut that
 * still fails the same check becomes the new run; when no cut of a pass does, the chunks get
 * smaller.
 */
#include "shrink.h"

#include <QDeadlineTimer>

#include <algorithm>

#include "session.h"

namespace randomuser {

std::vector<Action> Shrink(std::uint64_t seed, std::vector<Action> actions, const QString& key,
                           const Corpus& corpus, int* replays) {
  // Two minutes in all, however many seeds fail, so that the report comes before any time limit.
  static const QDeadlineTimer deadline(120000);
  const auto fails = [&](const std::vector<Action>& candidate) {
    ++*replays;
    Session s(seed, candidate, corpus);
    s.Run();
    return s.failure && s.failure->key == key;
  };
  const auto exhausted = [&] { return *replays >= 300 || deadline.hasExpired(); };
  size_t parts = 2;
  while (actions.size() >= 2 && !exhausted()) {
    // Rounded up: 10 actions in 4 parts make chunks of 3, 3, 3 and 1.
    const size_t chunk = (actions.size() + parts - 1) / parts;
    bool reduced = false;
    for (size_t start = 0; start < actions.size() && !exhausted(); start += chunk) {
      std::vector<Action> rest(actions.begin(), actions.begin() + long(start));
      rest.insert(rest.end(), actions.begin() + long(std::min(start + chunk, actions.size())),
                  actions.end());
      if (fails(rest)) {
        actions = std::move(rest);
        // One chunk is gone, so the chunk size stays about the same.
        parts = std::max<size_t>(parts - 1, 2);
        reduced = true;
        break;
      }
    }
    // Once each chunk is a single action, no finer cut is left.
    if (!reduced) {
      if (parts >= actions.size())
        break;
      parts = std::min(parts * 2, actions.size());
    }
  }
  return actions;
}

}  // namespace randomuser
