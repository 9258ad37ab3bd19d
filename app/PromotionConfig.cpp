/*
 * Finds the promotion settings file and loads it into the one shared object that
 * PromotionSettings::Current returns. Apply starts from the defaults, lays the file over them and
 * then the server flag, so the flag wins over the file even when the file was refused.
 */
#include "app/PromotionConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/PromotionSettings.h"

std::string PromotionConfig::DefaultPath() {
    std::filesystem::path folder;
    // Relative or empty values are invalid and ignored, as XDG asks.
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return (folder / "busgame" / "promotion.conf").string();
}

std::string PromotionConfig::Apply(const std::string& path, const std::string& serverFlag) {
    PromotionSettings& settings = PromotionSettings::Current();
    settings = PromotionSettings();
    std::string warning;
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        std::ifstream file(path, std::ios::binary);
        std::string text;
        // One byte past the limit is enough to tell an over-long file.
        text.resize(PromotionSettings::kMaxFileBytes + 1);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A short read sets the stream's eof and fail bits but not bad, so a file smaller than the
        // buffer is normal here.
        text.resize(static_cast<size_t>(file.gcount()));
        std::string why;
        if (file.bad() || !PromotionSettings::Parse(text, settings, why)) {
            // An empty reason means the read itself failed, since Parse is then skipped.
            warning = "ignoring " + path + ": " + (why.empty() ? "cannot be read" : why);
            settings = PromotionSettings();
        }
    }
    if (!serverFlag.empty()) {
        settings.server = serverFlag;
    }
    return warning;
}
