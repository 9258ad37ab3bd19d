#include "DemoButton.h"

#include "engine/render/Overlay.h"

engine::OverlayPainter::Rect DemoButton::RectFor(glm::vec2 size) {
    const float scale = size.y / 720.0f;
    const float width = 200.0f * scale;
    const float height = 60.0f * scale;
    const float margin = 24.0f * scale;
    return {size.x - width - margin, margin, width, height};
}

void DemoButton::OnEnable() {
    token_ = engine::Overlay::AddDrawer([this](engine::OverlayPainter& p) { Draw(p); });
}

void DemoButton::OnDisable() {
    engine::Overlay::RemoveDrawer(token_);
    token_ = 0;
}

void DemoButton::Draw(engine::OverlayPainter& painter) const {
    const engine::OverlayPainter::Rect r = RectFor(painter.size());
    // A darker rim under the face, as buttons of the menus will have.
    const float rim = r.height * 0.08f;
    painter.DrawRect(r, color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    painter.DrawRect({r.x + rim, r.y + rim, r.width - 2 * rim, r.height - 2 * rim}, color);
    painter.DrawText(caption, r, r.height * 0.5f, captionColor, engine::TextAnchor::MiddleCenter);
}
