#pragma once

#include <string>
#include <string_view>

// Where the promotion banner comes from: the promotion server's address and the codes it knows
// the game by. With no server set no request is made and no banner shows.
class PromotionSettings {
public:
    static constexpr size_t kAccountCodeLength = 32;
    static constexpr size_t kAppCodeLength = 16;
    // A settings file longer than this is not read.
    static constexpr size_t kMaxFileBytes = 4096;

    std::string server;  // http or https address the request path is added to
    std::string accountCode = std::string(kAccountCodeLength, '0');
    std::string appCode = std::string(kAppCodeLength, '0');

    bool Enabled() const { return !server.empty(); }
    // The descriptor's address: the request path with its query keys in the server's order.
    std::string DescriptorUrl() const;

    // Reads "key = value" lines (server, account, app); '#' starts a comment. On a fault, `error`
    // names the line and what is wrong and `out` is left as it was.
    static bool Parse(std::string_view text, PromotionSettings& out, std::string& error);
    // An http or https address without query or fragment; a trailing '/' is dropped.
    static bool CheckServer(std::string_view address, std::string& normalised, std::string& error);
    static bool IsHexCode(std::string_view text, size_t length);

    static PromotionSettings& Current();
};
