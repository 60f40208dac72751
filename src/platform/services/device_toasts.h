#pragma once
// The toasts of the device the game runs on: the Java bridge's on Android, none elsewhere.

#include <memory>

#include "platform/services/toast_service.h"

namespace bakery {

class Engine;

// On Android, made on the game's main thread (the thread that can load the app's Java classes); the
// UI thread's log lines reach the engine through Engine::post. Elsewhere nullptr.
std::unique_ptr<ToastService> make_device_toasts(Engine& engine);

}  // namespace bakery
