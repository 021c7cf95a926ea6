/*
 * Stores a callable of any fitting type behind two function pointers, one that calls it and one
 * that moves or destroys it. The constructor picks inline or heap storage and sets both pointers
 * to match, so later code needs no knowledge of the type. The object is move-only, and a move
 * leaves the source empty.
 */
#pragma once
// A callable kept inside the tween itself: completion callbacks and setters that capture a few
// pointers or numbers are stored inline, so starting a tween allocates nothing. Larger captures
// still work; they go to the heap.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::tween {

template <class Signature> class SmallFunction;

template <class R, class... Args> class SmallFunction<R(Args...)> {
public:
    // Room for six 8-byte pointers.
    static constexpr size_t kInlineBytes = 48;

    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // Excluding SmallFunction itself keeps a move from being taken as wrapping one function inside
    // another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (FitsInline<Fn>()) {
            new (buffer_) Fn(std::forward<F>(f));
            invoke_ = [](void* p, Args... a) -> R {
                return (*static_cast<Fn*>(p))(std::forward<Args>(a)...);
            };
            // With a dst the callable is moved there; in both cases the one in src is destroyed,
            // so src must not be used again.
            manage_ = [](void* dst, void* src) {
                if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
                static_cast<Fn*>(src)->~Fn();
            };
        } else {
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* p, Args... a) -> R {
                return (**static_cast<Fn**>(p))(std::forward<Args>(a)...);
            };
            // The heap version passes only the pointer on, so the callable itself stays where it
            // is; without a dst it is deleted.
            manage_ = [](void* dst, void* src) {
                Fn*& held = *static_cast<Fn**>(src);
                if (dst)
                    *static_cast<Fn**>(dst) = held;
                else
                    delete held;
                held = nullptr;
            };
        }
    }
    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            // The old callable must be destroyed first, since TakeFrom overwrites the buffer
            // without looking at it.
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    // Calling an empty function would jump through a null pointer, so test it with the bool
    // operator first.
    R operator()(Args... args) { return invoke_(buffer_, std::forward<Args>(args)...); }
    void Reset() {
        if (manage_) manage_(nullptr, buffer_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    template <class Fn> static constexpr bool FitsInline() {
        // Moves are noexcept, so a type whose move constructor may throw goes to the heap, where
        // moving copies just a pointer.
        return sizeof(Fn) <= kInlineBytes && alignof(Fn) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }
    // Expects this object to be empty. An empty source leaves it so; otherwise ownership passes
    // over and the source's pointers are cleared, so its destructor does nothing.
    void TakeFrom(SmallFunction& other) {
        if (!other.invoke_) return;
        other.manage_(buffer_, other.buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[kInlineBytes];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;
};

} // namespace engine::tween
