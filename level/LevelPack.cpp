#include "level/LevelPack.h"

#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "level/Level.h"

std::string LevelPack::GetSaveData() const {
    std::string data = Unlocked ? "1" : "0";
    for (size_t i = 0; i < levelsOfThisPack.size(); ++i) {
        data += "|" + std::to_string(i) + "=";
        const Level* level = levelsOfThisPack[i].Get();
        // A missing level still takes its place, so positions stay stable.
        data += level != nullptr ? level->GetSaveData() : "0_0_0";
    }
    return data;
}

void LevelPack::SetSaveData(std::string_view saveString) {
    auto fields = TextSplit::Split(saveString, '|');
    // A pack flag that does not parse keeps its value.
    if (auto unlocked = IntegerParser::TryParse(fields[0])) {
        Unlocked = *unlocked != 0;
    }
    for (size_t f = 1; f < fields.size(); ++f) {
        auto parts = TextSplit::Split(fields[f], '=');
        if (parts.size() != 2) {
            continue;
        }
        auto index = IntegerParser::TryParse(parts[0]);
        if (!index || *index < 0 || *index >= static_cast<int32_t>(levelsOfThisPack.size())) {
            continue;
        }
        if (Level* level = levelsOfThisPack[static_cast<size_t>(*index)].Get()) {
            level->SetData(parts[1]);
        }
    }
}
