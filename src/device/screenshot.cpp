#include "device/screenshot.h"

#include "platform/core/engine.h"
#include "platform/render/screenshot.h"
#include "platform/services/app_services.h"
#include "platform/services/number_text.h"
#include "platform/storage/data_folder.h"

namespace bakery {

BAKERY_CLASS(screenshot)

void screenshot::describe(ClassBuilder<screenshot>&) {}

std::string screenshot::file_name(double game_time) { return "shot_" + shortest_text(game_time) + ".png"; }

void screenshot::step() {
    if (!engine().input().key_held(Key::space)) return;
    ScreenshotSource* capture = engine().system<ScreenshotSource>();
    if (!capture) return;  // a run that draws nothing has nothing to capture
    std::filesystem::path folder = ".";
    if (const AppServices* services = engine().services(); services && !services->data_folder().empty())
        folder = services->data_folder();
    constexpr int kCaptureScale = 2;
    std::string error;
    std::vector<std::uint8_t> png;
    // The capture service's own report of a failed write; the behaviour itself says nothing.
    if (!capture->frame_png(engine(), kCaptureScale, png, error) ||
        !DataFolder(folder).write_file(file_name(time()), {reinterpret_cast<const char*>(png.data()), png.size()}, error))
        engine().log().warning("screenshot: " + error);
}

}  // namespace bakery
