#pragma once
// Lists taken from destroyed objects (their component lists, their child lists), kept with their
// capacity and handed to new objects whose lists are about to grow, so that building a bomb or a
// blast from a template reuses the lists of the ones that went before.

#include <bit>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SpareLists {
public:
    // Takes `list`'s memory (the list is left empty), unless enough are kept already.
    void Keep(std::vector<T>& list) {
        list.clear();
        if (list.capacity() == 0) return;
        auto& bucket = buckets_[BucketOf(list.capacity())];
        if (bucket.size() < kPerBucket) bucket.push_back(std::move(list));
    }

    // Before `list` grows past its capacity: moves it into a kept list with room for one more.
    void Grow(std::vector<T>& list) {
        if (list.size() == list.capacity()) TakeRoom(list, list.size() + 1);
    }

    // Gives `list` room for `n` entries, from a kept list if one is big enough, else from the heap.
    void Reserve(std::vector<T>& list, size_t n) {
        if (list.capacity() >= n || TakeRoom(list, n)) return;
        list.reserve(n);
    }

private:
    bool TakeRoom(std::vector<T>& list, size_t n) {
        for (size_t b = BucketOf(n); b < kBuckets; ++b) {
            auto& bucket = buckets_[b];
            if (bucket.empty() || bucket.back().capacity() < n) continue;
            std::vector<T> spare = std::move(bucket.back());
            bucket.pop_back();
            spare.assign(list.begin(), list.end());
            list.swap(spare);
            Keep(spare);
            return true;
        }
        return false;
    }

    static constexpr size_t kBuckets = 8;  // capacities 1, 2-3, 4-7, ... 128 and more
    static constexpr size_t kPerBucket = 512;
    static size_t BucketOf(size_t capacity) {
        size_t b = static_cast<size_t>(std::bit_width(capacity)) - 1;
        return b < kBuckets ? b : kBuckets - 1;
    }
    std::vector<std::vector<T>> buckets_[kBuckets];
};

}  // namespace engine
