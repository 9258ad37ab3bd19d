#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/log/Log.h"

using engine::Texture;

TEST(Texture, PixelsReadBackWhatWasWrittenAndEditsBumpTheRevision) {
    Texture texture(4, 2, Texture::Format::RGB8, {0, 0, 0, 1});
    EXPECT_EQ(texture.pixels().size(), 4u * 2u * 3u);
    uint64_t revision = texture.revision();
    texture.SetPixel(3, 1, {1, 0.5f, 0, 1});
    EXPECT_NE(texture.revision(), revision);
    const glm::vec4 read = texture.GetPixel(3, 1);
    EXPECT_NEAR(read.g, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(read.a, 1.0f) << "RGB reads as opaque";
    revision = texture.revision();
    texture.SetPixel(4, 0, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(texture.revision(), revision);
    texture.mutablePixels()[0] = 255;
    texture.Apply();
    EXPECT_NE(texture.revision(), revision);
    Texture copy(texture);
    EXPECT_NE(copy.revision(), texture.revision()) << "a copy is a different image to upload";
}

TEST(Texture, LoadsFilesWithTheBottomRowFirst) {
    // Top row red, bottom row blue, as an image file stores them (top first).
    const unsigned char rgba[] = {255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::string path =
        (std::filesystem::temp_directory_path() / "busgame_texture_test.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rgba, 8), 0);
    auto texture = Texture::LoadFromFile(path);
    std::filesystem::remove(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format(), Texture::Format::RGBA8);
    EXPECT_EQ(texture->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(texture->GetPixel(1, 1).a, 128.0f / 255.0f, 1e-6f);
}

TEST(Texture, UnreadableImagesWarnAndGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Texture::LoadFromFile("/nonexistent/picture.png"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Texture: cannot open image file '/nonexistent/picture.png'"));
    const uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::LoadFromMemory(garbage, sizeof garbage, "download"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}
