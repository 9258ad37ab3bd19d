#include "content/LevelCatalog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/MoodFaces.h"
#include "content/StopBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "level/ParkingSpotTrigger.h"
#include "engine/object/Objects.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "level/Level.h"

using nlohmann::json;

namespace {

// A data error: where (file and entry path) and what.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    Reader(std::string file) : file_(std::move(file)) {}

    json Parse(const std::string& path) const {
        std::ifstream in(path);
        if (!in) {
            throw ContentError(file_ + ": cannot be read");
        }
        try {
            return json::parse(in);
        } catch (const json::exception& e) {  // also a number beyond a double ("1e999")
            throw ContentError(file_ + ": not valid JSON (" + e.what() + ")");
        }
    }

    [[noreturn]] void Fail(const std::string& entry, const std::string& what) const {
        throw ContentError(file_ + ": " + entry + ": " + what);
    }

    const json& Field(const json& object, const std::string& entry, const char* key) const {
        if (!object.is_object()) {
            Fail(entry, "expected an object");
        }
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(entry + "." + key, "is missing");
        }
        return *it;
    }
    double Number(const json& object, const std::string& entry, const char* key, double min,
                  double max) const {
        const json& value = Field(object, entry, key);
        if (!value.is_number()) {
            Fail(entry + "." + key, "expected a number");
        }
        double v = value.get<double>();
        if (v < min || v > max) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max << ", got " << v;
            Fail(entry + "." + key, range.str());
        }
        return v;
    }
    int Integer(const json& object, const std::string& entry, const char* key, int min,
                int max) const {
        const json& value = Field(object, entry, key);
        if (!value.is_number_integer()) {
            Fail(entry + "." + key, "expected a whole number");
        }
        return static_cast<int>(Number(object, entry, key, min, max));
    }
    std::string Text(const json& object, const std::string& entry, const char* key) const {
        const json& value = Field(object, entry, key);
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(entry + "." + key, "expected a non-empty text");
        }
        return value.get<std::string>();
    }
    bool Flag(const json& object, const std::string& entry, const char* key, bool fallback) const {
        if (!object.contains(key)) {
            return fallback;
        }
        const json& value = object.at(key);
        if (!value.is_boolean()) {
            Fail(entry + "." + key, "expected true or false");
        }
        return value.get<bool>();
    }
    const json& List(const json& object, const std::string& entry, const char* key) const {
        const json& value = Field(object, entry, key);
        if (!value.is_array() || value.empty()) {
            Fail(entry + "." + key, "expected a non-empty list");
        }
        return value;
    }

private:
    std::string file_;
};

std::string Entry(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

Weather ParseWeather(const Reader& reader, const std::string& entry, const std::string& text) {
    if (text == "None") return Weather::None;
    if (text == "Snow") return Weather::Snow;
    if (text == "Rain") return Weather::Rain;
    if (text == "Wind") return Weather::Wind;
    reader.Fail(entry, "unknown weather \"" + text + "\" (None, Snow, Rain or Wind)");
}

}  // namespace

LevelCatalog::LevelCatalog() = default;

LevelCatalog::~LevelCatalog() = default;

std::string LevelCatalog::DefaultFolder() {
    if (const char* env = std::getenv("BUSGAME_DATA_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return BUSGAME_DATA_DIR;
}

void LevelCatalog::Clear() {
    icons.clear();
    faces.clear();
    difficulties.clear();
    packs.clear();
    stopNames.clear();
    levelNames.clear();
}

engine::Texture* LevelCatalog::Face(const std::string& mood) {
    if (auto known = faces.find(mood); known != faces.end()) {
        return known->second.get();
    }
    std::shared_ptr<engine::Texture> face = MoodFaces::Draw(mood);
    if (face == nullptr) {
        return nullptr;
    }
    return faces.emplace(mood, std::move(face)).first->second.get();
}

bool LevelCatalog::Load(const std::string& folder, std::string& error) {
    Clear();
    try {
        Reader difficultyFile("difficulties.json");
        json root = difficultyFile.Parse(folder + "/difficulties.json");
        const json& list = difficultyFile.List(root, "file", "difficulties");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& d = list[i];
            std::string entry = Entry("difficulties", i);
            auto difficulty = std::make_unique<Difficulty>();
            std::string name = difficultyFile.Text(d, entry, "name");
            if (FindDifficulty(name) != nullptr) {
                difficultyFile.Fail(entry + ".name", "\"" + name + "\" is used twice");
            }
            const double big = 1e6;
            difficulty->goldPenaltyForRidingThroughRedLight =
                difficultyFile.Integer(d, entry, "goldPenaltyForRidingThroughRedLight", 0, 1000000);
            difficulty->happinessPenaltyForRidingThroughRedLight = static_cast<float>(
                difficultyFile.Number(d, entry, "happinessPenaltyForRidingThroughRedLight", 0, big));
            difficulty->goldPenaltyForHardBreak =
                difficultyFile.Integer(d, entry, "goldPenaltyForHardBreak", 0, 1000000);
            difficulty->happinessPenaltyForHardBreak = static_cast<float>(
                difficultyFile.Number(d, entry, "happinessPenaltyForHardBreak", 0, big));
            difficulty->goldPenaltyForArrivingTooLate =
                difficultyFile.Integer(d, entry, "goldPenaltyForArrivingTooLate", 0, 1000000);
            difficulty->happinessPenaltyForArrivingTooLate = static_cast<float>(
                difficultyFile.Number(d, entry, "happinessPenaltyForArrivingTooLate", 0, big));
            difficulty->goldRewardForArrivingInTime =
                difficultyFile.Integer(d, entry, "goldRewardForArrivingInTime", 0, 1000000);
            difficulty->happinessRewardForArrivingInTime = static_cast<float>(
                difficultyFile.Number(d, entry, "happinessRewardForArrivingInTime", 0, big));
            difficulty->maxAmountOfMistakesAllowed =
                difficultyFile.Integer(d, entry, "maxAmountOfMistakesAllowed", 0, 1000000);
            difficulty->startingHappiness =
                static_cast<float>(difficultyFile.Number(d, entry, "startingHappiness", -big, big));

            const json& bands = difficultyFile.List(d, entry, "happinessLevels");
            for (size_t b = 0; b < bands.size(); ++b) {
                std::string bandEntry = entry + "." + Entry("happinessLevels", b);
                auto icon = std::make_unique<engine::Sprite>();
                icon->name = difficultyFile.Text(bands[b], bandEntry, "icon");
                icon->texture = Face(icon->name);
                if (icon->texture == nullptr) {
                    std::string known;
                    for (const std::string& mood : MoodFaces::Names()) {
                        known += (known.empty() ? "" : ", ") + mood;
                    }
                    difficultyFile.Fail(bandEntry + ".icon",
                                        "no face is called \"" + icon->name + "\" (" + known + ")");
                }
                Difficulty::HappinessLevel band;
                band.happinessIcon = icon.get();
                band.happinessBorder = static_cast<float>(
                    difficultyFile.Number(bands[b], bandEntry, "border", -1e9, 1e9));
                band.happinessMultiplier = static_cast<float>(
                    difficultyFile.Number(bands[b], bandEntry, "multiplier", 0, 100));
                if (!difficulty->happinessLevels.empty() &&
                    band.happinessBorder >= difficulty->happinessLevels.back().happinessBorder) {
                    difficultyFile.Fail(bandEntry + ".border",
                                        "bands must be listed from the highest border down");
                }
                difficulty->happinessLevels.push_back(band);
                icons.push_back(std::move(icon));
            }
            // A band must always exist: the lowest one reaches below anything play can reach.
            if (difficulty->happinessLevels.back().happinessBorder > difficulty->startingHappiness) {
                difficultyFile.Fail(entry + ".happinessLevels",
                                    "the last band's border must not be above startingHappiness");
            }
            difficulties.emplace_back(name, std::move(difficulty));
        }

        if (!city.Load(folder, error)) {
            throw ContentError(error);
        }

        Reader packFile("packs.json");
        json packRoot = packFile.Parse(folder + "/packs.json");
        const json& packList = packFile.List(packRoot, "file", "packs");
        for (size_t p = 0; p < packList.size(); ++p) {
            const json& jp = packList[p];
            std::string entry = Entry("packs", p);
            auto pack = std::make_unique<LevelPack>();
            pack->nameOfPack = packFile.Text(jp, entry, "name");
            const json& color = packFile.Field(jp, entry, "color");
            if (!color.is_array() || color.size() != 4) {
                packFile.Fail(entry + ".color", "expected four numbers (red, green, blue, alpha)");
            }
            float c[4];
            for (size_t k = 0; k < 4; ++k) {
                if (!color[k].is_number() || color[k].get<double>() < 0 || color[k].get<double>() > 1) {
                    packFile.Fail(entry + ".color", "each part must be a number from 0 to 1");
                }
                c[k] = color[k].get<float>();
            }
            pack->colorOfPack = engine::Color(c[0], c[1], c[2], c[3]);
            pack->Unlocked = packFile.Flag(jp, entry, "unlocked", true);

            const json& levels = packFile.List(jp, entry, "levels");
            for (size_t l = 0; l < levels.size(); ++l) {
                const json& jl = levels[l];
                std::string levelEntry = entry + "." + Entry("levels", l);
                std::string levelName = packFile.Text(jl, levelEntry, "name");
                Weather weather = ParseWeather(packFile, levelEntry + ".weather",
                                               packFile.Text(jl, levelEntry, "weather"));
                std::string difficultyName = packFile.Text(jl, levelEntry, "difficulty");
                const Difficulty* difficulty = FindDifficulty(difficultyName);
                if (difficulty == nullptr) {
                    packFile.Fail(levelEntry + ".difficulty",
                                  "no difficulty named \"" + difficultyName + "\"");
                }
                const json& legs = packFile.List(jl, levelEntry, "legs");
                if (legs.size() < 2) {
                    packFile.Fail(levelEntry + ".legs", "needs a starting stop and at least one leg");
                }

                engine::GameObject* levelRoot = engine::CreateTemplate(
                    "Level " + std::to_string(p) + "-" + std::to_string(l));
                Level* level = levelRoot->AddComponent<Level>();
                level->LevelWeather = weather;
                level->MyDifficulty = difficulty;
                level->Unlocked = packFile.Flag(jl, levelEntry, "unlocked", false);
                level->Completed = packFile.Flag(jl, levelEntry, "completed", false);
                level->Score = 0;
                std::vector<std::string> stops;
                for (size_t g = 0; g < legs.size(); ++g) {
                    std::string legEntry = levelEntry + "." + Entry("legs", g);
                    Level::LevelPart part;
                    stops.push_back(packFile.Text(legs[g], legEntry, "stop"));
                    const CityLayout::Stop* place = city.FindStop(stops.back());
                    if (place == nullptr) {
                        packFile.Fail(legEntry + ".stop", "no stop named \"" + stops.back() +
                                                              "\" in city.json");
                    }
                    // Each level carries its own stops, so the running copy has its own too.
                    StopBuilder::Built built = StopBuilder::Build(*levelRoot, city, *place);
                    part.TheParkingSpot = built.stop;
                    part.PlaceForPassengersToStandIn = built.waitingArea;
                    part.PassengersAtParkingSpot =
                        packFile.Integer(legs[g], legEntry, "passengers", 0, 40);
                    part.TimeForThisLevelPart =
                        static_cast<float>(packFile.Number(legs[g], legEntry, "time", 0, 3600));
                    if (g > 0 && part.TimeForThisLevelPart <= 0.0f) {
                        packFile.Fail(legEntry + ".time", "a leg needs a time limit above 0");
                    }
                    level->theLevelParts.push_back(part);
                }
                stopNames[level] = std::move(stops);
                levelNames[level] = levelName;
                pack->levelsOfThisPack.push_back(level);
            }
            packs.push_back(std::move(pack));
        }
    } catch (const ContentError& e) {
        Clear();
        error = e.what();
        return false;
    }
    return true;
}

std::vector<LevelPack*> LevelCatalog::Packs() const {
    std::vector<LevelPack*> result;
    for (const auto& pack : packs) {
        result.push_back(pack.get());
    }
    return result;
}

const Difficulty* LevelCatalog::FindDifficulty(const std::string& name) const {
    for (const auto& [key, difficulty] : difficulties) {
        if (key == name) {
            return difficulty.get();
        }
    }
    return nullptr;
}

const std::vector<std::string>& LevelCatalog::StopNames(const Level* level) const {
    static const std::vector<std::string> none;
    auto it = stopNames.find(level);
    return it != stopNames.end() ? it->second : none;
}

const std::string& LevelCatalog::LevelName(const Level* level) const {
    static const std::string none;
    auto it = levelNames.find(level);
    return it != levelNames.end() ? it->second : none;
}
