#include "content/LevelCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/DataFileReader.h"
#include "content/DataFolder.h"
#include "content/MoodFaces.h"
#include "content/PackPictures.h"
#include "content/StopBuilder.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "level/Level.h"
#include "level/ParkingSpotTrigger.h"

using nlohmann::json;

struct LevelCatalog::BandRecord {
    std::string icon;
    Difficulty::HappinessLevel level;  // its icon is set when the band is built
};

struct LevelCatalog::DifficultyRecord {
    std::string name;
    Difficulty values;  // without bands; those come from `bands`
    std::vector<BandRecord> bands;
};

struct LevelCatalog::LegRecord {
    std::string stop;
    const CityLayout::Stop* place = nullptr;
    int32_t passengers = 0;
    float time = 0.0f;
};

struct LevelCatalog::LevelRecord {
    std::string name;
    std::string description;
    Weather weather = Weather::None;
    TimeOfDay time = TimeOfDay::Day;
    std::string difficulty;
    bool unlocked = false;
    bool completed = false;
    std::vector<LegRecord> legs;
};

struct LevelCatalog::PackRecord {
    std::string name;
    int district = -1;  // in the grid's districts; -1: the pack keeps to none
    engine::Color color;
    bool unlocked = true;
    std::vector<LevelRecord> levels;
};

namespace {

Weather ParseWeather(const DataFileReader& file, const std::string& entry,
                     const std::string& text) {
    if (text == "None")
        return Weather::None;
    if (text == "Snow")
        return Weather::Snow;
    if (text == "Rain")
        return Weather::Rain;
    if (text == "Wind")
        return Weather::Wind;
    file.Fail(entry, "unknown weather \"" + text + "\" (None, Snow, Rain or Wind)");
}

// The optional "time" of a level; levels without one are driven by day.
TimeOfDay ReadTimeOfDay(const DataFileReader& file, const json& level, const std::string& entry) {
    if (!level.contains("time")) {
        return TimeOfDay::Day;
    }
    const std::string text = file.Text(level, entry, "time");
    if (text == "Day")
        return TimeOfDay::Day;
    if (text == "Evening")
        return TimeOfDay::Evening;
    if (text == "Night")
        return TimeOfDay::Night;
    file.Fail(entry + ".time", "unknown time of day \"" + text + "\" (Day, Evening or Night)");
}

// The optional one-line "description" of a level: printable and short enough for its line on the
// level selection.
std::string ReadDescription(const DataFileReader& file, const json& level,
                            const std::string& entry) {
    if (!level.contains("description")) {
        return {};
    }
    const std::string text = file.Text(level, entry, "description");
    if (text.empty() || text.size() > LevelCatalog::kMaxDescription) {
        file.Fail(entry + ".description",
                  "must be 1 to " + std::to_string(LevelCatalog::kMaxDescription) +
                      " characters long, got " + std::to_string(text.size()));
    }
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        file.Fail(entry + ".description", "must be one line without control characters");
    }
    return text;
}

bool IsMood(const std::string& name) {
    const std::vector<std::string>& moods = MoodFaces::Names();
    return std::find(moods.begin(), moods.end(), name) != moods.end();
}

std::string MoodList() {
    std::string known;
    for (const std::string& mood : MoodFaces::Names()) {
        known += (known.empty() ? "" : ", ") + mood;
    }
    return known;
}

engine::Color ReadColor(const DataFileReader& file, const json& pack, const std::string& entry) {
    const json& color = file.Field(pack, entry, "color");
    if (!color.is_array() || color.size() != 4) {
        file.Fail(entry + ".color", "expected four numbers (red, green, blue, alpha)");
    }
    float c[4];
    for (size_t k = 0; k < 4; ++k) {
        if (!color[k].is_number() || color[k].get<double>() < 0 || color[k].get<double>() > 1) {
            file.Fail(entry + ".color", "each part must be a number from 0 to 1");
        }
        c[k] = color[k].get<float>();
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
}

// Every record of the list `key` in folder/name, each read by readOne(file, item, entry, earlier).
template <typename Record, typename ReadOne>
std::vector<Record> ReadRecords(const std::string& folder, const std::string& name, const char* key,
                                ReadOne readOne) {
    DataFileReader file(name);
    json root = file.Parse(folder + "/" + name);
    const json& list = file.List(root, "file", key);
    std::vector<Record> records;
    for (size_t i = 0; i < list.size(); ++i) {
        records.push_back(readOne(file, list[i], DataFileReader::Entry(key, i), records));
    }
    return records;
}

}  // namespace

LevelCatalog::LevelCatalog() = default;

LevelCatalog::~LevelCatalog() = default;

std::string LevelCatalog::DefaultFolder() {
    std::string error;
    return DataFolder::Find(error);
}

void LevelCatalog::Clear() {
    icons.clear();
    faces.clear();
    packPictures.clear();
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
        std::vector<DifficultyRecord> difficultyRecords = ReadDifficulties(folder);
        if (!city.Load(folder, error)) {
            throw DataFileReader::Error(error);
        }
        std::vector<PackRecord> packRecords = ReadPacks(folder, difficultyRecords);

        for (const DifficultyRecord& record : difficultyRecords) {
            AddDifficulty(record);
        }
        for (size_t p = 0; p < packRecords.size(); ++p) {
            AddPack(packRecords[p], p);
        }
    } catch (const DataFileReader::Error& e) {
        Clear();
        error = e.what();
        return false;
    }
    return true;
}

std::vector<LevelCatalog::DifficultyRecord> LevelCatalog::ReadDifficulties(
    const std::string& folder) {
    return ReadRecords<DifficultyRecord>(folder, "difficulties.json", "difficulties",
                                         &LevelCatalog::ReadDifficulty);
}

LevelCatalog::DifficultyRecord LevelCatalog::ReadDifficulty(
    const DataFileReader& file, const json& d, const std::string& entry,
    const std::vector<DifficultyRecord>& earlier) {
    DifficultyRecord record;
    record.name = file.Text(d, entry, "name");
    for (const DifficultyRecord& other : earlier) {
        if (other.name == record.name) {
            file.Fail(entry + ".name", "\"" + record.name + "\" is used twice");
        }
    }
    const double big = 1e6;
    Difficulty& v = record.values;
    v.goldPenaltyForRidingThroughRedLight =
        file.Integer(d, entry, "goldPenaltyForRidingThroughRedLight", 0, 1000000);
    v.happinessPenaltyForRidingThroughRedLight = static_cast<float>(
        file.Number(d, entry, "happinessPenaltyForRidingThroughRedLight", 0, big));
    v.goldPenaltyForHardBreak = file.Integer(d, entry, "goldPenaltyForHardBreak", 0, 1000000);
    v.happinessPenaltyForHardBreak =
        static_cast<float>(file.Number(d, entry, "happinessPenaltyForHardBreak", 0, big));
    v.goldPenaltyForArrivingTooLate =
        file.Integer(d, entry, "goldPenaltyForArrivingTooLate", 0, 1000000);
    v.happinessPenaltyForArrivingTooLate =
        static_cast<float>(file.Number(d, entry, "happinessPenaltyForArrivingTooLate", 0, big));
    v.goldRewardForArrivingInTime =
        file.Integer(d, entry, "goldRewardForArrivingInTime", 0, 1000000);
    v.happinessRewardForArrivingInTime =
        static_cast<float>(file.Number(d, entry, "happinessRewardForArrivingInTime", 0, big));
    v.maxAmountOfMistakesAllowed = file.Integer(d, entry, "maxAmountOfMistakesAllowed", 0, 1000000);
    v.startingHappiness = static_cast<float>(file.Number(d, entry, "startingHappiness", -big, big));

    const json& bands = file.List(d, entry, "happinessLevels");
    for (size_t b = 0; b < bands.size(); ++b) {
        std::string bandEntry = entry + "." + DataFileReader::Entry("happinessLevels", b);
        BandRecord band = ReadBand(file, bands[b], bandEntry);
        if (!record.bands.empty() &&
            band.level.happinessBorder >= record.bands.back().level.happinessBorder) {
            file.Fail(bandEntry + ".border", "bands must be listed from the highest border down");
        }
        record.bands.push_back(band);
    }
    // A band must always exist: the lowest one reaches below anything play can reach.
    if (record.bands.back().level.happinessBorder > v.startingHappiness) {
        file.Fail(entry + ".happinessLevels",
                  "the last band's border must not be above startingHappiness");
    }
    return record;
}

LevelCatalog::BandRecord LevelCatalog::ReadBand(const DataFileReader& file, const json& band,
                                                const std::string& entry) {
    BandRecord record;
    record.icon = file.Text(band, entry, "icon");
    if (!IsMood(record.icon)) {
        file.Fail(entry + ".icon",
                  "no face is called \"" + record.icon + "\" (" + MoodList() + ")");
    }
    record.level.happinessBorder =
        static_cast<float>(file.Number(band, entry, "border", -1e9, 1e9));
    record.level.happinessMultiplier =
        static_cast<float>(file.Number(band, entry, "multiplier", 0, 100));
    return record;
}

std::vector<LevelCatalog::PackRecord> LevelCatalog::ReadPacks(
    const std::string& folder, const std::vector<DifficultyRecord>& difficultyRecords) const {
    return ReadRecords<PackRecord>(folder, "packs.json", "packs",
                                   [&](const DataFileReader& file, const json& pack,
                                       const std::string& entry, const std::vector<PackRecord>&) {
                                       return ReadPack(file, pack, entry, difficultyRecords);
                                   });
}

LevelCatalog::PackRecord LevelCatalog::ReadPack(
    const DataFileReader& file, const json& pack, const std::string& entry,
    const std::vector<DifficultyRecord>& difficultyRecords) const {
    PackRecord record;
    record.name = file.Text(pack, entry, "name");
    record.color = ReadColor(file, pack, entry);
    record.unlocked = file.Flag(pack, entry, "unlocked", true);
    if (pack.contains("district")) {
        const std::string name = file.Text(pack, entry, "district");
        const auto& districts = city.grid.districts;
        const auto found =
            std::find_if(districts.begin(), districts.end(),
                         [&](const GridLayout::District& d) { return d.name == name; });
        if (found == districts.end()) {
            file.Fail(entry + ".district", "no district named \"" + name + "\" in grid.json");
        }
        record.district = static_cast<int>(found - districts.begin());
    }
    const json& levels = file.List(pack, entry, "levels");
    for (size_t l = 0; l < levels.size(); ++l) {
        const std::string levelEntry = entry + "." + DataFileReader::Entry("levels", l);
        record.levels.push_back(ReadLevel(file, levels[l], levelEntry, difficultyRecords));
        // A pack plays in its own part of the city.
        const std::vector<LegRecord>& legs = record.levels.back().legs;
        for (size_t g = 0; g < legs.size() && record.district >= 0; ++g) {
            if (legs[g].place->district != record.district) {
                const std::string& lies = city.DistrictName(*legs[g].place);
                file.Fail(levelEntry + "." + DataFileReader::Entry("legs", g) + ".stop",
                          "\"" + legs[g].stop + "\" lies " +
                              (lies.empty() ? "in no district" : "in \"" + lies + "\"") +
                              ", not in the pack's district \"" +
                              city.grid.districts[static_cast<size_t>(record.district)].name +
                              "\"");
            }
        }
    }
    return record;
}

LevelCatalog::LevelRecord LevelCatalog::ReadLevel(
    const DataFileReader& file, const json& level, const std::string& entry,
    const std::vector<DifficultyRecord>& difficultyRecords) const {
    LevelRecord record;
    record.name = file.Text(level, entry, "name");
    record.description = ReadDescription(file, level, entry);
    record.weather = ParseWeather(file, entry + ".weather", file.Text(level, entry, "weather"));
    record.time = ReadTimeOfDay(file, level, entry);
    record.difficulty = file.Text(level, entry, "difficulty");
    if (std::none_of(difficultyRecords.begin(), difficultyRecords.end(),
                     [&](const DifficultyRecord& d) { return d.name == record.difficulty; })) {
        file.Fail(entry + ".difficulty", "no difficulty named \"" + record.difficulty + "\"");
    }
    const json& legs = file.List(level, entry, "legs");
    if (legs.size() < 2) {
        file.Fail(entry + ".legs", "needs a starting stop and at least one leg");
    }
    record.unlocked = file.Flag(level, entry, "unlocked", false);
    record.completed = file.Flag(level, entry, "completed", false);
    for (size_t g = 0; g < legs.size(); ++g) {
        record.legs.push_back(
            ReadLeg(file, legs[g], entry + "." + DataFileReader::Entry("legs", g), g == 0));
    }
    return record;
}

LevelCatalog::LegRecord LevelCatalog::ReadLeg(const DataFileReader& file, const json& leg,
                                              const std::string& entry, bool starting) const {
    LegRecord record;
    record.stop = file.Text(leg, entry, "stop");
    record.place = city.FindStop(record.stop);
    if (record.place == nullptr) {
        file.Fail(entry + ".stop", "no stop named \"" + record.stop + "\" in city.json");
    }
    record.passengers = file.Integer(leg, entry, "passengers", 0, 40);
    record.time = static_cast<float>(file.Number(leg, entry, "time", 0, 3600));
    if (!starting && record.time <= 0.0f) {
        file.Fail(entry + ".time", "a leg needs a time limit above 0");
    }
    return record;
}

void LevelCatalog::AddDifficulty(const DifficultyRecord& record) {
    auto difficulty = std::make_unique<Difficulty>(record.values);
    for (const BandRecord& band : record.bands) {
        auto icon = std::make_unique<engine::Sprite>();
        icon->name = band.icon;
        icon->texture = Face(band.icon);
        Difficulty::HappinessLevel level = band.level;
        level.happinessIcon = icon.get();
        difficulty->happinessLevels.push_back(level);
        icons.push_back(std::move(icon));
    }
    difficulties.emplace_back(record.name, std::move(difficulty));
}

void LevelCatalog::AddPack(const PackRecord& record, size_t packIndex) {
    auto pack = std::make_unique<LevelPack>();
    pack->nameOfPack = record.name;
    pack->colorOfPack = record.color;
    pack->Unlocked = record.unlocked;
    packPictures.push_back(PackPictures::Draw(packIndex, record.color.ToVec4()));
    pack->pictureOfPack = packPictures.back().get();
    for (size_t l = 0; l < record.levels.size(); ++l) {
        pack->levelsOfThisPack.push_back(BuildLevel(
            record.levels[l], "Level " + std::to_string(packIndex) + "-" + std::to_string(l)));
    }
    packs.push_back(std::move(pack));
}

Level* LevelCatalog::BuildLevel(const LevelRecord& record, const std::string& templateName) {
    engine::GameObject* root = engine::CreateTemplate(templateName);
    Level* level = root->AddComponent<Level>();
    level->nameOfLevel = record.name;
    level->descriptionOfLevel = record.description;
    level->LevelWeather = record.weather;
    level->LevelTimeOfDay = record.time;
    level->MyDifficulty = FindDifficulty(record.difficulty);
    level->Unlocked = record.unlocked;
    level->Completed = record.completed;
    level->Score = 0;
    std::vector<std::string> stops;
    for (const LegRecord& leg : record.legs) {
        // Each level carries its own stops, so the running copy has its own too.
        StopBuilder::Built built = StopBuilder::Build(*root, city, *leg.place);
        Level::LevelPart part;
        part.TheParkingSpot = built.stop;
        part.PlaceForPassengersToStandIn = built.waitingArea;
        part.PassengersAtParkingSpot = leg.passengers;
        part.TimeForThisLevelPart = leg.time;
        level->theLevelParts.push_back(part);
        stops.push_back(leg.stop);
    }
    stopNames[level] = std::move(stops);
    levelNames[level] = record.name;
    return level;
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
