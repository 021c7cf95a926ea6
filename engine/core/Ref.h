#pragma once
// Handles to scene objects and components that read as gone once their target is destroyed.
//
// Every GameObject and Component owns one Life token; a Ref shares it. Destroying the target flips
// `alive`; the token itself lives until the last Ref lets go, so a stale Ref never dangles.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

// --- Liveness token -------------------------------------------------------------------------------
struct Life {
    uint32_t refs = 0;
    bool alive = true;

    static Life* Make(); // pooled; starts with one reference held by the owner
    void Acquire() { ++refs; }
    void Release();
};

// --- Ref<T> ---------------------------------------------------------------------------------------
// T is GameObject, Transform or a Component type; each offers `Life* LifeToken() const`.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {
        if (life_) life_->Acquire();
    }
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) {
        if (life_) life_->Acquire();
    }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            if (other.life_) other.life_->Acquire();
            Drop();
            ptr_ = other.ptr_;
            life_ = other.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            ptr_ = other.ptr_;
            life_ = other.life_;
            other.ptr_ = nullptr;
            other.life_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Drop();
        return *this;
    }
    ~Ref() { Drop(); }

    // The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        SKY_ASSERT(Get(), "following a destroyed or empty Ref");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    // Identity comparison, valid even after the target is gone: a destroyed object's memory may be
    // taken by a new one, and the two still differ by their tokens.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && life_ == o.life_; }
    bool operator==(const T* p) const { return ptr_ == p; }
    const T* Raw() const { return ptr_; }

private:
    template <class U> friend class Ref;

    void Reset(T* target) {
        Life* life = target ? target->LifeToken() : nullptr;
        if (life) life->Acquire();
        Drop();
        ptr_ = target;
        life_ = life;
    }
    void Drop() {
        if (life_) life_->Release();
        ptr_ = nullptr;
        life_ = nullptr;
    }

    T* ptr_ = nullptr;
    Life* life_ = nullptr;
};

} // namespace engine
