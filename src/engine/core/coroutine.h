#pragma once

// The standard coroutine types. The browser build's C++ library (libc++ 13)
// has them only as <experimental/coroutine>; its clang accepts them there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
