#pragma once
// What the web build's page can ask the running game (the functions are exported to the page's script;
// see web/bakery_pre.js for the page's side): window.bakeryState() is the state dump as the desktop writes
// it, JSON text.

namespace bakery {

class Engine;

void expose_engine_to_page(Engine& engine);
void forget_page_engine();

}  // namespace bakery
