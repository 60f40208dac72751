/*
 * Shows a toast by passing a heap-allocated Request through Java as a number and taking it back on
 * the user-interface thread. Ownership moves with it: show_short_toast gives the request up once
 * runOnUiThread has returned without an exception, and run_native frees it and its global
 * reference. The Outlet is shared between the AndroidToast and its requests, so a request that
 * runs after the AndroidToast is gone still has a mutex to lock and finds post empty.
 */
#include "platform/android/android_toast.h"

#include <mutex>

#include "platform/android/java_bridge.h"
#include "platform/core/log.h"

namespace bakery {

// The mutex guards post, which log reads on the user-interface thread and the destructor clears.
struct AndroidToast::Outlet {
    std::mutex mutex;
    PostToMain post;  // empty once the bridge is gone

    // Writes a line to the engine's log on the main thread (the log is the main thread's).
    void log(LogLevel level, std::string text) {
        // Held during the post as well, so once the destructor has cleared post, no call through
        // it is still running.
        std::lock_guard lock(mutex);
        if (!post) return;
        post([level, text = std::move(text)]() mutable { engine_log().write(level, std::move(text)); });
    }
};

// The activity is a global reference because a local one is valid only on the thread that made it.
// Destroying a Request does not release it: whoever owns the request must delete the reference
// too.
struct AndroidToast::Request {
    std::string message;
    jobject activity = nullptr;  // a global reference, released when the request is done
    std::shared_ptr<Outlet> outlet;
};

namespace {

// showToast: on the user-interface thread.
void show_toast(JNIEnv* env, const AndroidToast::Request& request) {
    request.outlet->log(LogLevel::log, "Running on UI thread");
    jclass activity_type = env->GetObjectClass(request.activity);
    jmethodID application_context = env->GetMethodID(activity_type, "getApplicationContext", "()Landroid/content/Context;");
    // JNI permits few calls while a Java exception is pending, so each lookup and call is checked
    // before the next one uses its result.
    check_java(env, "finding getApplicationContext");
    jobject context = env->CallObjectMethod(request.activity, application_context);
    check_java(env, "calling getApplicationContext");
    jstring text = java_string(env, request.message);
    jclass toast_type = env->FindClass("android/widget/Toast");
    check_java(env, "loading android.widget.Toast");
    jfieldID length_short = env->GetStaticFieldID(toast_type, "LENGTH_SHORT", "I");
    check_java(env, "finding Toast.LENGTH_SHORT");
    const jint duration = env->GetStaticIntField(toast_type, length_short);
    jmethodID make_text = env->GetStaticMethodID(toast_type, "makeText",
                                                 "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;");
    check_java(env, "finding Toast.makeText");
    jobject toast = env->CallStaticObjectMethod(toast_type, make_text, context, text, duration);
    check_java(env, "calling Toast.makeText");
    if (!toast) throw JavaError("Toast.makeText gave no toast");
    jmethodID show = env->GetMethodID(toast_type, "show", "()V");
    check_java(env, "finding Toast.show");
    env->CallVoidMethod(toast, show);
    check_java(env, "calling Toast.show");
}

// NativeRunnable.runNative(long): the request was handed over by show_short_toast and is this call's.
void JNICALL run_native(JNIEnv* env, jclass, jlong handle) {
    // Takes ownership back from Java, so the request is freed however this call ends. A handle
    // must be run once: a second run would use freed memory.
    std::unique_ptr<AndroidToast::Request> request(reinterpret_cast<AndroidToast::Request*>(handle));
    if (!request) return;
    {
        // The UI thread returns to Java after this call, but a long-lived looper should not gather refs.
        LocalFrame frame(env, 16);
        // A C++ exception must not travel through the Java frames that called this function, so a
        // failure ends as a log line.
        try {
            show_toast(env, *request);
        } catch (const std::exception& e) {
            request->outlet->log(LogLevel::error, std::string("toast not shown: ") + e.what());
        }
    }
    // The local frame does not cover global references, so this one is deleted by hand, whether or
    // not the toast was shown.
    env->DeleteGlobalRef(request->activity);
}

}  // namespace

AndroidToast::AndroidToast(JavaVM* vm, PostToMain post_to_main, AndroidToastClasses classes)
    : vm_(vm), outlet_(std::make_shared<Outlet>()) {
    outlet_->post = std::move(post_to_main);
    JNIEnv* env = java_env(vm_);
    LocalFrame frame(env, 16);
    activity_class_ = global_class(env, classes.activity.c_str());
    // A constructor that throws gets no destructor call, so the global references made so far are
    // deleted here. runnable_class_ is still null when its own loading failed.
    try {
        runnable_class_ = global_class(env, classes.runnable.c_str());
        current_activity_ = env->GetStaticFieldID(activity_class_, "currentActivity", "Landroid/app/Activity;");
        check_java(env, "finding the static field currentActivity of " + classes.activity);
        make_runnable_ = env->GetMethodID(runnable_class_, "<init>", "(J)V");
        check_java(env, "finding the constructor of " + classes.runnable);
        // The signature (J)V takes one long and returns nothing. The constructor found above takes
        // the same long, which is the request's address.
        const JNINativeMethod native[] = {
            {const_cast<char*>("runNative"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&run_native)}};
        env->RegisterNatives(runnable_class_, native, 1);
        check_java(env, "registering " + classes.runnable + ".runNative");
    } catch (...) {
        env->DeleteGlobalRef(activity_class_);
        if (runnable_class_) env->DeleteGlobalRef(runnable_class_);
        throw;
    }
}

AndroidToast::~AndroidToast() {
    {
        // Waits for a log call in progress; later ones find post empty and do nothing.
        std::lock_guard lock(outlet_->mutex);
        outlet_->post = nullptr;
    }
    try {
        JNIEnv* env = java_env(vm_);
        env->DeleteGlobalRef(activity_class_);
        env->DeleteGlobalRef(runnable_class_);
    } catch (const JavaError&) {
        // The VM is out of reach: the references go with it.
    }
}

// showToastOnUiThread: on the main thread.
void AndroidToast::show_short_toast(const std::string& message) {
    JNIEnv* env = java_env(vm_);
    LocalFrame frame(env, 16);
    jobject activity = env->GetStaticObjectField(activity_class_, current_activity_);
    check_java(env, "reading currentActivity");
    if (!activity) throw JavaError("no toast: the player activity has no current activity");
    auto request = std::make_unique<Request>();
    request->message = message;
    request->outlet = outlet_;
    request->activity = env->NewGlobalRef(activity);
    // Java sees the address as a plain number and keeps nothing alive by it, so the request stays
    // owned here until the hand-over has succeeded.
    jobject runnable = env->NewObject(runnable_class_, make_runnable_, reinterpret_cast<jlong>(request.get()));
    try {
        check_java(env, "making the runnable");
        jclass activity_type = env->GetObjectClass(activity);
        jmethodID run_on_ui_thread = env->GetMethodID(activity_type, "runOnUiThread", "(Ljava/lang/Runnable;)V");
        check_java(env, "finding runOnUiThread");
        env->CallVoidMethod(activity, run_on_ui_thread, runnable);
        check_java(env, "calling runOnUiThread");
    } catch (...) {
        // Unwinding frees the request but not the global reference inside it.
        env->DeleteGlobalRef(request->activity);
        throw;
    }
    // The toast may already have run and the request been deleted by now. release() only forgets
    // the pointer without following it, so nothing may read the request from here on.
    request.release();  // the UI thread's now
}

}  // namespace bakery
