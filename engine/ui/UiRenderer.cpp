#include "engine/ui/UiRenderer.h"

#include <string>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTraversal.h"

namespace engine {
namespace {

// Layout is in window coordinates; the painter may have more pixels (a hi-DPI drawable).
glm::vec2 pixelsPerPoint = glm::vec2(1.0f);

OverlayPainter::Rect ToRect(const ScreenRect& r) {
    return OverlayPainter::Rect{r.min.x * pixelsPerPoint.x, r.min.y * pixelsPerPoint.y,
                                r.width() * pixelsPerPoint.x, r.height() * pixelsPerPoint.y};
}

// The alignment's column on the top row: a line's own rectangle is exactly one line tall.
TextAnchor LineAnchor(TextAnchor alignment) {
    return static_cast<TextAnchor>(TextAnchorColumn(alignment));
}

// Labels rarely change from one frame to the next; laying each out again every frame (trying
// every size for a best fit) would cost far more than drawing it. A layout is kept while its
// label is drawn with the same inputs and dropped after a frame in which it was not drawn.
struct CachedLayout {
    const FontAtlas* font = nullptr;
    std::string text;
    int fontSize = 0;
    int minFontSize = 0;
    bool wrap = false;
    bool bestFit = false;
    bool elideMiddle = false;
    glm::vec2 box{0.0f};
    float pixelsPerUnit = 0.0f;
    TextLayout::Block block;
    unsigned long frame = 0;

    bool Matches(const FontAtlas& f, const Text& label, glm::vec2 b, float ppu) const {
        return font == &f && text == label.text && fontSize == label.fontSize &&
               minFontSize == label.minFontSize && wrap == label.wrap && bestFit == label.bestFit &&
               elideMiddle == label.elideMiddle && box == b && pixelsPerUnit == ppu;
    }
};

std::unordered_map<const Text*, CachedLayout> layouts;
unsigned long drawFrame = 0;

const TextLayout::Block& LayOut(const FontAtlas& font, const Text& label, glm::vec2 box,
                                float pixelsPerUnit) {
    CachedLayout& cached = layouts[&label];
    if (!cached.Matches(font, label, box, pixelsPerUnit)) {
        cached.font = &font;
        cached.text = label.text;
        cached.fontSize = label.fontSize;
        cached.minFontSize = label.minFontSize;
        cached.wrap = label.wrap;
        cached.bestFit = label.bestFit;
        cached.elideMiddle = label.elideMiddle;
        cached.box = box;
        cached.pixelsPerUnit = pixelsPerUnit;
        cached.block = TextLayout::Arrange(font, label, box, pixelsPerUnit);
    }
    cached.frame = drawFrame;
    return cached.block;
}

void DrawLabel(OverlayPainter& painter, const Text& text, const ScreenRect& rect, glm::vec2 unit) {
    const float pixelsPerUnit = unit.y * pixelsPerPoint.y;
    const std::shared_ptr<FontAtlas> font = FontAtlas::Default();
    if (font == nullptr) {  // nothing to measure with; the painter has no glyphs either
        painter.DrawText(text.text, ToRect(rect), static_cast<float>(text.fontSize) * pixelsPerUnit,
                         text.color, text.alignment);
        return;
    }
    // Laid out in the painter's pixels, which is what the glyphs are measured in.
    const ScreenRect pixels{rect.min * pixelsPerPoint, rect.max * pixelsPerPoint};
    const TextLayout::Block& block = LayOut(*font, text, pixels.size(), pixelsPerUnit);
    if (block.lines.size() == 1) {
        painter.DrawText(block.lines.front(), ToRect(rect), block.lineHeight, text.color,
                         text.alignment);
        return;
    }
    for (size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) {
            continue;
        }
        const ScreenRect line = TextLayout::LineRect(block, i, pixels, text.alignment);
        painter.DrawText(block.lines[i],
                         OverlayPainter::Rect{line.min.x, line.min.y, line.width(), line.height()},
                         block.lineHeight, text.color, LineAnchor(text.alignment));
    }
}

bool Drawn(const Graphic* graphic) {
    return graphic != nullptr && graphic->enabled() && graphic->color.a > 0.0f;
}

// Images and raw images draw alike: the part `uv` of a texture tinted by `color`, or a flat
// rectangle of that colour when there is no texture.
void DrawPicture(OverlayPainter& painter, const ScreenRect& rect, const Texture* texture,
                 const glm::vec4& color, const glm::vec4& uv) {
    if (texture != nullptr) {
        painter.DrawTexture(ToRect(rect), *texture, color,
                            OverlayPainter::Rect{uv.x, uv.y, uv.z, uv.w});
    } else {
        painter.DrawRect(ToRect(rect), color);
    }
}

// Each graphic of class T on `object`, through a kept list (drawing never comes back here while
// the list is in use), so a frame allocates nothing.
template <class T, class Draw>
void ForEachGraphic(const GameObject& object, Draw draw) {
    static std::vector<T*> found;
    found.clear();
    object.GetComponents(found);
    for (T* each : found) {
        draw(*each);
    }
}

// One object's graphics, in the order images, raw images, texts.
void DrawObject(OverlayPainter& painter, GameObject& object, const ScreenRect& rect,
                glm::vec2 unit) {
    ForEachGraphic<Image>(object, [&](Image& image) {
        if (Drawn(&image)) {
            DrawPicture(painter, rect, image.sprite.texture, image.color, image.sprite.uvRect);
        }
    });
    ForEachGraphic<RawImage>(object, [&](RawImage& raw) {
        if (Drawn(&raw)) {
            DrawPicture(painter, rect, raw.texture, raw.color, raw.uvRect);
        }
    });
    ForEachGraphic<Text>(object, [&](Text& text) {
        if (Drawn(&text) && !text.text.empty()) {
            DrawLabel(painter, text, rect, unit);
        }
    });
}

}  // namespace

void UiRenderer::Install() {
    // The overlay may have been reset since; replace rather than trust the old token.
    if (token_ != 0) {
        Overlay::RemoveDrawer(token_);
    }
    token_ = Overlay::AddDrawer(&UiRenderer::Draw, 100);
}

void UiRenderer::Draw(OverlayPainter& painter) {
    ++drawFrame;
    const glm::vec2 screen(Input::screenWidth(), Input::screenHeight());
    pixelsPerPoint = screen.x > 0 && screen.y > 0 ? painter.size() / screen : glm::vec2(1.0f);
    UiTraversal::Visit([&painter](GameObject& object, const ScreenRect& rect, glm::vec2 unit) {
        if (rect.width() > 0.0f && rect.height() > 0.0f) {
            DrawObject(painter, object, rect, unit);
        }
    });
    std::erase_if(layouts, [](const auto& entry) { return entry.second.frame != drawFrame; });
}

}  // namespace engine
