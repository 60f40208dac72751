/*
 * Setup starts a timed sequence that ends by deactivating its own object.
 */
#include "shell/loadingScript.h"

namespace bakery {

BAKERY_CLASS(loadingScript)

void loadingScript::setup() { start_sequence("check"); }

Sequence loadingScript::check() {
    co_await wait_seconds(3.0);
    object().set_active(false);
}

}  // namespace bakery
