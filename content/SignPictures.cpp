/*
 * Draws a timetable, a dot-matrix sign, a poster and a stop plate into textures in code, with no
 * image files. Each method works alone: it fills a TexturePainter, lays later shapes over earlier
 * ones and hands back what Finish returns. Nothing is kept between calls, so the same arguments
 * lead to the same drawing as long as the fonts are the same. Pixel y grows upwards, so a larger y
 * is nearer the top of the picture. When TexturePainter::Font gives null, the words are left out
 * and the rest of the picture is still returned.
 */
#include "content/SignPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/PictureCanvas.h"
#include "content/TexturePainter.h"
#include "engine/render/Texture.h"

namespace {

constexpr glm::vec3 kInk{0.08f, 0.1f, 0.14f};
constexpr glm::vec3 kRule{0.1f, 0.34f, 0.68f};

// A fixed number from a text (FNV-1a), the same on every run and platform.
uint32_t Seed(const std::string& text) {
    uint32_t h = 2166136261u;
    for (const char c : text) {
        // The cast matters where char is signed: a byte above 127 would otherwise widen to a
        // negative value and flip the upper bits too. The product wraps modulo 2^32, as the hash
        // needs.
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return h;
}

// The minutes past `hour` at which a bus leaves, every `interval` minutes from `offset`.
std::string Minutes(int offset, int interval) {
    std::string out;
    for (int m = offset % interval; m < 60; m += interval) {
        // The padding is wrapped in std::string because two plain character pointers cannot be
        // added.
        out += (out.empty() ? "" : " ") + std::string(m < 10 ? "0" : "") + std::to_string(m);
    }
    return out;
}

}  // namespace

std::shared_ptr<engine::Texture> SignPictures::Timetable(const std::string& title) {
    constexpr int kWidth = 256;
    constexpr int kHeight = 512;
    TexturePainter p(kWidth, kHeight, glm::vec3(0.97f, 0.97f, 0.96f));
    // A frame round the board.
    p.Rect({0, 0}, {kWidth, 4}, glm::vec3(0.25f));
    p.Rect({0, kHeight - 4}, {kWidth, kHeight}, glm::vec3(0.25f));
    p.Rect({0, 0}, {4, kHeight}, glm::vec3(0.25f));
    p.Rect({kWidth - 4, 0}, {kWidth, kHeight}, glm::vec3(0.25f));
    p.Rect({12, 440}, {kWidth - 12, 446}, kRule);

    const engine::FontAtlas* bold = TexturePainter::Font(true);
    const engine::FontAtlas* regular = TexturePainter::Font(false);
    // Both weights are needed for the table, so without either one the board goes out with just
    // its frame and blue rule.
    if (bold == nullptr || regular == nullptr) {
        return p.Finish("Timetable " + title, false);
    }
    p.Text(*bold, title, {kWidth / 2.0f, 500.0f}, 38.0f, kInk, true, kWidth - 28.0f);
    p.Text(*regular, "Departures", {kWidth / 2.0f, 432.0f}, 18.0f, glm::vec3(0.35f), true);

    // Hour by hour: weekdays, Saturdays and Sundays.
    const struct {
        const char* heading;
        // Left edge and width in pixels, the width being the limit given to Text. Each column ends
        // before the next begins: "Mon-Fri" runs from 44 to 162 and "Sat" starts at 166.
        float left;
        float width;
    } columns[] = {{"h", 12.0f, 28.0f},
                   {"Mon-Fri", 44.0f, 118.0f},
                   {"Sat", 166.0f, 44.0f},
                   {"Sun", 212.0f, 36.0f}};
    constexpr float kHeadings = 402.0f;
    for (const auto& c : columns) {
        p.Text(*bold, c.heading, {c.left, kHeadings}, 16.0f, kRule, false, c.width);
    }
    const uint32_t seed = Seed(title);
    const int offset = static_cast<int>(seed % 60u);
    // Bit 8 of the seed picks the daytime interval, so two titles can differ in how often the bus
    // runs as well as in its minutes.
    const int usual = (seed >> 8) % 2 == 0 ? 15 : 20;
    constexpr int kFirstHour = 6;
    constexpr int kLastHour = 22;
    constexpr float kRow = 21.5f;
    for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
        const int row = hour - kFirstHour;
        // There are 17 rows, for hours 6 to 22. The last has its top at 402 - 22 - 21.5 * 16 = 36
        // and its band ends at 15, still clear of the frame's 4 pixels.
        const float top = kHeadings - 22.0f - kRow * static_cast<float>(row);
        // The band goes down before the row's text, which would otherwise be covered.
        if (row % 2 == 0) {
            p.Rect({8, static_cast<int>(top - kRow + 1.0f)},
                   {kWidth - 8, static_cast<int>(top + 1.0f)}, glm::vec3(0.9f, 0.92f, 0.95f));
        }
        const bool rush = hour == 7 || hour == 8 || hour == 16 || hour == 17;
        const bool late = hour >= 20;
        const int weekday = rush ? 10 : late ? 30 : usual;
        p.Text(*bold, std::to_string(hour), {columns[0].left, top}, 17.0f, kInk, false,
               columns[0].width);
        // Each column moves on by its own number of minutes per hour (7, 11, 13), so the rows
        // don't all repeat the same minutes. With offset 5, hour 7 gives 5 + 49 = 54 on weekdays,
        // every 10 minutes from 04.
        p.Text(*regular, Minutes(offset + hour * 7, weekday), {columns[1].left, top}, 17.0f, kInk,
               false, columns[1].width);
        p.Text(*regular, Minutes(offset + hour * 11, late ? 60 : 30), {columns[2].left, top}, 17.0f,
               kInk, false, columns[2].width);
        // Sunday service starts at 8, so the cells for 6 and 7 stay empty.
        if (hour >= 8) {
            p.Text(*regular, Minutes(offset + hour * 13, 60), {columns[3].left, top}, 17.0f, kInk,
                   false, columns[3].width);
        }
    }
    return p.Finish("Timetable " + title, false);
}

std::shared_ptr<engine::Texture> SignPictures::Destination(const std::string& text) {
    // Which dots are lit: the text laid out on the grid of dots.
    TexturePainter grid(kSignDotsAcross, kSignDotsUp, glm::vec3(0.0f));
    // Starts all dark, so without a font the sign shows only unlit dots. Lookups below go row by
    // row, kSignDotsAcross values to a row, and what TextCoverage returns must keep that layout.
    std::vector<float> lit(static_cast<size_t>(kSignDotsAcross * kSignDotsUp), 0.0f);
    if (const engine::FontAtlas* font = TexturePainter::Font(true)) {
        lit = grid.TextCoverage(*font, text, {kSignDotsAcross / 2.0f, kSignDotsUp - 1.0f}, 27.0f,
                                true, kSignDotsAcross - 8.0f);
    }
    const glm::vec3 amber(1.0f, 0.62f, 0.1f);
    const glm::vec3 off(0.11f, 0.075f, 0.03f);
    const glm::vec3 board(0.015f);
    TexturePainter p(512, 128, board);
    // Picture pixels per dot: 512 / 160 = 3.2 across but 128 / 30 = 4.27 up. Dots are therefore
    // taller than wide in the picture and come out round once it is stretched over the 16:3 face.
    const glm::vec2 pitch(static_cast<float>(p.width()) / kSignDotsAcross,
                          static_cast<float>(p.height()) / kSignDotsUp);
    p.ForEach([&](int x, int y, glm::vec3& c) {
        // In dots, whose pitch is the same both ways on the sign's face.
        const glm::vec2 at = (glm::vec2(x, y) + 0.5f) / pitch;
        // Truncating gives the cell the pixel lies in; the minimum keeps the index inside `lit` at
        // the far edges.
        const glm::ivec2 dot =
            glm::min(glm::ivec2(at), glm::ivec2(kSignDotsAcross - 1, kSignDotsUp - 1));
        // A dot is wholly on or off, so the letters' soft edges are cut at this coverage.
        const bool on = lit[static_cast<size_t>(dot.y * kSignDotsAcross + dot.x)] > 0.45f;
        const float distance = glm::length(at - glm::vec2(dot) - 0.5f);
        // A disc of radius 0.4 dots with an edge about one pixel soft. At distance 0.4 the cover
        // is 0.5; at 0.3 it is 0.1 * 4.27 + 0.5 = 0.93; beyond about 0.52 only the board shows.
        const float cover = std::clamp((0.4f - distance) * pitch.y + 0.5f, 0.0f, 1.0f);
        c = glm::mix(board, on ? amber : off, cover);
        if (on) {
            c += amber * 0.12f;  // each lit dot glows a little round itself
        }
    });
    return p.Finish("Destination " + text, false);
}

std::shared_ptr<engine::Texture> SignPictures::Poster(int variant) {
    struct Look {
        glm::vec3 bottom, top, shape, letters;
        const char* first;
        const char* second;
        const char* small;
    };
    const Look kLooks[] = {
        {{0.95f, 0.35f, 0.45f},
         {1.0f, 0.62f, 0.2f},
         {1.0f, 0.9f, 0.3f},
         {1.0f, 1.0f, 1.0f},
         "SUMMER",
         "SALE",
         "up to -50%"},
        {{0.12f, 0.45f, 0.25f},
         {0.45f, 0.75f, 0.35f},
         {0.98f, 0.8f, 0.25f},
         {1.0f, 1.0f, 0.95f},
         "CITY",
         "ZOO",
         "open every day"},
        {{0.08f, 0.08f, 0.25f},
         {0.42f, 0.16f, 0.5f},
         {0.3f, 0.85f, 0.9f},
         {1.0f, 0.95f, 0.8f},
         "JAZZ",
         "NIGHT",
         "Friday 21:00"},
    };
    const int count = static_cast<int>(std::size(kLooks));
    // The remainder is taken twice because C++ keeps the sign of a negative `variant`: -1 gives
    // -1, then 2, the last look. Any number thus picks a valid entry.
    const Look& look = kLooks[((variant % count) + count) % count];
    constexpr int kWidth = 256;
    constexpr int kHeight = 512;
    TexturePainter p(kWidth, kHeight, glm::vec3(0.0f));
    p.ForEach([&](int, int y, glm::vec3& c) {
        c = glm::mix(look.bottom, look.top, static_cast<float>(y) / kHeight);
    });
    // A big round shape behind the words, rings round it.
    const glm::vec2 centre(kWidth * 0.5f, kHeight * 0.62f);
    // From the widest and faintest ring (210 at 0.18) to the narrowest and strongest (130 at
    // 0.54), so the colour builds up towards the centre. A line whose ends coincide leaves a round
    // dot.
    for (int ring = 3; ring >= 1; --ring) {
        p.Line(centre, centre, 90.0f + 40.0f * static_cast<float>(ring), look.shape,
               0.18f * static_cast<float>(4 - ring));
    }
    p.Line(centre, centre, 110.0f, look.shape);
    if (const engine::FontAtlas* font = TexturePainter::Font(true)) {
        p.Text(*font, look.first, {kWidth / 2.0f, 250.0f}, 64.0f, look.letters, true,
               kWidth - 24.0f);
        p.Text(*font, look.second, {kWidth / 2.0f, 180.0f}, 64.0f, look.letters, true,
               kWidth - 24.0f);
        p.Text(*font, look.small, {kWidth / 2.0f, 90.0f}, 26.0f, look.letters, true,
               kWidth - 24.0f);
    }
    return p.Finish("Poster", false);
}

std::shared_ptr<engine::Texture> SignPictures::StopSign() {
    constexpr int kSize = 256;
    const glm::vec4 yellow(0.98f, 0.8f, 0.1f, 1.0f);
    const glm::vec4 green(0.05f, 0.36f, 0.2f, 1.0f);
    const glm::vec4 white(1.0f);
    PictureCanvas plate(kSize, kSize);
    plate.Paint(PictureCanvas::Box({0.0f, 0.0f}, {kSize, kSize}), green);
    // Inset by 12 pixels, so the green below stays visible as the plate's border.
    plate.Paint(PictureCanvas::Box({12.0f, 12.0f}, {kSize - 12.0f, kSize - 12.0f}, 18.0f), yellow);
    // A bus seen from the side: body, windows, wheels.
    plate.Paint(PictureCanvas::Box({40.0f, 118.0f}, {216.0f, 206.0f}, 14.0f), green);
    for (int k = 0; k < 4; ++k) {
        // Four windows 30 wide with gaps of 10; the last ends at 204, inside the body's right edge
        // at 216.
        const float x = 54.0f + 40.0f * static_cast<float>(k);
        plate.Paint(PictureCanvas::Box({x, 162.0f}, {x + 30.0f, 194.0f}, 4.0f), white);
    }
    for (float x : {78.0f, 178.0f}) {
        // Centred on the body's lower edge, so half of each wheel hangs below it. The yellow parts
        // the green wheel from the green body.
        plate.Paint(PictureCanvas::Circle({x, 118.0f}, 17.0f), green, yellow, 5.0f);
    }
    std::shared_ptr<engine::Texture> picture = plate.Finish("Stop Sign");
    // The word, in the game's font, over the finished plate.
    TexturePainter p(kSize, kSize, glm::vec3(0.0f));
    // Copies the plate pixel by pixel, as the text is drawn by a TexturePainter and the shapes by
    // a PictureCanvas. Both must be kSize square for the coordinates to match; alpha is dropped
    // here.
    p.ForEach([&](int x, int y, glm::vec3& c) { c = glm::vec3(picture->GetPixel(x, y)); });
    if (const engine::FontAtlas* font = TexturePainter::Font(true)) {
        // Starts at y 92, just under the wheels, which reach down to 118 - 17 = 101.
        p.Text(*font, "STOP", {kSize / 2.0f, 92.0f}, 72.0f, glm::vec3(green), true, kSize - 40.0f);
    }
    return p.Finish("Stop Sign", false);
}
