#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/internal/ObjectPool.h"
#include "engine/core/internal/Scratch.h"

namespace engine {

// --- Frames --------------------------------------------------------------------------------------
// Coroutine frames come from the object pool, so a routine started in steady play reuses the
// memory of one that ended.
void* Routine::promise_type::operator new(std::size_t size) {
    return pool::Allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    pool::Free(p, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
    log::Error("a timed routine threw an exception");
    std::terminate();
}

// --- Waits ----------------------------------------------------------------------------------------
void Wait::await_suspend(Routine::Handle h) const noexcept {
    const Clock& c = World::Current().clock();
    auto& p = h.promise();
    p.wait = Routine::WaitKind::GameSeconds;
    // With game time at 10.0, Wait(0.1f) stores about 10.1. The end is a moment and not a
    // countdown, so nothing needs updating while the routine waits.
    p.until = c.time + seconds;
    p.frame = c.frameCount;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    const Clock& c = World::Current().clock();
    auto& p = h.promise();
    p.wait = Routine::WaitKind::RealSeconds;
    p.until = c.unscaledTime + seconds;
    p.frame = c.frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.frame = World::Current().clock().frameCount;
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::EndOfFrame;
    p.frame = World::Current().clock().frameCount;
}

// Not const like the other waits, because the condition is moved into the promise. It stays there
// when Resume copies the other fields to the slot, so Ready has to reach into the frame to test
// it.
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.frame = World::Current().clock().frameCount;
    p.condition = std::move(condition);
}

bool RoutineHandle::Running() const {
    return slot_ != kNone && World::HasCurrent() && World::Current().scheduler().Running(*this);
}

// --- Scheduler ------------------------------------------------------------------------------------
Scheduler::~Scheduler() {
    Clear();
}

// Takes ownership of the frame: after Release the Routine argument no longer destroys it, and
// Finish must.
RoutineHandle Scheduler::Start(Component* owner, Routine routine, const Clock& clock) {
    Routine::Handle h = routine.Release();
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // Capacity for a level's routines, then doubled at each new peak, in every list of slots.
        if (slots_.size() == slots_.capacity()) {
            // The first routine reserves 1024 slots; the 1025th simultaneous one raises that to
            // 2048.
            const size_t capacity = std::max<size_t>(1024, 2 * slots_.size());
            slots_.reserve(capacity);
            // A slot is in free_ at most once, so with room for all slots Finish can push to it
            // without allocating.
            free_.reserve(capacity);
            order_.reserve(capacity);
        }
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = owner;
    // A new generation makes handles and order_ entries left from the slot's previous routine stop
    // matching.
    s.gen += 1;
    s.active = true;
    s.stopRequested = false;
    s.running = false;
    // Copied out because the Resume below may start other routines, which can grow slots_ and
    // leave s dangling.
    uint32_t gen = s.gen;
    order_.push_back({slot, gen});
    // Must be listed before the first Resume: a routine that ends within it is taken off this list
    // by Finish.
    owner->routineSlots_.push_back(slot);
    ++live_;
    (void)clock;
    Resume(slot); // runs at once up to its first wait
    // A routine that ended within the call hands back an empty handle: a guard field assigned from it
    // (`_tint = StartRoutine(...)`) would otherwise stay set after the routine already cleared it.
    if (!Running(RoutineHandle(slot, gen))) return {};
    return RoutineHandle(slot, gen);
}

// An empty handle fails the range test, since its slot number is the largest uint32_t. A routine
// asked to stop counts as ended even while its body is still executing.
bool Scheduler::Running(RoutineHandle handle) const {
    if (handle.slot_ >= slots_.size()) return false;
    const Slot& s = slots_[handle.slot_];
    return s.active && s.gen == handle.gen_ && !s.stopRequested;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!Running(handle)) return;
    Slot& s = slots_[handle.slot_];
    // A routine that stops itself, directly or through something it calls, is still on the call
    // stack, and its frame can't be destroyed until it suspends.
    if (s.running)
        s.stopRequested = true; // finished once it yields
    else
        Finish(handle.slot_);
}

void Scheduler::StopAllOf(Component* owner) {
    if (owner->routineSlots_.empty()) return;
    // Copy: finishing a routine edits the owner's list. The copy is a borrowed list, kept from call
    // to call and from world to world, so hiding pooled objects allocates nothing; a call made while
    // finishing borrows another.
    Scratch<uint32_t> slotsOfOwner;
    slotsOfOwner->assign(owner->routineSlots_.begin(), owner->routineSlots_.end());
    for (uint32_t slot : *slotsOfOwner) {
        Slot& s = slots_[slot];
        if (!s.active || s.owner != owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Finish(slot);
    }
}

void Scheduler::Resume(uint32_t slot) {
    Slot& s = slots_[slot];
    s.running = true;
    Routine::Handle h = s.handle;
    // Returns at the next co_await or at the end of the body. The code run in between may call
    // back into the scheduler.
    h.resume();
    Slot& after = slots_[slot]; // slots_ may have grown
    after.running = false;
    // The coroutine suspends at its end instead of freeing itself, so a finished frame remains
    // until Finish destroys it.
    if (h.done() || after.stopRequested) {
        Finish(slot);
        return;
    }
    const auto& p = h.promise();
    after.wait = p.wait;
    after.until = p.until;
    after.frame = p.frame;
}

// The single place where a slot is released. Calling it on a free slot does nothing, which keeps
// the slot from entering free_ twice.
void Scheduler::Finish(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.active) return;
    s.active = false;
    s.stopRequested = false;
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    Component* owner = s.owner;
    s.owner = nullptr;
    auto& list = owner->routineSlots_;
    if (auto it = std::find(list.begin(), list.end(), slot); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    free_.push_back(slot);
    --live_;
    // The routine's order_ entry is left in place, because a pass may be walking the list; Compact
    // removes it later.
    ++stale_;
    // Destroyed last: destructors of the coroutine's locals may call the scheduler again, and by
    // now the slot, the owner's list and the counts are all settled.
    h.destroy();
}

bool Scheduler::Ready(const Slot& s, const Clock& clock, bool endOfFrame) const {
    if (endOfFrame) return s.wait == Routine::WaitKind::EndOfFrame;
    if (s.frame >= clock.frameCount) return false; // never in the frame the wait began
    switch (s.wait) {
    case Routine::WaitKind::NextFrame:
        return true;
    case Routine::WaitKind::GameSeconds:
        // The small tolerance keeps rounding from costing a frame: 0.1f is slightly more than 0.1
        // as a double, so a clock reading 10.1 would otherwise just miss a wait begun at 10.0.
        return clock.time + 1e-6 >= s.until;
    case Routine::WaitKind::RealSeconds:
        return clock.unscaledTime + 1e-6 >= s.until;
    case Routine::WaitKind::Until: {
        const auto& p = s.handle.promise();
        return p.condition && p.condition();
    }
    case Routine::WaitKind::EndOfFrame:
        return false;
    case Routine::WaitKind::None:
        return true;
    }
    return false;
}

void Scheduler::ResumeFrame(const Clock& clock) {
    ++iterating_;
    // The length is fixed at the start, so routines started during the pass are not visited in it.
    // Entries are read by index because order_ may reallocate meanwhile.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        Entry e = order_[i];
        Slot& s = slots_[e.slot];
        if (!s.active || s.gen != e.gen || s.running) continue;
        if (Ready(s, clock, false)) {
            // Cleared before resuming, since the body may reach another WaitUntil and store a new
            // condition that must survive.
            s.handle.promise().condition = nullptr;
            Resume(e.slot);
        }
    }
    --iterating_;
    Compact();
}

void Scheduler::ResumeEndOfFrame(const Clock& clock) {
    ++iterating_;
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        Entry e = order_[i];
        Slot& s = slots_[e.slot];
        if (!s.active || s.gen != e.gen || s.running) continue;
        // There is no frame check for this kind of wait, but one entry is visited once per pass,
        // so a routine looping on EndOfFrame advances one step each time.
        if (Ready(s, clock, true)) Resume(e.slot);
    }
    --iterating_;
    Compact();
}

void Scheduler::Compact() {
    // Erasing would shift entries under a pass still in progress, so a nested pass leaves the work
    // to the outermost one.
    if (iterating_ > 0 || stale_ == 0) return;
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [&](const Entry& e) {
                                    const Slot& s = slots_[e.slot];
                                    return !s.active || s.gen != e.gen;
                                }),
                 order_.end());
    stale_ = 0;
}

void Scheduler::Clear() {
    // Slots and their generations are kept, so handles from before the clear still read as not
    // running.
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active) Finish(i);
    order_.clear();
    stale_ = 0;
}

} // namespace engine
