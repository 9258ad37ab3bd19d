// The authored screens at the window sizes players use: every label fits its rectangle and every
// shade dims the whole screen.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/FontAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/content/ShippedContent.h"
#include "ui/MainMenuPanel.h"

using engine::SceneManager;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct ScreenSize {
    int width;
    int height;
};

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    out.push_back(&object);
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Collect(t.GetChild(i)->gameObject(), out);
    }
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        Show({1280, 720});
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
    }

    static void Show(ScreenSize size) {
        engine::InputFrame frame;
        frame.screenWidth = size.width;
        frame.screenHeight = size.height;
        engine::Input::Publish(frame);
    }

    // Starts the game and opens the screen at `buildIndex` the way the game reaches it, with its
    // components started and a second run so they have filled their labels and the boxes that
    // slide in have arrived.
    // The content's templates go with the engine, so every opening loads it afresh.
    void Open(int buildIndex) {
        engine::Engine::Shutdown();
        content = LoadShippedContent();
        ASSERT_TRUE(content);
        SceneManager::LoadScene(0);
        for (int frame = 0; frame < 60 && SceneManager::GetActiveScene().buildIndex() <= 0;
             ++frame) {
            engine::Engine::Step(kStep);
        }
        if (buildIndex == 3) {
            SceneManager::LoadScene(3, engine::LoadSceneMode::Additive);
        } else if (buildIndex != SceneManager::GetActiveScene().buildIndex()) {
            SceneManager::LoadScene(buildIndex);
        }
        for (int frame = 0; frame < 60; ++frame) {
            engine::Engine::Step(kStep);
        }
    }

    // Every object of the open scenes, shown or hidden.
    static std::vector<engine::GameObject*> Objects() {
        std::vector<engine::GameObject*> objects;
        for (engine::Scene* scene : SceneManager::LoadedScenes()) {
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                Collect(*root, objects);
            }
        }
        return objects;
    }

    std::unique_ptr<GameContent> content;
};

// Every label with text, laid out as the renderer lays it out, stays inside its rectangle and
// on the screen.
void ExpectLabelsFit(const char* screen, ScreenSize size, const engine::FontAtlas& font,
                     const std::vector<engine::GameObject*>& objects, int* checked) {
    const glm::vec2 screenSize(size.width, size.height);
    for (engine::GameObject* object : objects) {
        const auto* rect = object->GetComponent<engine::RectTransform>();
        for (const engine::Text* label : object->GetComponents<engine::Text>()) {
            if (rect == nullptr || label->text.empty()) {
                continue;
            }
            ++checked[0];
            glm::vec2 unit(1.0f);
            const engine::ScreenRect box = rect->screenRect(&unit);
            const engine::TextLayout::Block block =
                engine::TextLayout::Arrange(font, *label, box.size(), unit.y);
            std::ostringstream where;
            where << screen << " at " << size.width << "x" << size.height << ": " << PathOf(*object)
                  << " \"" << label->text << "\" needs " << block.size.x << "x" << block.size.y
                  << " at size " << block.fontSize << ", has " << box.width() << "x"
                  << box.height();
            EXPECT_TRUE(engine::TextLayout::Fits(block, box.size())) << where.str();
            // The block sits in the box by the alignment's column and row.
            const int column = static_cast<int>(label->alignment) % 3;
            const int row = static_cast<int>(label->alignment) / 3;
            const glm::vec2 slack = box.size() - block.size;
            const glm::vec2 low(box.min.x + slack.x * 0.5f * static_cast<float>(column),
                                box.min.y + slack.y * (1.0f - 0.5f * static_cast<float>(row)));
            EXPECT_GE(low.x, -0.5f) << where.str() << " runs off the left edge";
            EXPECT_GE(low.y, -0.5f) << where.str() << " runs off the bottom";
            EXPECT_LE(low.x + block.size.x, screenSize.x + 0.5f)
                << where.str() << " runs off the right edge";
            EXPECT_LE(low.y + block.size.y, screenSize.y + 0.5f)
                << where.str() << " runs off the top";
        }
    }
}

}  // namespace

TEST_F(ScreenLayoutTest, EveryAuthoredLabelFitsAtTheUsualWindowSizes) {
    const std::shared_ptr<engine::FontAtlas> font = engine::FontAtlas::Default();
    if (font == nullptr) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    const struct {
        const char* name;
        int buildIndex;
        int atLeast;  // labels expected, so a screen that fails to build cannot pass
    } screens[] = {{"menu", 1, 30}, {"game", 2, 30}, {"loading screen", 3, 3}};
    for (const auto& screen : screens) {
        Open(screen.buildIndex);
        const std::vector<engine::GameObject*> objects = Objects();
        // A box that slides in is checked where it comes to rest, also on a panel not shown.
        for (engine::GameObject* object : objects) {
            if (auto* menu = object->GetComponent<Bus_UI::MainMenuPanel>();
                menu != nullptr && menu->dailyMissionContainer) {
                menu->dailyMissionContainer->anchoredPosition.y = menu->endY;
            }
        }
        for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{800, 480}}) {
            Show(size);
            int checked = 0;
            ExpectLabelsFit(screen.name, size, *font, objects, &checked);
            EXPECT_GE(checked, screen.atLeast) << screen.name;
        }
        Show({1280, 720});
    }
}

TEST_F(ScreenLayoutTest, ShadesCoverTheWholeScreenAtEveryShape) {
    const struct {
        const char* name;
        int buildIndex;
        int shades;  // the panels and pop-ups that dim what is behind them
    } screens[] = {{"menu", 1, 5}, {"game", 2, 4}};
    const ScreenSize sizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {800, 480}};
    for (const auto& screen : screens) {
        Open(screen.buildIndex);
        std::vector<const engine::Image*> shades;
        for (engine::GameObject* object : Objects()) {
            for (const engine::Image* image : object->GetComponents<engine::Image>()) {
                if (image->color == Palette::kShade) {
                    shades.push_back(image);
                }
            }
        }
        EXPECT_EQ(static_cast<int>(shades.size()), screen.shades) << screen.name;
        for (const ScreenSize size : sizes) {
            Show(size);
            for (const engine::Image* shade : shades) {
                const auto* rect = shade->gameObject().GetComponent<engine::RectTransform>();
                ASSERT_NE(rect, nullptr);
                const engine::ScreenRect r = rect->screenRect();
                EXPECT_TRUE(r.min.x <= 0.0f && r.min.y <= 0.0f && r.max.x >= size.width &&
                            r.max.y >= size.height)
                    << screen.name << " at " << size.width << "x" << size.height << ": "
                    << PathOf(shade->gameObject()) << " covers " << r.min.x << "," << r.min.y
                    << " to " << r.max.x << "," << r.max.y;
            }
        }
        Show({1280, 720});
    }
}
