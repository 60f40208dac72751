/*
 * Gives a button one operation that loads the gallery scene.
 */
#include "shell/GalleryOpener.h"

namespace bakery {

BAKERY_CLASS(GalleryOpener)

void GalleryOpener::OpenGallery() { load_scene("Gallery"); }

}  // namespace bakery
