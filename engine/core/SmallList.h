#pragma once
// A short list of plain values kept inside its owner, spilling to the heap only past N entries.
//
// For per-object bookkeeping that is nearly always short (a component's running routines): a new
// or recycled object can start using it without asking the heap for memory.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T, std::size_t N> class SmallList {
    static_assert(std::is_trivially_copyable_v<T>, "SmallList holds plain values");

public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() {
        if (data_ != inline_) delete[] data_;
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
        T* data = new T[capacity];
        std::memcpy(data, data_, sizeof(T) * size_);
        if (data_ != inline_) delete[] data_;
        data_ = data;
        capacity_ = capacity;
    }

    T inline_[N];
    T* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

} // namespace engine
