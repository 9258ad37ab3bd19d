#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "ui/buttons/OverrideButton.h"

// The promotion banner: asks the promotion server what to promote, downloads the picture and
// shows it; a click asks the server for the promotion's page and opens it. Whatever the server
// answers is checked: only http and https addresses are followed, every answer is bounded in
// size and time, and a failed or odd answer leaves no banner, never a stalled or broken game.
class HouseAd : public engine::ComponentBase<HouseAd, Bus_UI::OverrideButton> {
public:
    static constexpr int kMaxBannerSide = 2048;

    int banner_width = 300;
    int banner_height = 250;
    std::shared_ptr<engine::Texture> bannerimg;
    std::string bannerurl;
    bool shownAd = false;
    // The banner's picture; found or added on the banner's object when empty.
    engine::Ref<engine::RawImage> image;

    engine::WebLimits descriptorLimits{
        .connectTimeoutMs = 3000, .totalTimeoutMs = 5000, .maxBytes = 4 * 1024, .maxRedirects = 3};
    engine::WebLimits imageLimits{.connectTimeoutMs = 3000,
                                  .totalTimeoutMs = 8000,
                                  .maxBytes = 4 * 1024 * 1024,
                                  .maxRedirects = 3};
    engine::WebLimits linkLimits{
        .connectTimeoutMs = 3000, .totalTimeoutMs = 5000, .maxBytes = 2 * 1024, .maxRedirects = 3};

    HouseAd() = default;
    // A copy starts with no request of its own.
    HouseAd(const HouseAd& other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Loads and shows the banner, once per object.
    void StartAds();
    void ButtonClick() override;

    // The picture is up and can be clicked.
    bool BannerShown() const;
    // A request is still under way.
    bool Busy() const;
    // The address last handed to the opener (for the log and tests).
    const std::string& OpenedAddress() const { return openedAddress; }

    static std::vector<std::string> SplitDescriptor(std::string_view text);
    // `source` scaled into a `width` x `height` RGB picture.
    static std::shared_ptr<engine::Texture> FitInto(const engine::Texture& source, int width,
                                                    int height);

private:
    engine::RawImage* Picture();
    void ReadDescriptor(const engine::WebRequest& request);
    void ReadImage(const engine::WebRequest& request);
    void ShowPicture();
    void OpenLink(const engine::WebRequest& request);

    std::unique_ptr<engine::WebRequest> descriptorRequest;
    std::unique_ptr<engine::WebRequest> imageRequest;
    std::unique_ptr<engine::WebRequest> linkRequest;
    // The downloaded picture being decoded and fitted off the frame thread (a large one takes a
    // good part of a second).
    struct PictureJob;
    std::shared_ptr<PictureJob> pictureJob;
    std::string openedAddress;
};
