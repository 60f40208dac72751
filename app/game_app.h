#pragma once
// The `bakery` application: reads the command line and the build settings, opens the stored settings,
// builds the engine with its systems, and runs it in a window or headless until the run ends.

#include <memory>

#include "app_options.h"

namespace bakery {

int run_game(const AppOptions& options);

}  // namespace bakery
