/*
 * Builds the Android toast service from SDL's Java environment and hands back nullptr, after an
 * error line in the log, when that cannot be done.
 */
#include "platform/services/device_toasts.h"

#include "platform/core/engine.h"

#ifdef __ANDROID__
#include <SDL_system.h>

#include "platform/android/android_toast.h"
#endif

namespace bakery {

std::unique_ptr<ToastService> make_device_toasts([[maybe_unused]] Engine& engine) {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        engine.log().error("no toasts: the Java VM is out of reach");
        return nullptr;
    }
    try {
        // The callback keeps a reference to the engine, so the engine must outlive every use of
        // it.
        return std::make_unique<AndroidToast>(vm, [&engine](std::function<void()> work) { engine.post(std::move(work)); });
    } catch (const std::exception& e) {
        engine.log().error(std::string("no toasts: ") + e.what());
        return nullptr;
    }
#else
    return nullptr;
#endif
}

}  // namespace bakery
