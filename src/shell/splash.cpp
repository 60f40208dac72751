#include "shell/splash.h"

#include "platform/core/engine.h"
#include "platform/services/app_services.h"

namespace bakery {

BAKERY_CLASS(splash)

void splash::setup() {
    // Never restored: the display stays awake for the rest of the process.
    if (AppServices* services = engine().services()) services->keep_screen_awake(true);
    start_sequence("mainscene_load");
}

Sequence splash::mainscene_load() {
    co_await wait_seconds(4.0);
    load_scene(main_scene);
}

}  // namespace bakery
