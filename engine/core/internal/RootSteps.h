#pragma once
// A count for tests of the world's own bookkeeping: how many root entries the world has looked
// past while unlisting roots, since the program started. A teardown that walks the list for every
// object shows here as a count that grows with the square of the objects.
#include <cstdint>

namespace engine::internal {
uint64_t RootSteps();
} // namespace engine::internal
