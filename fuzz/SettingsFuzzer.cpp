// The start-up read of the save: a store holding whatever a damaged or edited save file can hold,
// then the managers' start-up in the game's order, with levels, buses and drivers of the shipped
// shape.
//
// Input: one entry per line. "KEY=VALUE" stores an integer when VALUE reads as one and text
// otherwise; "KEY:=VALUE" always stores text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "FuzzWorld.h"
#include "audio/AudioManager.h"
#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "customization/CustomizationManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/SteeringInput.h"
#include "missions/MissionManager.h"

namespace {

void Fill(engine::KeyValueStore& store, std::string_view text) {
    for (std::string_view line : TextSplit::Split(text, '\n')) {
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        std::string_view value = line.substr(equals + 1);
        if (equals > 0 && line[equals - 1] == ':') {
            store.SetString(line.substr(0, equals - 1), value);
        } else if (auto number = IntegerParser::TryParse(value)) {
            store.SetInt(line.substr(0, equals), *number);
        } else {
            store.SetString(line.substr(0, equals), value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    SaveScore::money = 0;  // a class member: it would carry over from the previous input
    {
        FuzzWorld world;
        Fill(engine::Store::Current(), FuzzHarness::Text(data, size));

        GameManager* game = GameManager::Instance();
        game->allLevelPacks = world.Packs();
        CustomizationManager* customization = CustomizationManager::Instance();
        customization->carData = world.Buses();
        customization->drivers = world.Drivers();

        SaveScore::Instance()->Initialize();
        game->Initialize();
        customization->Initialize();
        AudioManager::Instance()->Initialize();
        MissionManager::Instance()->Initialize();

        FuzzHarness::Require(game->CurrentLevel() != nullptr, "start-up selects a level");
        FuzzHarness::Require(customization->CurrentCar() != nullptr, "start-up selects a bus");
        FuzzHarness::Require(engine::Store::Current().HasKey("AmountOfLogins"),
                             "start-up counts the launch in the save");
        const SaveScore* save = SaveScore::Instance();
        FuzzHarness::Require(IsSteeringControl(static_cast<int32_t>(save->TheSteeringControl())) &&
                                 SteeringInput::CheckedSensitivity(save->SteeringSensitivity()) ==
                                     save->SteeringSensitivity(),
                             "the steering settings are ones the settings offer");
    }
    FuzzHarness::EndInput();
    return 0;
}
