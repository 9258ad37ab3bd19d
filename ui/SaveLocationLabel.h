#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class KeyValueStore;
}

namespace Bus_UI {

// Says where the game keeps the player's progress: the save file's path as the game opened it,
// or that nothing is kept beyond this session. Needs a Text on its own object; a long path is
// best left to the Text's middle elision.
class SaveLocationLabel : public engine::ComponentBase<SaveLocationLabel> {
public:
    // The line for `store`; the path's control characters and broken bytes come out escaped.
    static std::string Describe(const engine::KeyValueStore& store);

    void Start() override;

private:
    engine::Ref<engine::Text> text;
};

}  // namespace Bus_UI
