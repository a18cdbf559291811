#pragma once

// C++20 coroutines. The web toolchain's library still ships them as the Coroutines TS
// (<experimental/coroutine>) although its compiler speaks C++20, so there the TS names are
// brought into std, which is where the compiler and our code look for them.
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
