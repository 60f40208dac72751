#pragma once
// C++20 coroutines' library names (std::coroutine_handle, std::suspend_always, ...), also where the
// standard library ships them only under std::experimental (the web build's library). The compiler finds
// the same templates under either name, so code written against <coroutine> compiles unchanged.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
