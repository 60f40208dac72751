#include "web_page_api.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/ui.h"
#include "state_dump.h"

namespace bakery {

namespace {

Engine* page_engine = nullptr;

}  // namespace

void expose_engine_to_page(Engine& engine) { page_engine = &engine; }
void forget_page_engine() { page_engine = nullptr; }

}  // namespace bakery

// The state dump of the running game, or "null" when none runs. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bakery_state_json() {
    static std::string text;
    text = bakery::page_engine ? bakery::dump_state(*bakery::page_engine).dump(2) : "null";
    return text.c_str();
}

// Where the active UI element of that name is on the screen, in the game's window pixels (the canvas as the
// page lays it out), with the screen's size: {"x", "y", "w", "h", "screen_width", "screen_height"}; "null" when no
// such element is active. So a test can aim a real touch at a button. The text stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bakery_screen_rect_json(const char* name) {
    static std::string text;
    text = "null";
    if (!bakery::page_engine || !name) return text.c_str();
    const bakery::Engine& engine = *bakery::page_engine;
    const bakery::Object* element = engine.world().find(name);
    if (!element || !element->active()) return text.c_str();
    const bakery::ScreenRect r = bakery::ui_screen_rect(engine, *element);
    text = nlohmann::json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"screen_width", engine.screen_width()},
                          {"screen_height", engine.screen_height()}}
               .dump();
    return text.c_str();
}

#endif
