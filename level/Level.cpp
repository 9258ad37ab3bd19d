#include "level/Level.h"

#include "core/IntegerParser.h"
#include "core/TextSplit.h"

Level::LevelPart* Level::GetLevelPart(int index) {
    if (index < 0 || index >= static_cast<int>(theLevelParts.size())) {
        return nullptr;
    }
    return &theLevelParts[static_cast<size_t>(index)];
}

std::string Level::GetSaveData() const {
    return std::string(Unlocked ? "1" : "0") + "_" + (Completed ? "1" : "0") + "_" +
           std::to_string(Score);
}

void Level::SetData(std::string_view saveString) {
    auto fields = TextSplit::Split(saveString, '_');
    if (fields.size() != 3) {
        return;
    }
    // A flag that does not parse clears it, unlike the pack flag.
    Unlocked = IntegerParser::ParseOr(fields[0], 0) != 0;
    Completed = IntegerParser::ParseOr(fields[1], 0) != 0;
    Score = IntegerParser::ParseOr(fields[2], 0);
}
