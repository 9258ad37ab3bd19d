#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

class RectTransform;

// Something the UI draws in its RectTransform's rectangle. Graphics with raycastTarget catch
// presses (and hide whatever is below them from presses).
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // The RectTransform next to this graphic, or nullptr (then it is neither drawn nor hit).
    RectTransform* rectTransform() const;
};

}  // namespace engine
