#include "engine/render/FontAtlas.h"

#include <spawn.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

extern char** environ;

namespace engine {

namespace {

constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 255;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as '?'.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) {
        return U'?';
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
            return U'?';
        }
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// fc-match's answer for DejaVu Sans, started with an argument vector (no shell).
std::string AskFontconfig() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    char program[] = "fc-match";
    char format[] = "--format=%{file}";
    char pattern[] = "DejaVu Sans";
    char* argv[] = {program, format, pattern, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            output.clear();
        }
    }
    close(pipeFds[0]);
    // fc-match falls back to any font; only take DejaVu Sans itself.
    if (output.find("DejaVuSans.ttf") == std::string::npos) {
        return {};
    }
    return output;
}

}  // namespace

std::string FontAtlas::FindDefaultFontPath() {
    const char* known = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::is_regular_file(known, error)) {
        return known;
    }
    std::string found = AskFontconfig();
    if (!found.empty() && std::filesystem::is_regular_file(found, error)) {
        return found;
    }
    return {};
}

std::shared_ptr<FontAtlas> FontAtlas::Default() {
    static std::shared_ptr<FontAtlas> cached;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string path = FindDefaultFontPath();
        if (path.empty()) {
            Log::Error(
                "FontAtlas: the DejaVu Sans font is not installed (package fonts-dejavu-core); "
                "text will not be drawn");
        } else {
            cached = Load(path);
        }
    }
    return cached;
}

std::shared_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float bakePixelHeight) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("FontAtlas: cannot open font file '" + path + "'");
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        Log::Error("FontAtlas: '" + path + "' is not a TrueType font");
        return nullptr;
    }

    std::shared_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->bakeHeight_ = bakePixelHeight;
    const int count = static_cast<int>(kLast - kFirst + 1);
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
    std::vector<unsigned char> coverage;
    int side = 512;
    bool done = false;
    // Grow the atlas until every glyph fits.
    for (; side <= 4096 && !done; side *= 2) {
        coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, coverage.data(), side, side, 0, 2, nullptr) == 0) {
            break;
        }
        done = stbtt_PackFontRange(&context, data.data(), 0, bakePixelHeight,
                                   static_cast<int>(kFirst), count, packed.data()) != 0;
        stbtt_PackEnd(&context);
        if (done) {
            break;
        }
    }
    if (!done) {
        Log::Error("FontAtlas: the glyphs of '" + path + "' do not fit an atlas");
        return nullptr;
    }

    // White with coverage in alpha, bottom row first like every texture.
    auto texture = std::make_shared<Texture>(side, side, Texture::Format::RGBA8,
                                             glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    texture->name = "FontAtlas " + std::filesystem::path(path).filename().string();
    texture->wrapMode = Texture::WrapMode::Clamp;
    std::vector<uint8_t>& pixels = texture->mutablePixels();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels[(static_cast<size_t>(side - 1 - y) * static_cast<size_t>(side) +
                    static_cast<size_t>(x)) *
                       4 +
                   3] = coverage[static_cast<size_t>(y) * static_cast<size_t>(side) +
                                 static_cast<size_t>(x)];
        }
    }
    texture->Apply();
    atlas->texture_ = texture;

    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->descent_ = static_cast<float>(-descent) * scale;
    atlas->lineGap_ = static_cast<float>(lineGap) * scale;

    atlas->glyphs_.assign(static_cast<size_t>(kLast) + 1, Glyph{});
    const float inv = 1.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        Glyph& g = atlas->glyphs_[kFirst + static_cast<size_t>(i)];
        // Packed boxes count y down from the atlas top; flip both to our y-up convention.
        g.uvMin = {p.x0 * inv, 1.0f - p.y1 * inv};
        g.uvMax = {p.x1 * inv, 1.0f - p.y0 * inv};
        g.offsetMin = {p.xoff, -p.yoff2};
        g.offsetMax = {p.xoff2, -p.yoff};
        g.advance = p.xadvance;
    }
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
    if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160)) {
        codepoint = U'?';
    }
    return glyphs_[codepoint];
}

std::vector<FontAtlas::Quad> FontAtlas::Layout(std::string_view utf8, float lineHeight,
                                               glm::vec2* size) const {
    std::vector<Quad> quads;
    Layout(utf8, lineHeight, quads, size);
    return quads;
}

void FontAtlas::Layout(std::string_view utf8, float lineHeight, std::vector<Quad>& quads,
                       glm::vec2* size) const {
    quads.clear();
    const float lineAdvance = ascent_ + descent_ + lineGap_;
    const float scale = lineAdvance > 0.0f ? lineHeight / lineAdvance : 0.0f;
    float penX = 0.0f;
    float widest = 0.0f;
    int lines = 1;
    // The baseline of the first line sits one ascent below the top.
    float baseline = -ascent_ * scale;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, i);
        if (cp == U'\n') {
            widest = std::max(widest, penX);
            penX = 0.0f;
            baseline -= lineHeight;
            ++lines;
            continue;
        }
        if (cp == U'\r') {
            continue;
        }
        const Glyph& g = GlyphFor(cp);
        if (g.offsetMax.x > g.offsetMin.x) {
            const glm::vec2 pen(penX, baseline);
            quads.push_back(
                {pen + g.offsetMin * scale, pen + g.offsetMax * scale, g.uvMin, g.uvMax});
        }
        penX += g.advance * scale;
    }
    widest = std::max(widest, penX);
    if (size != nullptr) {
        *size = {widest, lineHeight * static_cast<float>(lines)};
    }
}

float FontAtlas::LineWidth(std::string_view utf8, float lineHeight) const {
    const float lineAdvance = ascent_ + descent_ + lineGap_;
    const float scale = lineAdvance > 0.0f ? lineHeight / lineAdvance : 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, i);
        if (cp != U'\n' && cp != U'\r') {
            width += GlyphFor(cp).advance * scale;
        }
    }
    return width;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float lineHeight) const {
    glm::vec2 size(0.0f);
    Layout(utf8, lineHeight, &size);
    return size;
}

}  // namespace engine
