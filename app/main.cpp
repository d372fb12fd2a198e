/*
 * Turns the command line into options, then into the process's exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) {
    zh::app::ignoreFileSizeSignal();
    zh::app::Options options;
    if (auto exitCode = zh::app::parseOptions(argc, argv, options)) return *exitCode;
    return zh::app::run(options);
}
