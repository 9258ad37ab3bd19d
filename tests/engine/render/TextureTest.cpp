/*
 * Exercises an image class by editing pixels in memory and by loading from a file or from bytes.
 * The loading tests make their own input: a PNG written by stb, plain garbage, or a hand-built
 * header with no pixel data behind it. A refused image is judged by a null result together with
 * the warnings a LogCapture collects, so the capture has to exist before the load call. Edits are
 * judged by a revision number that must differ after a change and stay put when nothing changed.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"

using engine::Texture;

TEST(Texture, PixelsReadBackWhatWasWrittenAndEditsBumpTheRevision) {
    Texture texture(4, 2, Texture::Format::RGB8, {0, 0, 0, 1});
    EXPECT_EQ(texture.pixels().size(), 4u * 2u * 3u);
    uint64_t revision = texture.revision();
    texture.SetPixel(3, 1, {1, 0.5f, 0, 1});
    EXPECT_NE(texture.revision(), revision);
    const glm::vec4 read = texture.GetPixel(3, 1);
    // 0.5 of 255 is 127.5, which a byte cannot hold, so the value read back is half a step off; a
    // tolerance of one step allows rounding either way.
    EXPECT_NEAR(read.g, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(read.a, 1.0f) << "RGB reads as opaque";
    revision = texture.revision();
    texture.SetPixel(4, 0, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(texture.revision(), revision);
    // The revision is compared after Apply, so the bump is required of the write and Apply
    // together, not of the raw byte write alone.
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
    // The right pixel of the top row, the one pixel written with alpha 128.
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

namespace {

// The start of a PNG: signature and an IHDR chunk claiming the given size (the CRC is not
// checked), with no pixel data after it.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t colorType) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t value : {width, height}) {
        // PNG stores numbers with the high byte first: 4097 is pushed as 0, 0, 16, 1.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    const uint8_t rest[] = {8, colorType, 0, 0, 0, 0, 0, 0, 0};  // depth, type, ..., CRC
    bytes.insert(bytes.end(), std::begin(rest), std::end(rest));
    return bytes;
}

}  // namespace

TEST(Texture, ImagesClaimingMoreThan4096PixelsOnASideAreRefusedBeforeDecoding) {
    struct Case {
        uint32_t width, height;
        uint8_t colorType;  // 0 grey, 2 RGB
        const char* warning;
    };
    // 4097 is tried on each side with 1 on the other, so the limit must hold per side and not for
    // the pixel count.
    const Case cases[] = {
        {30000, 30000, 0,
         "Texture: refused image 'bomb': 30000x30000 pixels (at most 4096 on a side)"},
        {4097, 1, 2, "Texture: refused image 'bomb': 4097x1 pixels (at most 4096 on a side)"},
        {1, 4097, 2, "Texture: refused image 'bomb': 1x4097 pixels (at most 4096 on a side)"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an earlier case's warning from satisfying this one.
        engine::LogCapture log;
        const std::vector<uint8_t> png = PngHeader(c.width, c.height, c.colorType);
        EXPECT_EQ(Texture::LoadFromMemory(png.data(), png.size(), "bomb"), nullptr) << c.warning;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
    }
    // A header claiming no pixels is refused as well (stb itself finds it corrupt).
    engine::LogCapture log;
    const std::vector<uint8_t> empty = PngHeader(0, 16, 2);
    EXPECT_EQ(Texture::LoadFromMemory(empty.data(), empty.size(), "empty"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Together with the 4097 cases above, this pins the limit to the exact pixel: 4096 passes, one
// more does not.
TEST(Texture, ImagesOf4096PixelsOnASideStillLoad) {
    const std::vector<unsigned char> row(4096 * 3, 200);
    std::vector<uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    ASSERT_NE(stbi_write_png_to_func(append, &png, 4096, 1, 3, row.data(), 4096 * 3), 0);
    const auto texture = Texture::LoadFromMemory(png.data(), png.size(), "wide");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4096);
    EXPECT_EQ(texture->height(), 1);
}
