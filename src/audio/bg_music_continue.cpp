#include "audio/bg_music_continue.h"

namespace bakery {

BAKERY_CLASS(bg_music_continue)

Ref<bg_music_continue> bg_music_continue::instance;

void bg_music_continue::on_created() {
    if (instance) {
        // At once, not at the end of the frame: the copy's own music must not start over the survivor's.
        world().destroy_now(object());
        return;
    }
    instance = Ref<bg_music_continue>(this);
    keep_across_loads();
}

}  // namespace bakery
