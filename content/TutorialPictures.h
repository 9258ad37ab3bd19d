#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The pictures of the driving lessons' pages, drawn in code at start-up: drive, steer, stop in
// the bay, open the doors, wait for boarding, follow the arrow.
class TutorialPictures {
public:
    static int Count();
    // A new picture for lesson page `page`; nullptr when there is no such page.
    static std::shared_ptr<engine::Texture> Draw(int page);
};
