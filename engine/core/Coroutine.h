#pragma once
// The coroutine support library under one name, engine::coro. Every standard library the game is
// built with has it: the newer ones as <coroutine> in std, older ones (the browser build's) only
// as <experimental/coroutine> in std::experimental, with the same handle and awaitable types.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#error "no coroutine support library"
#endif
