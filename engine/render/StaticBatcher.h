#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// Joins scenery that never moves into a few large meshes, once, after its scene is built: each
// draw call costs the renderer far more than the triangles in it, and a street is hundreds of
// small boxes. The caller declares everything under `root` static; of that, only plain pieces
// are joined: an active object with an enabled, opaque renderer whose valid mesh it draws, and
// nothing on it or between it and the root but transforms, renderers and colliders (a rigidbody
// or a behaviour means something may move it, switch it or look it up).
//
// Pieces are grouped by the cell of a grid on X and Z (`cellSize`) their centre falls in, so the
// camera still culls by area; a piece wider than a cell goes with the other wide ones of the
// whole root. Within a group, pieces whose material is a plain colour (no textures, no emission)
// share one mesh with the colour moved into the vertex colours, which the renderer multiplies the
// same way, as long as their materials agree on being unlit, snow-free and their sway; other
// materials get a mesh each, drawn with that material. Swaying pieces are joined only with pieces
// standing at the same height, and their mesh stands there, since the sway grows with the height
// above the mesh's origin. The joined renderers are children of the root, each at the centre of
// its mesh (a swaying one at its pieces' height); the source renderers are disabled (their objects,
// colliders included, stay as they were). Later changes to the sources' meshes, materials or poses
// do not show.
class StaticBatcher {
public:
    struct Result {
        // Renderers disabled because their pieces were joined.
        int sources = 0;
        // Renderers made.
        int batches = 0;
    };

    static Result Combine(GameObject& root, glm::vec2 cellSize);
};

}  // namespace engine
