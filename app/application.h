#pragma once
// Puts the game together: store, services, content, engine; then runs a window or a script.
#include "app/options.h"

namespace zh::app {

int run(const Options& options);  // the process's exit code

}  // namespace zh::app
