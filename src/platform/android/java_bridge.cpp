/*
 * Wraps raw JNI calls so that their failures surface as JavaError. check_java is the common path:
 * it looks for a pending Java exception and lets take_java_exception clear it and supply the text.
 * java_string and global_class check their own JNI work that way, and LocalFrame ties the life of
 * local references to a C++ scope. A JNIEnv belongs to one thread, so each thread must get its own
 * from java_env.
 */
#include "platform/android/java_bridge.h"

#include <vector>

namespace bakery {

JNIEnv* java_env(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) == JNI_OK) return attached;
    }
    throw JavaError("this thread cannot reach the Java VM");
}

std::string take_java_exception(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the calls below, because JNI forbids most calls, toString included, while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (jclass type = env->GetObjectClass(thrown)) {
        jmethodID to_string = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        if (to_string) {
            auto description = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
            if (!env->ExceptionCheck() && description) {
                if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
                    text = chars;
                    env->ReleaseStringUTFChars(description, chars);
                }
            }
            // toString may itself have thrown; that second exception is dropped and the general
            // text stays.
            env->ExceptionClear();
            if (description) env->DeleteLocalRef(description);
        }
        env->DeleteLocalRef(type);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    return text;
}

void check_java(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return;
    throw JavaError(what + ": " + take_java_exception(env));
}

jstring java_string(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    // Enough for any input: a byte yields at most one unit, and a four-byte character yields two.
    units.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    constexpr char32_t kReplacement = 0xFFFD;
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        char32_t code = kReplacement;
        std::size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else {
            std::size_t extra = 0;
            char32_t min = 0;
            // min is the smallest code that needs this many bytes, which rules out overlong forms:
            // C0 80 decodes to 0, below 0x80.
            if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F, min = 0x80;
            else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F, min = 0x800;
            else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07, min = 0x10000;
            bool ok = extra > 0;  // a stray continuation byte or an invalid lead is not a character
            for (std::size_t k = 1; ok && k <= extra; ++k) {
                if (i + k >= size || (bytes[i + k] & 0xC0) != 0x80) ok = false;
                else code = (code << 6) | (bytes[i + k] & 0x3F);
            }
            if (ok && code >= min && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                length = extra + 1;
            } else {
                // length is still 1, so decoding resumes at the very next byte: C0 80 becomes two
                // replacement characters.
                code = kReplacement;
            }
        }
        if (code >= 0x10000) {
            // Codes above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            code -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
        i += length;
    }
    jstring text = env->NewString(units.data(), static_cast<jsize>(units.size()));
    check_java(env, "making a Java string");
    return text;
}

jclass global_class(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    check_java(env, std::string("loading the class ") + name);
    if (!local) throw JavaError(std::string("loading the class ") + name + ": not found");
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // Deleted at once, as the caller may have no LocalFrame open.
    env->DeleteLocalRef(local);
    return global;
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
        // A failed push leaves a Java exception pending. Throwing here also means the destructor
        // does not run, so no frame is popped that was never pushed.
        take_java_exception(env_);
        throw JavaError("no room for Java references");
    }
}

// Frees the local references made since the push, so none of them may be used after this scope.
LocalFrame::~LocalFrame() { env_->PopLocalFrame(nullptr); }

}  // namespace bakery
