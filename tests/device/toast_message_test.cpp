// ToastMessage on a desktop: it keeps its object across loads, the last one set up is Instance, and
// a toast request shows nothing and logs nothing. (Its Android path runs against a JVM in tests/android.)

#include <gtest/gtest.h>

#include <algorithm>

#include "device/ToastMessage.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/services/toast_service.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Keeps each message it is handed, in order, so an empty list proves that no toast was asked for.
struct RecordingToasts : ToastService {
    std::vector<std::string> shown;
    void show_short_toast(const std::string& message) override { shown.push_back(message); }
};

class ToastMessageTest : public ::testing::Test {
protected:
    // Order matters here: services is built from build, and members are destroyed in reverse, so
    // w, which holds a pointer to services, goes before services and toasts do.
    BuildSettings build = BuildSettings::from_json({{"start_scene", "s"}, {"application_identifier", "com.bakery.test"}}, "test");
    AppServices services{build, engine_log()};
    RecordingToasts toasts;
    TestWorld w;
    void SetUp() override {
        services.set_toasts(&toasts);
        w.engine().set_services(&services);
        w.add_objects_scene("first", R"([{"name": "Toast", "components": [{"type": "ToastMessage"}]}])");
        w.add_objects_scene("second", R"([{"name": "Toast 2", "components": [{"type": "ToastMessage"}]},
                                          {"name": "Plain"}])");
    }
};

TEST_F(ToastMessageTest, SurvivesLoadsAndTheLastOneSetUpIsTheInstanceWithBothKept) {
    ASSERT_TRUE(w.load("first"));
    w.frames(1);
    ToastMessage* first = w.get("Toast").get_component<ToastMessage>();
    EXPECT_EQ(ToastMessage::Instance.get(), first);
    w.world().request_scene_load("second");
    w.frames(2);
    ASSERT_NE(w.find("Toast"), nullptr);  // kept across the load
    EXPECT_NE(w.find("Plain"), nullptr);
    // Toast is still alive at this point, so Instance has moved on to the newer object and is not
    // simply the only one left.
    EXPECT_EQ(ToastMessage::Instance.get(), w.get("Toast 2").get_component<ToastMessage>());
    w.world().request_scene_load("first");
    w.frames(2);
    const auto objects = w.world().objects();
    // The Toast kept since the first load plus the one made by loading its scene again gives 2.
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](Object* o) { return o->name() == "Toast"; }), 2)
        << "no duplicate check: both copies stay";
}

TEST_F(ToastMessageTest, OnADesktopARequestShowsNothingAndLogsNothing) {
    ASSERT_TRUE(w.load("first"));
    w.frames(1);
    // Drops what loading and setup may have logged, so the check below sees only lines that come
    // from the request.
    w.log().clear();
    // Goes by method name with the text as argument, so the component must answer to exactly this
    // name.
    w.world().send_message(w.get("Toast"), "ShowToastMessage", std::string("Hello"));
    w.frames(1);
    EXPECT_TRUE(toasts.shown.empty());
    EXPECT_TRUE(w.log().lines().empty());
}

}  // namespace
}  // namespace bakery::testing
