#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace {
// Tokens are recycled through a free list that is never returned to the system, so a Ref kept in
// a static (a manager's `instance`) can safely outlive the world it pointed into.
std::vector<Life*>& FreeList() {
    static auto* list = new std::vector<Life*>();
    return *list;
}
}  // namespace

Life* Life::Make() {
    auto& free = FreeList();
    Life* life;
    if (free.empty()) {
        // A battle keeps making objects that Refs outlive; take tokens from the heap a block at a time.
        constexpr size_t kBlock = 256;
        Life* block = new Life[kBlock];
        free.reserve(free.size() + kBlock);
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
    assert(refs > 0);
    if (--refs == 0) {
        alive = false;
        FreeList().push_back(this);
    }
}

}  // namespace engine
