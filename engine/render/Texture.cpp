#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Larger images are refused before decoding: a small file can claim a huge picture (a
// decompression bomb), and nothing we draw needs more.
constexpr int kMaxImageSide = 4096;

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::shared_ptr<Texture> FromDecoded(unsigned char* data, int width, int height, int channels,
                                     std::string_view name) {
    const Texture::Format format = channels == 4 ? Texture::Format::RGBA8 : Texture::Format::RGB8;
    auto texture = std::make_shared<Texture>(width, height, format);
    texture->name = std::string(name);
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::vector<uint8_t>& pixels = texture->mutablePixels();
    // Files store the top row first; we keep the bottom row first.
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = data + static_cast<size_t>(height - 1 - y) * row;
        std::copy(source, source + row, pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    texture->Apply();
    return texture;
}

// Fills `error` instead of logging, so it can run on any thread.
std::shared_ptr<Texture> DecodeQuietly(const uint8_t* data, size_t size, std::string_view name,
                                       std::string& error) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "Texture: cannot read image '" + std::string(name) + "': no data";
        return nullptr;
    }
    int width = 0, height = 0, fileChannels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &fileChannels) == 0) {
        error = "Texture: cannot read image '" + std::string(name) + "': " + stbi_failure_reason();
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        error = "Texture: refused image '" + std::string(name) + "': " + std::to_string(width) +
                "x" + std::to_string(height) + " pixels (at most " + std::to_string(kMaxImageSide) +
                " on a side)";
        return nullptr;
    }
    const int channels = (fileChannels == 2 || fileChannels == 4) ? 4 : 3;
    unsigned char* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height,
                                                   &fileChannels, channels);
    if (decoded == nullptr) {
        error = "Texture: cannot read image '" + std::string(name) + "': " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = FromDecoded(decoded, width, height, channels, name);
    stbi_image_free(decoded);
    return texture;
}

std::shared_ptr<Texture> Decode(const uint8_t* data, size_t size, std::string_view name) {
    std::string error;
    auto texture = DecodeQuietly(data, size, name, error);
    if (!texture) {
        Log::Warning(error);
    }
    return texture;
}

}  // namespace

Texture::Texture(int width, int height, Format format, const glm::vec4& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                   static_cast<size_t>(channels()));
    Fill(fill);
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("Texture: cannot open image file '" + path + "'");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), path);
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const uint8_t* data, size_t size,
                                                 std::string_view name) {
    return Decode(data, size, name);
}

std::shared_ptr<Texture> Texture::DecodeFromMemory(const uint8_t* data, size_t size,
                                                   std::string_view name, std::string& error) {
    return DecodeQuietly(data, size, name, error);
}

size_t Texture::Offset(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
           static_cast<size_t>(channels());
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    const uint8_t* p = pixels_.data() + Offset(x, y);
    const float a = channels() == 4 ? p[3] / 255.0f : 1.0f;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
}

void Texture::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = pixels_.data() + Offset(x, y);
    for (int c = 0; c < channels(); ++c) {
        p[c] = ToByte(color[c]);
    }
    Apply();
}

void Texture::Fill(const glm::vec4& color) {
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const int n = channels();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        pixels_[i] = bytes[i % static_cast<size_t>(n)];
    }
    Apply();
}

void Texture::Reinitialize(int width, int height, const glm::vec4& fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                       static_cast<size_t>(channels()),
                   0);
    Fill(fill);
}

void Texture::Apply() {
    revision_.Renew();
}

}  // namespace engine
