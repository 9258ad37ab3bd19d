#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Revision.h"

namespace engine {

// An image in memory, 8 bits per channel. Row 0 is the bottom row, so uv (0, 0) is the
// bottom-left pixel. The renderer uploads it again whenever `revision()` changes.
class Texture {
public:
    enum class Format { RGB8, RGBA8 };
    enum class FilterMode { Point, Bilinear };
    enum class WrapMode { Repeat, Clamp };

    Texture(int width, int height, Format format = Format::RGBA8,
            const glm::vec4& fill = glm::vec4(1.0f));

    // An image file (PNG, JPEG, ...). Logs a warning and returns nullptr when it cannot be read.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // An encoded image held in memory (a download, say); `name` is for the log.
    static std::shared_ptr<Texture> LoadFromMemory(const uint8_t* data, size_t size,
                                                   std::string_view name);
    // The same without logging: why it failed goes to `error`. Safe on any thread (a picture
    // decoded off the frame thread).
    static std::shared_ptr<Texture> DecodeFromMemory(const uint8_t* data, size_t size,
                                                     std::string_view name, std::string& error);

    std::string name = "Texture";
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    int channels() const { return format_ == Format::RGBA8 ? 4 : 3; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Direct access for bulk edits; call Apply() afterwards.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

    // Colour at a pixel (alpha 1 for RGB); out-of-range coordinates are clamped.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    void Fill(const glm::vec4& color);
    // Changes the size; the contents become `fill`.
    void Reinitialize(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));

    // Marks the pixels as changed.
    void Apply();
    uint64_t revision() const { return revision_.value(); }

private:
    size_t Offset(int x, int y) const;

    int width_;
    int height_;
    Format format_;
    std::vector<uint8_t> pixels_;
    Revision revision_;
};

}  // namespace engine
