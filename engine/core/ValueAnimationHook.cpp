/*
 * Keeps one process-wide clear callback that SetKillAll replaces and KillAll runs; the
 * function-local static is constructed on first use.
 */
#include "engine/core/ValueAnimationHook.h"

namespace engine::valueanim {

namespace {
std::function<void()>& Installed() {
    static std::function<void()> killAll;
    return killAll;
}
}  // namespace

void SetKillAll(std::function<void()> killAll) { Installed() = std::move(killAll); }
bool HasKillAll() { return static_cast<bool>(Installed()); }

void KillAll() {
    if (auto& killAll = Installed()) killAll();
}

}  // namespace engine::valueanim
