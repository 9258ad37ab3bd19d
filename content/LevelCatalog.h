#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/Difficulty.h"
#include "content/CityLayout.h"
#include "level/LevelPack.h"

namespace engine {
struct Sprite;
class Texture;
}

// The authored difficulties, level packs and level templates, read from the data folder. The
// catalogue owns them for the life of the program; level templates live in the template store.
class LevelCatalog {
public:
    LevelCatalog();
    ~LevelCatalog();
    LevelCatalog(const LevelCatalog&) = delete;
    LevelCatalog& operator=(const LevelCatalog&) = delete;

    // Reads difficulties.json, city.json and packs.json from `folder`, building every level's stops
    // into its template. On failure `error` names the file, the entry and what is wrong, and the
    // catalogue is left empty.
    bool Load(const std::string& folder, std::string& error);

    const CityLayout& City() const { return city; }

    std::vector<LevelPack*> Packs() const;
    const Difficulty* FindDifficulty(const std::string& name) const;
    // The names of the stops at the end of each leg of a level template, in leg order.
    const std::vector<std::string>& StopNames(const Level* level) const;
    // The display name of a level template.
    const std::string& LevelName(const Level* level) const;

    // The data folder of this build (overridable with BUSGAME_DATA_DIR).
    static std::string DefaultFolder();

private:
    void Clear();
    // The face drawn for `mood`, drawn once and shared by every band with that mood; nullptr
    // for a name no face has.
    engine::Texture* Face(const std::string& mood);

    CityLayout city;
    std::map<std::string, std::shared_ptr<engine::Texture>> faces;
    std::vector<std::unique_ptr<engine::Sprite>> icons;
    std::vector<std::pair<std::string, std::unique_ptr<Difficulty>>> difficulties;
    std::vector<std::unique_ptr<LevelPack>> packs;
    std::map<const Level*, std::vector<std::string>> stopNames;
    std::map<const Level*, std::string> levelNames;
};
