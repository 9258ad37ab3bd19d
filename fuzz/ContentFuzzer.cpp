// The content loader on a data folder one of whose files is the input; the others are shipped.
//
// Input: a first line naming the file ("packs.json", "difficulties.json", "city.json" or
// "grid.json") and its content after it. Any other first line makes the whole input packs.json.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FuzzHarness.h"
#include "content/GridNetwork.h"
#include "content/LevelCatalog.h"
#include "content/RouteFinder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "level/Level.h"
#include "level/LevelPack.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"packs.json", "difficulties.json", "city.json", "grid.json"};

// The shipped files, read once.
const std::map<std::string, std::string>& Shipped() {
    // The initialiser runs on the first call only. Binary mode keeps the bytes exact, and a file
    // that cannot be opened ends up as empty text.
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        for (const char* name : kFiles) {
            std::ifstream in(fs::path(LevelCatalog::DefaultFolder()) / name, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            read[name] = text.str();
        }
        return read;
    }();
    return files;
}

// A folder of this process's own, so parallel fuzzers never share one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("busgame-fuzz-content-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return path;
    }();
    return folder;
}

// Turns a heading in degrees into a unit vector on the ground plane: 0 points along +z, and 90
// along +x, since its sine is 1 and its cosine about 0.
glm::vec3 Heading(const CityLayout::Stop& stop) {
    const float a = glm::radians(stop.heading);
    return {std::sin(a), 0.0f, std::cos(a)};
}

}  // namespace

// Writes a complete data folder with one file replaced, loads it, and checks either that a refusal
// is complete or that the accepted content can be played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = FuzzHarness::Text(data, size);
    std::string target = "packs.json";
    std::string_view body = input;
    size_t newline = input.find('\n');
    std::string_view first = input.substr(0, newline);
    for (const char* name : kFiles) {
        // A name counts only when a newline ends it. "city.json\n{}" puts "{}" into city.json,
        // while "city.json" alone has no newline and becomes the content of packs.json.
        if (newline != std::string_view::npos && first == name) {
            target = name;
            body = input.substr(newline + 1);
        }
    }
    // All four files are rewritten for each input, because the previous one may have replaced a
    // different file. Each stream is a temporary that closes at the end of its statement, so the
    // content is written out before Load reads it.
    for (const auto& [name, text] : Shipped()) {
        std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc)
            << (name == target ? std::string(body) : text);
    }

    FuzzHarness::BeginInput();
    {
        // The block destroys the catalog before EndInput shuts the engine down.
        LevelCatalog catalog;
        std::string error;
        if (!catalog.Load(Folder().string(), error)) {
            // A refusal must give a reason and undo partial work: no packs remain, and no objects
            // are left in the template scene.
            FuzzHarness::Require(
                !error.empty() && catalog.Packs().empty() &&
                    engine::SceneManager::TemplateScene().GetRootGameObjects().empty(),
                "a refused data folder says why and leaves nothing behind");
        } else {
            for (const LevelPack* pack : catalog.Packs()) {
                for (const auto& ref : pack->LevelsOfThisPack()) {
                    const Level* level = ref.Get();
                    // The null tests come first, so a missing level or difficulty breaks the rule
                    // instead of being dereferenced.
                    FuzzHarness::Require(level != nullptr && level->MyDifficulty != nullptr &&
                                             level->TheLevelParts().size() >= 2,
                                         "every loaded level has a difficulty and a leg");
                    for (const Level::LevelPart& part : level->TheLevelParts()) {
                        FuzzHarness::Require(std::isfinite(part.TimeForThisLevelPart),
                                             "leg times are finite");
                    }
                }
            }
            // Whatever the data allows, every stop can be driven to from the first one.
            const CityLayout& city = catalog.City();
            const RoadNetwork network = GridNetwork::Build(city.grid);
            const RouteFinder routes(network);
            // Relies on an accepted catalog having at least one stop.
            const CityLayout::Stop& origin = city.stops.front();
            for (const CityLayout::Stop& stop : city.stops) {
                // The headings count as well as the positions. The first stop is also tried
                // against itself, so even that route must not be empty.
                FuzzHarness::Require(
                    !routes.Find(origin.position, Heading(origin), stop.position, Heading(stop))
                         .Empty(),
                    "every stop can be reached");
            }
        }
    }
    FuzzHarness::EndInput();
    return 0;
}
