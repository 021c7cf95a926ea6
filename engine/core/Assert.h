#pragma once
// The engine's preconditions, checked in debug builds (NDEBUG not defined): a broken one prints
// what was expected, with its file and line, and stops the program at the fault rather than frames
// later. Release builds check nothing and pay nothing.
//
//     SKY_ASSERT(index < size(), "child index past the last child");

#ifdef NDEBUG
#define SKY_ASSERT(condition, message) static_cast<void>(0)
#else
#define SKY_ASSERT(condition, message)                                                                       \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

} // namespace engine
