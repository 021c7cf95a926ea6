#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Tokens are recycled through a free list that is never returned to the system, so a Ref kept in
// a static (a manager's `instance`) can safely outlive the world it pointed into.
std::vector<Life*>& FreeList() {
    static auto* list = new std::vector<Life*>();
    return *list;
}
} // namespace

Life* Life::Make() {
    auto& free = FreeList();
    Life* life;
    if (free.empty()) {
        // A battle keeps making objects that Refs outlive; take tokens from the heap a block at a
        // time, each block twice the last (up to 16 384), so that a rising battle seldom asks.
        static size_t blockSize = 256;
        static size_t made = 0;
        const size_t kBlock = blockSize;
        blockSize = std::min<size_t>(blockSize * 2, 16384);
        made += kBlock;
        Life* block = new Life[kBlock];
        free.reserve(made); // capacity for every token there is: releasing one never reaches the heap
        for (size_t i = kBlock; i-- > 1;) {
            block[i].alive = false;
            free.push_back(&block[i]);
        }
        life = &block[0];
    } else {
        life = free.back();
        free.pop_back();
    }
    life->refs = 1;
    life->alive = true;
    return life;
}

void Life::Release() {
    SKY_ASSERT(refs > 0, "a Ref let go of a token it did not hold");
    if (--refs == 0) {
        alive = false;
        FreeList().push_back(this);
    }
}

} // namespace engine
