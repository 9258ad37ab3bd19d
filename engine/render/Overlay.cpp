#include "engine/render/Overlay.h"

#include <algorithm>

namespace engine {

int Overlay::AddDrawer(Drawer drawer, int order) {
    const int token = nextToken_++;
    // Insert after every entry of the same or lower order, so equal orders keep insertion order.
    auto at = std::upper_bound(drawers_.begin(), drawers_.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    drawers_.insert(at, Entry{token, order, std::make_shared<const Drawer>(std::move(drawer))});
    return token;
}

void Overlay::RemoveDrawer(int token) {
    std::erase_if(drawers_, [token](const Entry& e) { return e.token == token; });
}

void Overlay::DrawAll(OverlayPainter& painter) {
    // A drawer may add or remove drawers; those changes apply from the next frame.
    // The snapshot is kept between frames, so it allocates nothing once grown.
    static std::vector<Entry> snapshot;
    snapshot.assign(drawers_.begin(), drawers_.end());
    for (const Entry& e : snapshot) {
        const bool stillThere = std::any_of(drawers_.begin(), drawers_.end(),
                                            [&](const Entry& d) { return d.token == e.token; });
        if (stillThere && e.draw && *e.draw) {
            (*e.draw)(painter);
        }
    }
    snapshot.clear();  // lets go of drawers removed meanwhile
}

void Overlay::Reset() {
    drawers_.clear();
}

}  // namespace engine
