// The Android toast through the Java bridge, against a desktop JVM started in this process, with
// stand-ins of ours for the activity, the context and the toast (tests/android/java) that record what
// they were asked. The stand-in activity runs runOnUiThread's runnables on a thread of its own, "ui".

#include <gtest/gtest.h>

#include <jni.h>

#include "device/ToastMessage.h"
#include "platform/android/android_toast.h"
#include "platform/android/java_bridge.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// One VM per process (a VM cannot be made twice). -Xrs leaves the process's signals to it;
// -XX:-UsePerfData writes no hsperfdata files.
JavaVM* test_vm() {
    // The static is set up once, on the first call, and nothing here destroys the VM. A failed
    // start is remembered too, so later calls return the same null.
    static JavaVM* vm = [] {
        std::string class_path = std::string("-Djava.class.path=") + BAKERY_JAVA_CLASSES;
        JavaVMOption options[3] = {};
        options[0].optionString = class_path.data();
        options[1].optionString = const_cast<char*>("-Xrs");
        options[2].optionString = const_cast<char*>("-XX:-UsePerfData");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes it fail to start instead of being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) made = nullptr;
        return made;
    }();
    return vm;
}

// Builds standard UTF-8 from the string's UTF-16 units. JNI's own GetStringUTFChars gives modified
// UTF-8, where a character beyond U+FFFF comes out as two three-byte groups, so the emoji used
// below would not compare equal.
std::string utf8_of(JNIEnv* env, jstring text) {
    const jsize size = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    std::string out;
    for (jsize i = 0; i < size; ++i) {
        char32_t c = units[i];
        // Joins a surrogate pair and uses up its second unit: D83C DF82 gives 0x10000 + 0xF000 +
        // 0x382 = 0x1F382, which the last branch writes as F0 9F 8E 82. The i + 1 < size test
        // keeps a high surrogate at the very end from reading past the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < size) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    env->ReleaseStringChars(text, units);
    return out;
}

// Each test gets its own world, services and AndroidToast, but the VM and the static state of its
// Java classes live on from test to test, which is why SetUp resets them. Members are destroyed in
// reverse order, so `toast` goes before the world whose engine its callback posts to.
class ToastBridgeTest : public ::testing::Test {
protected:
    JNIEnv* env = nullptr;
    TestWorld w;
    BuildSettings build = BuildSettings::from_json({{"start_scene", "s"}, {"application_identifier", "com.bakery.test"}}, "test");
    AppServices services{build, engine_log()};
    std::unique_ptr<AndroidToast> toast;

    void SetUp() override {
        ASSERT_NE(test_vm(), nullptr) << "the JVM did not start";
        // A JNIEnv belongs to one thread; this one also serves the test body and TearDown, which
        // run on the same thread as SetUp.
        env = java_env(test_vm());
        call("android/widget/Toast", "forget");
        call("com/bakery/game/BakeryActivity", "start");
        // Work handed over from the Java UI thread is only queued here; the next frame runs it on
        // the main thread, so a test sees its effect after a frame and not before.
        toast = std::make_unique<AndroidToast>(test_vm(), [this](std::function<void()> work) {
            w.engine().post(std::move(work));
        });
        services.set_running_platform("Android");
        services.set_toasts(toast.get());
        w.engine().set_services(&services);
    }
    void TearDown() override { call("com/bakery/game/BakeryActivity", "stop"); }

    void call(const char* type, const char* method) {
        jclass c = env->FindClass(type);
        ASSERT_NE(c, nullptr) << type;
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "()V"));
        // A pending Java exception has to be taken before most other JNI calls may be made. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(take_java_exception(env), "");
        // Local references are freed by hand because this native thread does not return into Java,
        // which is when the VM would free them itself.
        env->DeleteLocalRef(c);
    }
    // What the stand-in toasts showed, once the UI thread has run what was handed to it; then one frame,
    // so the lines it sent to the log arrive on the main thread.
    std::vector<std::string> shown() {
        call("android/app/Activity", "waitForUiThread");
        w.frames(1);
        jclass c = env->FindClass("android/widget/Toast");
        auto list = static_cast<jobjectArray>(
            env->CallStaticObjectMethod(c, env->GetStaticMethodID(c, "shown", "()[Ljava/lang/String;")));
        std::vector<std::string> out;
        for (jsize i = 0; i < env->GetArrayLength(list); ++i) {
            auto item = static_cast<jstring>(env->GetObjectArrayElement(list, i));
            out.push_back(utf8_of(env, item));
            env->DeleteLocalRef(item);
        }
        env->DeleteLocalRef(list);
        env->DeleteLocalRef(c);
        return out;
    }
    void scene() {
        w.add_objects_scene("toasts", R"([{"name": "Toast", "components": [{"type": "ToastMessage"}]}])");
        ASSERT_TRUE(w.load("toasts"));
        w.frames(1);
    }
};

TEST_F(ToastBridgeTest, TwoRequestsInQuickSuccessionShowTheirOwnTextsOnTheUiThread) {
    // No frame or wait separates the two requests, so the second can be made before the first has
    // been shown; each must carry its own text.
    toast->show_short_toast("Cake is ready");
    toast->show_short_toast("\xF0\x9F\x8E\x82 Bon app\xC3\xA9tit");  // a cake emoji and an accent
    EXPECT_EQ(shown(), (std::vector<std::string>{"application|Cake is ready|0|ui",
                                                 "application|\xF0\x9F\x8E\x82 Bon app\xC3\xA9tit|0|ui"}));
    EXPECT_EQ(w.log().count("Running on UI thread"), 2u);
}

TEST_F(ToastBridgeTest, ShowToastMessageOnAndroidGoesThroughTheBridge) {
    scene();
    w.world().send_message(w.get("Toast"), "ShowToastMessage", std::string("Well done!"));
    EXPECT_EQ(shown(), std::vector<std::string>{"application|Well done!|0|ui"});
    EXPECT_TRUE(w.log().contains(LogLevel::log, "Running on UI thread"));
}

TEST_F(ToastBridgeTest, FailuresAreOneLineEachAndTheNextToastStillShows) {
    scene();
    call("com/bakery/game/BakeryActivity", "stop");
    w.world().send_message(w.get("Toast"), "ShowToastMessage", std::string("nobody sees this"));
    // The missing activity is discovered during the send itself, so the line is in the log without
    // a frame being run.
    EXPECT_TRUE(w.log().contains(LogLevel::exception,
                                 "ToastMessage.ShowToastMessage: no toast: the player activity has no current activity"));

    call("com/bakery/game/BakeryActivity", "start");
    toast->show_short_toast("refuse");  // the device's makeText throws
    // Neither of the two failed texts was shown. The call also runs the frame that brings the UI
    // thread's error line to the log, so it has to come before the next check.
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(w.log().contains(LogLevel::error,
                                 "toast not shown: calling Toast.makeText: java.lang.IllegalStateException: no toasts now"));

    toast->show_short_toast("after that");
    EXPECT_EQ(shown(), std::vector<std::string>{"application|after that|0|ui"});
}

TEST_F(ToastBridgeTest, AMissingActivityClassIsAClearError) {
    try {
        AndroidToast wrong(test_vm(), [](std::function<void()>) {}, {.activity = "com/bakery/game/NoSuchActivity"});
        ADD_FAILURE() << "made a bridge without its activity class";
    } catch (const JavaError& e) {
        // Finding the text at position 0, with the search limited to that position, is a
        // starts-with test; whatever Java adds after the exception's name is left open.
        EXPECT_EQ(std::string(e.what()).rfind("loading the class com/bakery/game/NoSuchActivity: java.lang.NoClassDefFoundError", 0), 0u)
            << e.what();
    }
}

}  // namespace
}  // namespace bakery::testing
