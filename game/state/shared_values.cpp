#include "game/state/shared_values.h"

#include <stdexcept>
#include <string>

namespace zh::game {

SharedValues shared;

const FinishClassRow& finishClassRow(int classNumber) {
    if (classNumber < 1 || classNumber > finishClassCount)
        throw std::out_of_range("no finish class FinishControllerLevel" + std::to_string(classNumber));
    return finishClassRows[static_cast<std::size_t>(classNumber - 1)];
}

int classServingLevel(float level) {
    // Compared as floats first: converting an out-of-range float to int would be undefined.
    for (const LevelRow& row : levelTable)
        if (level == static_cast<float>(row.level)) return row.finishClass;
    return 0;
}

}  // namespace zh::game
