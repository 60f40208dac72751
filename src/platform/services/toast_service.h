#pragma once
// Short toast messages, as the device shows them. On Android the Java bridge provides one
// (src/platform/android/android_toast.h); other platforms have none.

#include <string>

namespace bakery {

class ToastService {
public:
    virtual ~ToastService() = default;
    // Shows `message` for the platform's short toast duration. Called on the main thread; the toast
    // itself may appear later, from the platform's user-interface thread.
    virtual void show_short_toast(const std::string& message) = 0;
};

}  // namespace bakery
