#pragma once
// A short list of plain values kept inside its owner, spilling to the engine's block pool only past
// N entries.
//
// For per-object bookkeeping that is nearly always short (a component's running routines): a new
// or recycled object can start using it without asking the heap for memory, and one that runs more
// at once (a sound player at a battle's loudest) takes a block others of its size gave back.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

// The spill's storage, from the engine's block pool.
void* SmallListAllocate(std::size_t bytes);
void SmallListFree(void* p, std::size_t bytes) noexcept;

template <class T, std::size_t N> class SmallList {
    static_assert(std::is_trivially_copyable_v<T>, "SmallList holds plain values");

public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() {
        if (data_ != inline_) SmallListFree(data_, sizeof(T) * capacity_);
    }

    // --- Reading ----------------------------------------------------------------------------------
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    // --- Changing ---------------------------------------------------------------------------------
    void push_back(T value) {
        if (size_ == capacity_) Grow();
        data_[size_++] = value;
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }

private:
    void Grow() {
        std::size_t capacity = capacity_ * 2;
        T* data = static_cast<T*>(SmallListAllocate(sizeof(T) * capacity));
        std::memcpy(data, data_, sizeof(T) * size_);
        if (data_ != inline_) SmallListFree(data_, sizeof(T) * capacity_);
        data_ = data;
        capacity_ = capacity;
    }

    T inline_[N];
    T* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

} // namespace engine
