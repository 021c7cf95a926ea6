#pragma once
// Borrowed working lists for engine passes that may run inside one another (a destroy hook that
// destroys, a build that builds). A borrow takes a cleared list from a stash kept per element type
// and gives it back, capacity and all, when the scope ends: a pass that runs every frame asks the
// heap for nothing once the battle is warm.

#include <vector>

namespace engine {

template <class T>
class Scratch {
public:
    Scratch() {
        auto& stash = Stash();
        if (!stash.empty()) {
            list_ = std::move(stash.back());
            stash.pop_back();
        }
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
        static auto* stash = new std::vector<std::vector<T>>();
        return *stash;
    }
    std::vector<T> list_;
};

}  // namespace engine
