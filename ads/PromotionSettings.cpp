/*
 * Keeps the promotion banner's settings: it reads them from "key = value" text and builds the
 * request address out of them. Parse gathers a whole text into a copy and hands it over only when
 * every line was good, with CheckServer and IsHexCode judging the values. Current holds the one
 * shared object, made on first use. DescriptorUrl joins the server and the two codes without
 * checking them, so ask Enabled first.
 */
#include "ads/PromotionSettings.h"

#include <algorithm>
#include <cctype>

#include "core/TextSplit.h"
#include "engine/net/Application.h"
#include "engine/net/WebRequest.h"

PromotionSettings& PromotionSettings::Current() {
    static PromotionSettings settings;
    return settings;
}

std::string PromotionSettings::DescriptorUrl() const {
    // The codes go through EscapeURL, so a character such as '&' in one cannot start a new query
    // key. The listads key is sent with an empty value.
    const auto q = [](std::string_view value) { return engine::WebRequest::EscapeURL(value); };
    return server + "/md.request.php?s=" + q(accountCode) + "&o=" + q(appCode) +
           "&rt=" + q("android_app") + "&u=" + q("Mozilla") + "&o2=" + q("null") + "&t=" + q("0") +
           "&connection_type=" + q("null") + "&listads=" + "&c.mraid=" + q("1") +
           "&sdk=" + q("banner") + "&u_wv=" + q("MozillaAndroid");
}

bool PromotionSettings::IsHexCode(std::string_view text, size_t length) {
    // isxdigit is undefined for negative values other than EOF, so each char becomes unsigned
    // first. Capital and small letters both pass.
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

bool PromotionSettings::CheckServer(std::string_view address, std::string& normalised,
                                    std::string& error) {
    if (!engine::Application::IsWebUrl(address)) {
        error = "the promotion server must be an http or https address";
        return false;
    }
    if (address.find_first_of("?#") != std::string_view::npos) {
        error = "the promotion server's address must not have a query or fragment";
        return false;
    }
    while (!address.empty() && address.back() == '/') {
        address.remove_suffix(1);
    }
    normalised = std::string(address);
    return true;
}

bool PromotionSettings::Parse(std::string_view text, PromotionSettings& out, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "longer than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    // Starts from the values in `out`, so a key the text leaves out keeps its value; of a repeated
    // key the last line counts.
    PromotionSettings read = out;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no newline left this is the last line, and the empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Cut before the value is looked at, so a server address ends at its first '#' too.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = TextSplit::Trim(line);
        if (line.empty()) {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = where + "expected key = value";
            return false;
        }
        const std::string_view key = TextSplit::Trim(line.substr(0, equals));
        const std::string_view value = TextSplit::Trim(line.substr(equals + 1));
        if (key == "server") {
            if (value.empty()) {
                // An empty server is allowed and switches the banner off.
                read.server.clear();
            } else if (std::string why; !CheckServer(value, read.server, why)) {
                error = where + why;
                return false;
            }
        } else if (key == "account") {
            if (!IsHexCode(value, kAccountCodeLength)) {
                error = where + "the account code must be 32 hexadecimal digits";
                return false;
            }
            read.accountCode = std::string(value);
        } else if (key == "app") {
            if (!IsHexCode(value, kAppCodeLength)) {
                error = where + "the app code must be 16 hexadecimal digits";
                return false;
            }
            read.appCode = std::string(value);
        } else {
            error = where + "unknown key '" + std::string(key) + "'";
            return false;
        }
    }
    out = read;
    return true;
}
