#pragma once
// Timed sequences: a behaviour's step-by-step routine, written as a C++20 coroutine.
//
//   Sequence loadingScript::check() {
//       co_await wait_seconds(3.0);
//       object().set_active(false);
//   }
//
// A started sequence runs at once up to its first wait. The world resumes it in the timed phase of the
// frame on which its wait is over. It ends with its last step, or when its object is destroyed or
// deactivated; nothing of it runs afterwards.

#include <exception>
#include <utility>

#include "platform/core/coroutine_support.h"

namespace bakery {

class Sequence {
public:
    struct promise_type {
        // What the sequence waits for; written by the awaiters, read by the world's scheduler.
        double wait_seconds = 0;
        bool wait_frame = false;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// co_await wait_seconds(s): resume on the first frame at least s game seconds after this one.
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait_seconds = seconds;
        h.promise().wait_frame = false;
    }
    void await_resume() const noexcept {}
};

// co_await next_frame(): resume in the next frame.
struct NextFrame {
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait_seconds = 0;
        h.promise().wait_frame = true;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds(seconds); }
inline NextFrame next_frame() { return NextFrame(); }

}  // namespace bakery
