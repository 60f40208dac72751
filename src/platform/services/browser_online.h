#pragma once
// Whether the browser says it is on line (navigator.onLine): the web build's answer to "is the internet
// reachable" where the desktop reads the system's routes. Web build only (browser_online_web.cpp).

namespace bakery {

bool browser_online();

}  // namespace bakery
