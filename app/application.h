#pragma once
// Puts the game together: store, services, content, engine; then runs a window or a script.
#include "app/options.h"

namespace zh::app {

int run(const Options& options);  // the process's exit code

// A write past the file-size limit (ulimit -f) then fails with EFBIG and is handled as the I/O
// error it is, instead of the signal ending the game on the spot. main() calls it first.
void ignoreFileSizeSignal();

}  // namespace zh::app
