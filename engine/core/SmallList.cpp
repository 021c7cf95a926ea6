#include "engine/core/SmallList.h"

#include "engine/core/internal/ObjectPool.h"

namespace engine {

void* SmallListAllocate(std::size_t bytes) {
    return pool::Allocate(bytes);
}

void SmallListFree(void* p, std::size_t bytes) noexcept {
    pool::Free(p, bytes);
}

} // namespace engine
