/*
 * Brings up a banner in steps, each leaving its work in a member that Update polls: the descriptor
 * request leads to the picture request, that to a decoding job, and that to ShowPicture. Only
 * decoding and scaling leave the frame thread. A click starts a separate request, whose answer is
 * the address that OpenLink opens. A step that fails logs it and starts nothing further, so the
 * banner simply stays hidden.
 */
#include "ads/HouseAd.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "ads/PromotionSettings.h"
#include "core/TextSplit.h"
#include "engine/log/Log.h"
#include "engine/net/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

// Shared by the banner and the decoding thread without a lock. The thread writes `picture` and
// `error` first and `done` last; the frame thread reads them only after it has seen `done`.
struct HouseAd::PictureJob {
    std::atomic<bool> done{false};
    std::shared_ptr<engine::Texture> picture;
    std::string error;
};

namespace {

constexpr std::string_view kSeparator = "-zr-";

std::string Trimmed(std::string_view text) {
    return std::string(TextSplit::Trim(text));
}

void LogFailure(const char* what, const engine::WebRequest& request) {
    engine::Log::Warning(std::string("Promotion: ") + what + " failed: " + request.error());
}

}  // namespace

// Written by hand because the requests are unique_ptrs, which cannot be copied. A new field that
// copies should carry must be added here too. `shownAd` is carried over, so a copy of a banner
// that has already started does not ask the server again.
HouseAd::HouseAd(const HouseAd& other)
    : ComponentBase(other),
      banner_width(other.banner_width),
      banner_height(other.banner_height),
      bannerimg(other.bannerimg),
      bannerurl(other.bannerurl),
      shownAd(other.shownAd),
      image(other.image),
      descriptorLimits(other.descriptorLimits),
      imageLimits(other.imageLimits),
      linkLimits(other.linkLimits) {}

std::vector<std::string> HouseAd::SplitDescriptor(std::string_view text) {
    std::vector<std::string> pieces;
    for (const std::string_view piece : TextSplit::Split(text, kSeparator)) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

std::shared_ptr<engine::Texture> HouseAd::FitInto(const engine::Texture& source, int width,
                                                  int height) {
    // The two axes are scaled separately, so a picture of another shape is stretched to fill the
    // banner, not cropped.
    auto fitted = std::make_shared<engine::Texture>(width, height, engine::Texture::Format::RGB8);
    fitted->name = "PromotionBanner";
    fitted->wrapMode = engine::Texture::WrapMode::Clamp;
    std::vector<uint8_t>& out = fitted->mutablePixels();
    const std::vector<uint8_t>& in = source.pixels();
    const int channels = source.channels();
    // Each banner pixel takes the source pixel under its centre.
    for (int y = 0; y < height; ++y) {
        // Integer form of (y + 0.5) * source height / height. From 100 rows to 50, row 0 takes
        // source row 1 and row 49 takes row 99.
        const int sy = std::min(source.height() - 1, (2 * y + 1) * source.height() / (2 * height));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(source.width() - 1, (2 * x + 1) * source.width() / (2 * width));
            // The source advances by its own channel count and the banner by 3, so a fourth
            // channel is stepped over.
            const size_t from =
                (static_cast<size_t>(sy) * source.width() + static_cast<size_t>(sx)) * channels;
            const size_t to = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(from), 3,
                        out.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    fitted->Apply();
    return fitted;
}

engine::RawImage* HouseAd::Picture() {
    if (!image) {
        image = gameObject().GetComponent<engine::RawImage>();
        if (!image) {
            image = gameObject().AddComponent<engine::RawImage>();
            // A newly added image stays off until ShowPicture gives it a texture.
            image->SetEnabled(false);
        }
    }
    return image.Get();
}

void HouseAd::Start() {
    // Nothing to see or press until the picture has arrived.
    if (engine::RawImage* picture = Picture(); picture != nullptr && !bannerimg) {
        picture->SetEnabled(false);
    }
    StartAds();
}

void HouseAd::StartAds() {
    if (shownAd) {
        return;
    }
    // Set before the checks below, so an inactive object or disabled promotions use up the one
    // attempt as well.
    shownAd = true;
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const PromotionSettings& settings = PromotionSettings::Current();
    if (!settings.Enabled()) {
        return;
    }
    descriptorRequest = engine::WebRequest::Get(settings.DescriptorUrl(), descriptorLimits);
}

void HouseAd::Update() {
    if (descriptorRequest && descriptorRequest->isDone()) {
        // Moving the request out empties the member, so the answer is read once and Busy stops
        // counting it. The same pattern serves the other requests.
        const auto request = std::move(descriptorRequest);
        ReadDescriptor(*request);
    }
    if (imageRequest && imageRequest->isDone()) {
        const auto request = std::move(imageRequest);
        ReadImage(*request);
    }
    // The acquire pairs with the release store at the end of the job, which makes the picture and
    // error visible here.
    if (pictureJob && pictureJob->done.load(std::memory_order_acquire)) {
        ShowPicture();
    }
    if (linkRequest && linkRequest->isDone()) {
        const auto request = std::move(linkRequest);
        OpenLink(*request);
    }
}

void HouseAd::ReadDescriptor(const engine::WebRequest& request) {
    if (request.result() != engine::WebRequest::Result::Success) {
        LogFailure("the banner's descriptor", request);
        return;
    }
    const std::vector<std::string> pieces = SplitDescriptor(request.text());
    // The pieces used are the second, the click address, and the third, the picture address, so at
    // least three are needed; the first is ignored.
    if (pieces.size() <= 2) {
        engine::Log::Error("Wrong www.text returned, www text = " + request.text());
        return;
    }
    const std::string link = Trimmed(pieces[1]);
    const std::string picture = Trimmed(pieces[2]);
    if (!engine::Application::IsWebUrl(link) || !engine::Application::IsWebUrl(picture)) {
        engine::Log::Warning("Promotion: refused the descriptor's addresses '" + link + "' and '" +
                             picture + "': only http and https addresses are followed");
        return;
    }
    bannerurl = link;
    // Checked before the download because FitInto allocates width * height * 3 bytes: 225,000 for
    // the default 300 x 250, about 12.6 million at the largest size.
    if (banner_width < 1 || banner_height < 1 || banner_width > kMaxBannerSide ||
        banner_height > kMaxBannerSide) {
        engine::Log::Warning("Promotion: the banner's size is out of range");
        return;
    }
    imageRequest = engine::WebRequest::Get(picture, imageLimits);
}

void HouseAd::ReadImage(const engine::WebRequest& request) {
    if (request.result() != engine::WebRequest::Result::Success) {
        LogFailure("the banner's picture", request);
        return;
    }
    // Both the member and the thread hold the job, so it lives until the later of the two lets go.
    auto job = std::make_shared<PictureJob>();
    pictureJob = job;
    // The job owns everything it reads, so the banner may go (a scene change) while it runs.
    std::thread([job, bytes = request.text(), name = request.url(), width = banner_width,
                 height = banner_height] {
        const auto decoded = engine::Texture::DecodeFromMemory(
            reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name, job->error);
        // A failed decode leaves `picture` null, which is how ShowPicture recognises it.
        if (decoded) {
            job->picture = FitInto(*decoded, width, height);
        }
        job->done.store(true, std::memory_order_release);
    }).detach();
}

void HouseAd::ShowPicture() {
    const std::shared_ptr<PictureJob> job = std::move(pictureJob);
    if (!job->picture) {
        engine::Log::Warning(job->error);
        engine::Log::Warning("Promotion: the banner's picture is not an image");
        return;
    }
    // The image below receives only a bare pointer, so this member must keep the texture alive
    // while it is shown.
    bannerimg = job->picture;
    engine::RawImage* picture = Picture();
    picture->texture = bannerimg.get();
    picture->SetEnabled(true);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->sizeDelta = {static_cast<float>(banner_width), static_cast<float>(banner_height)};
    }
}

void HouseAd::ButtonClick() {
    OverrideButton::ButtonClick();
    // Further clicks are ignored until the first one's answer has been dealt with.
    if (bannerurl.empty() || linkRequest) {
        return;
    }
    // Joined with "&", so the descriptor's address is expected to carry a query already. The page
    // to open comes back as the answer's text.
    linkRequest = engine::WebRequest::Get(bannerurl + "&givelink=1", linkLimits);
}

void HouseAd::OpenLink(const engine::WebRequest& request) {
    if (request.result() != engine::WebRequest::Result::Success) {
        LogFailure("the promotion's address", request);
        return;
    }
    const std::string address = Trimmed(request.text());
    // The opener refuses, and logs, anything but an http or https address.
    if (engine::Application::OpenURL(address)) {
        // Recorded only when the opener accepted the address; a refusal keeps the previous one.
        openedAddress = address;
    }
}

bool HouseAd::BannerShown() const {
    return image && image->enabled() && image->texture != nullptr && bannerimg &&
           image->isActiveAndEnabled();
}

bool HouseAd::Busy() const {
    return descriptorRequest || imageRequest || pictureJob || linkRequest;
}

void HouseAd::OnDestroy() {
    // Dropping the requests cancels them.
    descriptorRequest.reset();
    // The decoding job is not stopped: its thread is detached and finishes on its own share of the
    // data.
    imageRequest.reset();
    linkRequest.reset();
}
