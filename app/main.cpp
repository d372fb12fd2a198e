// Placeholder entry point until the command line lands.
#include "platform/engine/engine.h"

int main() {
    zh::Engine engine;
    engine.frame(1.0f / 60);
    return 0;
}
