#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <glm/glm.hpp>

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

}  // namespace

TEST(AppRunner, ScreenshotWithoutAScriptShowsTheMainMenuAtTheWindowSize) {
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
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    // A picture of the menu over the street, not one flat clear colour: count the colours at a
    // coarse depth over a grid of samples.
    std::set<int> colors;
    for (int y = 0; y < kHeight; y += 8) {
        for (int x = 0; x < kWidth; x += 8) {
            const glm::ivec3 c(image.At(x, y) * 15.0f + 0.5f);
            colors.insert((c.r << 8) | (c.g << 4) | c.b);
        }
    }
    EXPECT_GE(colors.size(), 20u);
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
    EXPECT_EQ(RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Binary() +
                             "' --headless --frames 30" + PrivateSave().Option(),
                         &output),
              0)
        << output;
}
