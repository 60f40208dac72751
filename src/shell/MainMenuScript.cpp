#include "shell/MainMenuScript.h"

namespace bakery {

BAKERY_CLASS(MainMenuScript)

void MainMenuScript::PlayButton() { load_scene("Selection"); }

}  // namespace bakery
