#include "web_page_api.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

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

#endif
