#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/CityLayout.h"
#include "level/Difficulty.h"
#include "level/LevelPack.h"

class DataFileReader;
namespace engine {
struct Sprite;
class Texture;
}  // namespace engine

// The authored difficulties, level packs and level templates, read from the data folder. The
// catalogue owns them for the life of the program; level templates live in the template store.
class LevelCatalog {
public:
    LevelCatalog();
    ~LevelCatalog();
    LevelCatalog(const LevelCatalog&) = delete;
    LevelCatalog& operator=(const LevelCatalog&) = delete;

    // Reads difficulties.json, city.json and packs.json from `folder` and, once all of it is valid
    // (a pack that names a district of grid.json keeps every stop of its levels in it), builds
    // every level's stops into its template. On failure `error` names the file, the entry
    // and what is wrong, the catalogue is left empty and no template is built.
    bool Load(const std::string& folder, std::string& error);

    const CityLayout& City() const { return city; }

    std::vector<LevelPack*> Packs() const;
    const Difficulty* FindDifficulty(const std::string& name) const;
    // The names of the stops at the end of each leg of a level template, in leg order.
    const std::vector<std::string>& StopNames(const Level* level) const;
    // The display name of a level template.
    const std::string& LevelName(const Level* level) const;

    // The longest route description a level may have: one line on the level selection.
    static constexpr size_t kMaxDescription = 80;

    // The data folder DataFolder finds (BUSGAME_DATA_DIR, the installed data or this build's);
    // empty when there is none, and DataFolder::Find says why.
    static std::string DefaultFolder();

private:
    // What the data files say, each record checked in full before anything is built from it, so a
    // file refused half-way leaves no level template or stop behind.
    struct BandRecord;
    struct DifficultyRecord;
    struct LegRecord;
    struct LevelRecord;
    struct PackRecord;

    static std::vector<DifficultyRecord> ReadDifficulties(const std::string& folder);
    static DifficultyRecord ReadDifficulty(const DataFileReader& file, const nlohmann::json& value,
                                           const std::string& entry,
                                           const std::vector<DifficultyRecord>& earlier);
    static BandRecord ReadBand(const DataFileReader& file, const nlohmann::json& value,
                               const std::string& entry);
    // Packs name difficulties and the city's stops, so those are read first.
    std::vector<PackRecord> ReadPacks(const std::string& folder,
                                      const std::vector<DifficultyRecord>& difficultyRecords) const;
    PackRecord ReadPack(const DataFileReader& file, const nlohmann::json& value,
                        const std::string& entry,
                        const std::vector<DifficultyRecord>& difficultyRecords) const;
    LevelRecord ReadLevel(const DataFileReader& file, const nlohmann::json& value,
                          const std::string& entry,
                          const std::vector<DifficultyRecord>& difficultyRecords) const;
    // The first leg is the starting stop, which alone may have no time limit.
    LegRecord ReadLeg(const DataFileReader& file, const nlohmann::json& value,
                      const std::string& entry, bool starting) const;

    void AddDifficulty(const DifficultyRecord& record);
    void AddPack(const PackRecord& record, size_t packIndex);
    // The level's template in the template store, with its stops built into it.
    Level* BuildLevel(const LevelRecord& record, const std::string& templateName);

    void Clear();
    // The face drawn for `mood`, drawn once and shared by every band with that mood; nullptr
    // for a name no face has.
    engine::Texture* Face(const std::string& mood);

    CityLayout city;
    std::map<std::string, std::shared_ptr<engine::Texture>> faces;
    std::vector<std::shared_ptr<engine::Texture>> packPictures;
    std::vector<std::unique_ptr<engine::Sprite>> icons;
    std::vector<std::pair<std::string, std::unique_ptr<Difficulty>>> difficulties;
    std::vector<std::unique_ptr<LevelPack>> packs;
    std::map<const Level*, std::vector<std::string>> stopNames;
    std::map<const Level*, std::string> levelNames;
};
