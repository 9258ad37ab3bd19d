#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class OverlayPainter;

// The 2D layer's drawers: after the scene, the renderer calls each with its painter, lowest
// `order` first, then in the order they were added.
class Overlay {
public:
    using Drawer = std::function<void(OverlayPainter&)>;

    // Returns a token for RemoveDrawer.
    static int AddDrawer(Drawer drawer, int order = 0);
    static void RemoveDrawer(int token);
    static void DrawAll(OverlayPainter& painter);
    static size_t drawerCount() { return drawers_.size(); }
    // Forgets every drawer (tests).
    static void Reset();

private:
    struct Entry {
        int token;
        int order;
        // Shared, so a frame's snapshot holds the drawers without copying them.
        std::shared_ptr<const Drawer> draw;
    };
    static inline std::vector<Entry> drawers_;
    static inline int nextToken_ = 1;
};

}  // namespace engine
