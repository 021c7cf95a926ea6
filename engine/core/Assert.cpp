#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s (expected %s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
