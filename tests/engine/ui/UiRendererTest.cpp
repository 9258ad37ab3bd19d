#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/OverlayPainter.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Writes down what the UI asks to draw.
class RecordingPainter : public OverlayPainter {
public:
    explicit RecordingPainter(glm::vec2 pixels) : pixels_(pixels) {}
    glm::vec2 size() const override { return pixels_; }
    void DrawRect(const Rect& r, const glm::vec4& c) override {
        calls.push_back("rect " + Describe(r) + " a" + std::to_string(static_cast<int>(c.a * 10)));
    }
    void DrawTexture(const Rect& r, const Texture&, const glm::vec4&, const Rect&) override {
        calls.push_back("texture " + Describe(r));
    }
    void DrawText(std::string_view text, const Rect& r, float height, const glm::vec4&,
                  TextAnchor anchor) override {
        calls.push_back("text " + std::string(text) + " " + Describe(r) + " h" +
                        std::to_string(static_cast<int>(height)));
        anchors.push_back(anchor);
    }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    std::vector<std::string> calls;
    std::vector<TextAnchor> anchors;  // of each text call

private:
    static std::string Describe(const Rect& r) {
        return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
               " " + std::to_string(static_cast<int>(r.width)) + "x" +
               std::to_string(static_cast<int>(r.height));
    }
    glm::vec2 pixels_;
};

}  // namespace

TEST_F(UiTest, RendererDrawsInTraversalOrderAndSkipsHiddenGraphics) {
    script.SetScreenSize(1280, 720);
    Frame();
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(canvas, "Back", {0, 0}, {100, 50});
    Image* front = MakeImage(canvas, "Front", {10, 10}, {20, 20});
    auto* label = MakeRect(front, "Label", {0, 0}, {20, 20})->AddComponent<Text>();
    label->text = "Go";
    label->fontSize = 12;
    Image* hidden = MakeImage(canvas, "Hidden", {0, 0}, {5, 5});
    hidden->gameObject().SetActive(false);
    Image* clear = MakeImage(canvas, "Clear", {0, 0}, {5, 5});
    clear->color.a = 0.0f;
    back->color.a = 0.5f;

    RecordingPainter painter({1280, 720});
    UiRenderer::Draw(painter);
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"rect 0,0 100x50 a5", "rect 10,10 20x20 a10",
                                                       "text Go 10,10 20x20 h12"}));

    // A drawable with twice the pixels of the window (hi-DPI) gets everything doubled.
    RecordingPainter retina({2560, 1440});
    UiRenderer::Draw(retina);
    EXPECT_EQ(retina.calls.back(), "text Go 20,20 40x40 h24");
}

TEST_F(UiTest, RendererWrapsALongLabelInsideItsRectangleLineByLine) {
    if (FontAtlas::Default() == nullptr) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    script.SetScreenSize(1280, 720);
    Frame();
    Canvas* canvas = MakeCanvas();
    auto* label = MakeRect(canvas, "Message", {100, 100}, {300, 200})->AddComponent<Text>();
    label->text = "Follow the green arrow to the stop, then open the doors.";
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleCenter;

    RecordingPainter painter({1280, 720});
    UiRenderer::Draw(painter);
    ASSERT_GT(painter.calls.size(), 1u) << "one call per line";
    std::string joined;
    int top = 0;
    for (size_t i = 0; i < painter.calls.size(); ++i) {
        // Each line is as wide as the label, one line tall, placed by the centre column.
        const std::string& call = painter.calls[i];
        EXPECT_EQ(painter.anchors[i], TextAnchor::UpperCenter) << call;
        EXPECT_NE(call.find(" 300x20 h20"), std::string::npos) << call;
        const size_t comma = call.rfind(',');
        const int y = std::stoi(call.substr(comma + 1));
        if (i > 0) {
            EXPECT_EQ(y, top - 20) << "lines stack downwards";
        }
        top = y;
        const std::string text = call.substr(5, call.rfind(" 100,") - 5);
        EXPECT_LE(FontAtlas::Default()->LineWidth(text, 20.0f), 300.0f) << text;
        joined += (i > 0 ? " " : "") + text;
    }
    EXPECT_EQ(joined, label->text);
    // The block is centred: as much room above the first line as below the last.
    const int first = std::stoi(painter.calls.front().substr(painter.calls.front().rfind(',') + 1));
    const int lines = static_cast<int>(painter.calls.size());
    EXPECT_NEAR((100 + 200) - (first + 20), top - 100, 1);
    EXPECT_EQ(first - top, (lines - 1) * 20);
}
