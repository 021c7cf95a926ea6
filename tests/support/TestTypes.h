#pragma once
// Registers a test executable's types before its first test runs (as the game does at start):
//
//     static void RegisterTypes() { engine::RegisterPhysicsTypes(); }
//     [[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
//
// The lists are idempotent, so a test may also call them itself.
#include <gtest/gtest.h>

namespace testsupport {

inline bool RegisterBeforeTests(void (*registerTypes)()) {
    struct Types : ::testing::Environment {
        explicit Types(void (*fn)()) : fn(fn) {}
        void SetUp() override { fn(); }
        void (*fn)();
    };
    ::testing::AddGlobalTestEnvironment(new Types(registerTypes));
    return true;
}

} // namespace testsupport
