/*
 * Reads the page's navigator.onLine; only an explicit false counts as offline.
 */
#include "platform/services/browser_online.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace bakery {

bool browser_online() {
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
}

}  // namespace bakery

#endif
