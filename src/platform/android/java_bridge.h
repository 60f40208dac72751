#pragma once
// The Java bridge: the few JNI operations the game's Android services need (load a class, read a static
// field, call a method, build a Java string), each checked for a pending Java exception, which becomes a
// JavaError carrying the exception's text. Local references made on the game's main thread are freed
// by a LocalFrame: that thread never returns to Java, so nothing else would free them.

#include <jni.h>

#include <stdexcept>
#include <string>

namespace bakery {

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JNI environment of the calling thread, attaching it to the VM if it is not yet.
JNIEnv* java_env(JavaVM* vm);

// Throws JavaError("<what>: <exception text>") and clears the exception if one is pending; returns
// otherwise. `what` says what was being done ("calling runOnUiThread").
void check_java(JNIEnv* env, const std::string& what);

// The pending exception's text (its toString()), cleared; empty when none is pending.
std::string take_java_exception(JNIEnv* env);

// A java.lang.String of UTF-8 text, converted to UTF-16 first: JNI's NewStringUTF expects modified
// UTF-8 and rejects (on Android, aborts on) the four-byte sequences of characters such as emoji.
// Bytes that are not UTF-8 become U+FFFD.
jstring java_string(JNIEnv* env, const std::string& utf8);

// A global reference to a class, loaded by name ("android/widget/Toast"). Throws JavaError.
jclass global_class(JNIEnv* env, const char* name);

class LocalFrame {
public:
    LocalFrame(JNIEnv* env, int capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

}  // namespace bakery
