#pragma once
// Android toasts through the Java bridge.
//
// On the main thread, show_short_toast (the game's "show the toast on the UI thread") loads nothing new:
// it reads the player activity class's static field "currentActivity", wraps the message and a global
// reference to that activity in a request of its own, and hands the activity's runOnUiThread a
// com.bakery.bridge.NativeRunnable carrying the request. On the user-interface thread the runnable calls
// back into show_toast, which writes "Running on UI thread" (delivered to the log on the main thread),
// takes the application context, makes a Java string of the message, reads Toast.LENGTH_SHORT and calls
// Toast.makeText(context, text, length).show(). Each request carries its own text, so two requests in
// quick succession show their own; the main thread never touches a request after handing it over.
//
// The classes are loaded when the bridge is made, on the thread that makes it: on Android a thread
// attached from native code sees only the system's classes, not the app's.

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/services/toast_service.h"

namespace bakery {

struct AndroidToastClasses {
    // The player activity: its static field "currentActivity" (an android.app.Activity) is the app's
    // current activity.
    std::string activity = "com/bakery/game/BakeryActivity";
    std::string runnable = "com/bakery/bridge/NativeRunnable";
};

class AndroidToast : public ToastService {
public:
    // Hands work to the game's main thread (Engine::post); safe to call from any thread.
    using PostToMain = std::function<void(std::function<void()>)>;

    // Loads the classes and registers the runnable's native method. Throws JavaError when a class or
    // member is missing.
    AndroidToast(JavaVM* vm, PostToMain post_to_main, AndroidToastClasses classes = {});
    // Requests still on their way show their toast; their log lines are dropped.
    ~AndroidToast() override;
    AndroidToast(const AndroidToast&) = delete;
    AndroidToast& operator=(const AndroidToast&) = delete;

    // Throws JavaError when there is no current activity or the hand-over fails.
    void show_short_toast(const std::string& message) override;

    struct Outlet;   // where the UI thread's log lines go, shared with requests in flight
    struct Request;  // one toast on its way to the UI thread

private:
    JavaVM* vm_;
    std::shared_ptr<Outlet> outlet_;
    jclass activity_class_ = nullptr;
    jclass runnable_class_ = nullptr;
    jfieldID current_activity_ = nullptr;
    jmethodID make_runnable_ = nullptr;
};

}  // namespace bakery
