#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DemoScene.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

std::string Binary() {
    const char* binary = std::getenv("BUSGAME_BINARY");
    return binary != nullptr ? binary : "";
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Runs a shell command, returning its exit status and combined output.
int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        *output += buffer.data();
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Image {
public:
    explicit Image(const std::string& path) {
        data_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3);
    }
    ~Image() { stbi_image_free(data_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool loaded() const { return data_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // (x, y) from the bottom-left, as the engine counts screen pixels.
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = data_ + ((height_ - 1 - y) * width_ + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }

private:
    unsigned char* data_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// Where the demo's camera sees a world point, for this image size.
glm::vec2 DemoScreenPoint(const char* objectName) {
    engine::Engine::Shutdown();
    engine::SceneManager::SetBuildList({{"Demo", &DemoScene::Build}});
    engine::SceneManager::LoadScene(0);
    engine::Engine::Step(1.0f / 60.0f);
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* object = engine::GameObject::Find(objectName);
    glm::vec2 result(-1.0f);
    if (camera != nullptr && object != nullptr) {
        camera->SetPixelSize(kWidth, kHeight);
        result = glm::vec2(camera->WorldToScreenPoint(object->transform().position()));
    }
    engine::Engine::Shutdown();
    engine::RenderSettings::Reset();
    return result;
}

}  // namespace

TEST(AppRunner, ScreenshotOfTheDemoSceneShowsSkyGroundBoxAndButton) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    ASSERT_FALSE(Binary().empty()) << "BUSGAME_BINARY is not set";
    const std::string path =
        (std::filesystem::temp_directory_path() / "busgame_screenshot_test.png").string();
    std::filesystem::remove(path);
    std::string output;
    // Mesa unloads its driver at exit, after which LeakSanitizer counts the driver's live memory
    // as leaked; leak checking is off for this child only (our code's leaks show in-process).
    const int code =
        RunCommand("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                       Binary() + "' --demo --screenshot '" + path + "' --width " +
                       std::to_string(kWidth) + " --height " + std::to_string(kHeight),
                   &output);
    ASSERT_EQ(code, 0) << output;
    Image image(path);
    ASSERT_TRUE(image.loaded()) << output;
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);

    const auto near = [](glm::vec3 actual, glm::vec3 expected, float tolerance) {
        return glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)));
    };
    // The sky is the camera's clear colour, untouched by light.
    const glm::vec3 sky = image.At(kWidth / 2, kHeight - 3);
    EXPECT_TRUE(near(sky, glm::vec3(DemoScene::kSkyColor), 2.0f / 255.0f))
        << sky.r << " " << sky.g << " " << sky.b;

    // The ground near the bottom: lit, so not its exact colour, but plainly green.
    const glm::vec3 ground = image.At(kWidth / 8, 4);
    EXPECT_GT(ground.g, ground.r + 0.1f);
    EXPECT_GT(ground.g, ground.b + 0.1f);

    // The red box where the camera model says it is.
    const glm::vec2 box = DemoScreenPoint("RedBox");
    ASSERT_GT(box.x, 0.0f);
    const glm::vec3 red = image.At(static_cast<int>(box.x), static_cast<int>(box.y));
    EXPECT_GT(red.r, 0.4f);
    EXPECT_LT(red.g, red.r * 0.4f);
    EXPECT_LT(red.b, red.r * 0.4f);

    // The UI button, drawn unlit in its own colour, left of its caption.
    const auto rect = DemoScene::ButtonRect({kWidth, kHeight});
    const glm::vec3 button = image.At(static_cast<int>(rect.x + rect.width * 0.15f),
                                      static_cast<int>(rect.y + rect.height * 0.5f));
    EXPECT_TRUE(near(button, glm::vec3(DemoScene::kButtonColor), 2.0f / 255.0f))
        << button.r << " " << button.g << " " << button.b;
    std::filesystem::remove(path);
}

TEST(AppRunner, ScreenshotWithoutAScriptShowsTheMainMenu) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    ASSERT_FALSE(Binary().empty()) << "BUSGAME_BINARY is not set";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("busgame_menu_shot_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "menu.png").string();
    std::string output;
    const int code = RunCommand(
        "LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" + Binary() +
            "' --save '" + (folder / "save.db").string() + "' --screenshot '" + path +
            "' --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight),
        &output);
    ASSERT_EQ(code, 0) << output;
    Image image(path);
    ASSERT_TRUE(image.loaded()) << output;
    // The play button's green face in the middle below the centre (the layout is 1280x720 at
    // half scale here), where start-up's first frame shows only sky.
    const glm::vec3 play = image.At(kWidth / 2 - 60, kHeight / 2 - 55);
    EXPECT_GT(play.g, 0.55f) << play.r << " " << play.g << " " << play.b;
    EXPECT_LT(play.r, 0.35f) << play.r << " " << play.g << " " << play.b;
    EXPECT_LT(play.b, 0.4f) << play.r << " " << play.g << " " << play.b;
    std::filesystem::remove_all(folder);
}

// A save of the test's own: the player's save is no test fixture, and games running side by side
// on one save are refused.
class PrivateSave {
public:
    PrivateSave() {
        std::string pattern = testing::TempDir() + "busgame-app-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~PrivateSave() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Option() const { return " --save '" + folder_ + "/save.db'"; }

private:
    std::string folder_;
};

TEST(AppRunner, WithoutADisplayTheGameSaysSoOnOneLineAndNamesHeadless) {
    ASSERT_FALSE(Binary().empty()) << "BUSGAME_BINARY is not set";
    std::string output;
    PrivateSave save;
    const int code = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                    Binary() + "' --frames 1" + save.Option(),
                                &output);
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

TEST(AppRunner, HeadlessRunsTheRequestedFramesWithoutADisplay) {
    ASSERT_FALSE(Binary().empty()) << "BUSGAME_BINARY is not set";
    std::string output;
    EXPECT_EQ(
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Binary() + "' --headless --frames 30" +
                       PrivateSave().Option(),
                   &output),
        0)
        << output;
}
