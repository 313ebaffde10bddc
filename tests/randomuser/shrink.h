#pragma once

// Finding a short run that still fails: delta debugging over the recorded actions.

#include <QString>

#include <cstdint>
#include <vector>

#include "actions.h"

namespace randomuser {

// The shortest run found of `actions` that, replayed from a fresh window with the same seed,
// still fails the check `key`; `replays` counts the runs it played.
std::vector<Action> Shrink(std::uint64_t seed, std::vector<Action> actions, const QString& key,
                           const Corpus& corpus, int* replays);

}  // namespace randomuser
