#pragma once
// Borrowed working lists for engine passes that may run inside one another (a destroy hook that
// destroys, a build that builds). A borrow takes a cleared list from a stash kept per element type
// and gives it back, capacity and all, when the scope ends: a pass that runs every frame asks the
// heap for nothing once the battle is warm.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T> class Scratch {
public:
    // The list of largest capacity in the stash: a list swapped in for a queue's storage (the
    // end-of-frame destroys) then never gets less capacity than the queue had, whatever borrowed a
    // list since.
    Scratch() {
        auto& stash = Stash();
        if (stash.empty()) {
            // A new list starts with capacity reserved for a crowd, so that it is kept from its first borrow
            // on.
            // (T is often a pointer: the size of the element, not of what it points at, is meant.)
            list_.reserve(std::max<size_t>(16, 1024 / sizeof(T))); // NOLINT(bugprone-sizeof-expression)
            return;
        }
        size_t best = stash.size() - 1;
        for (size_t i = 0; i + 1 < stash.size(); ++i)
            if (stash[i].capacity() > stash[best].capacity()) best = i;
        list_ = std::move(stash[best]);
        if (best + 1 != stash.size()) stash[best] = std::move(stash.back());
        stash.pop_back();
    }
    ~Scratch() {
        list_.clear();
        if (list_.capacity() > 0) Stash().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    // Never freed, so a pass run from a static's destructor at exit still finds it.
    static std::vector<std::vector<T>>& Stash() {
        static auto* stash = [] {
            auto* lists = new std::vector<std::vector<T>>();
            lists->reserve(16); // passes nest a few deep at most
            return lists;
        }();
        return *stash;
    }
    std::vector<T> list_;
};

} // namespace engine
