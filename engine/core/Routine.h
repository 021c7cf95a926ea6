#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//     Routine BunkerController::HitFlash() {
//         renderer->SetColor(Color::Red());
//         co_await Wait(0.1f);            // game seconds; held while the time scale is 0
//         renderer->SetColor(Color::White());
//         _tint.Clear();
//     }
//     _tint = StartRoutine(HitFlash());
//
// A routine runs at once up to its first wait, inside StartRoutine. Waits other than EndOfFrame
// never end in the frame they began. Routines are resumed once per frame after the per-frame
// updates (EndOfFrame waits after drawing), and end with their owner: when it is destroyed or its
// object leaves the active hierarchy. Coroutine frames come from a pool, so starting and running
// routines allocates nothing in steady state.

#include "engine/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
struct Clock;

// --- The coroutine type ---------------------------------------------------------------------------
class Routine {
public:
    enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // GameSeconds / RealSeconds: the moment the wait ends
        int64_t frame = 0; // the frame in which the wait began
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// --- Waits ----------------------------------------------------------------------------------------
struct Wait { // game seconds
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitRealtime { // real seconds, running while the game is paused
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil { // tested once per frame, from the next frame on
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// --- Handle ---------------------------------------------------------------------------------------
// A value naming one started routine. Set until cleared, like the game's handle fields: a routine
// that guards "at most one running" clears its own field when it ends. StartRoutine returns an empty
// handle for a routine that already ended inside the call.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return slot_ != kNone; } // set (not cleared)
    bool Running() const;                                     // still running
    void Clear() { slot_ = kNone; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Scheduler;
    static constexpr uint32_t kNone = ~0u;
    RoutineHandle(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    uint32_t slot_ = kNone;
    uint32_t gen_ = 0;
};

// --- Scheduler (owned by the world) ---------------------------------------------------------------
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine, const Clock& clock);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component* owner);
    bool Running(RoutineHandle handle) const;
    size_t Count() const { return live_; }

    void ResumeFrame(const Clock& clock);      // next-frame, timed and condition waits
    void ResumeEndOfFrame(const Clock& clock); // end-of-frame waits
    void Clear();

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        // The routine's wait, copied from its frame whenever it yields: the frame loop tells ready
        // routines from waiting ones without touching the coroutine frames, spread over the heap.
        double until = 0;
        int64_t frame = 0;
        uint32_t gen = 0;
        Routine::WaitKind wait = Routine::WaitKind::None;
        bool active = false;
        bool stopRequested = false;
        bool running = false;
    };
    struct Entry {
        uint32_t slot;
        uint32_t gen;
    };
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void Compact();
    bool Ready(const Slot& s, const Clock& clock, bool endOfFrame) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Entry> order_; // start order; stale entries are skipped and compacted away
    size_t live_ = 0;
    size_t stale_ = 0;
    int iterating_ = 0;
};

} // namespace engine
