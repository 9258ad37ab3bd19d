/*
 * Runs one advertisement at a time, from Show to Finish. Show stores the kind and the result
 * handler and raises the container; Update then adds unscaled time to `elapsed`, and Refresh
 * redraws the controls from it. Button presses and keys both end in Close or Skip, which check
 * their own conditions before calling Finish. Finish lowers the card and hands the result to the
 * handler.
 */
#include "ads/AdCard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

void AdCard::Connect() {
    if (connected) {
        return;
    }
    // Show calls this every time, so the flag keeps a second set of listeners from answering one
    // press twice.
    connected = true;
    engine::Ref<AdCard> self(this);
    if (closeButton) {
        closeButton->onClick.AddListener([self] {
            if (self) {
                self.Get()->Close();
            }
        });
    }
    if (skipButton) {
        skipButton->onClick.AddListener([self] {
            if (self) {
                self.Get()->Skip();
            }
        });
    }
}

bool AdCard::CanClose() const {
    if (!showing) {
        return false;
    }
    // With the default 3 and 6 seconds, a promotion at 3.0 can be closed, while a video at 3.0
    // cannot until it reaches 6.0.
    return kind == Kind::Promotion ? elapsed >= closeDelay : elapsed >= videoLength;
}

void AdCard::Show(Kind shownKind, const Content& content, AdSource::ResultHandler onResult) {
    // A refusal answers only the new caller's handler; the one stored for the advertisement
    // already up is left untouched.
    if (showing || !container) {
        engine::Log::Warning("Ads: the card is busy; the advertisement is not shown");
        if (onResult) {
            onResult(AdResult::Failed);
        }
        return;
    }
    Connect();
    kind = shownKind;
    elapsed = 0.0f;
    // No caption uses -1, so the Refresh below is sure to write the text afresh.
    captionSeconds = -1;
    handler = std::move(onResult);
    showing = true;
    if (kindLabel) {
        kindLabel->text = kind == Kind::Video ? "Video" : "Advertisement";
    }
    if (headline) {
        headline->text = content.headline;
    }
    if (line) {
        line->text = content.line;
    }
    if (accent) {
        accent->color = content.color;
    }
    container->SetActive(true);
    Refresh();
}

void AdCard::Close() {
    if (CanClose()) {
        AudioManager::Instance()->PlayClickSound();
        Finish(AdResult::Finished);
    }
}

void AdCard::Skip() {
    // Skipping ends at exactly the moment CanClose turns true for a video, so the two never apply
    // together.
    if (showing && kind == Kind::Video && elapsed < videoLength) {
        AudioManager::Instance()->PlayClickSound();
        Finish(AdResult::Skipped);
    }
}

void AdCard::Update() {
    if (!showing) {
        return;
    }
    elapsed += engine::Time::unscaledDeltaTime();
    using engine::Input;
    using engine::Key;
    // The card owns the keys while it is up: nothing under it hears them.
    const bool back = Input::GetKeyDown(Key::Escape);
    const bool confirm = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space);
    // The presses are read above before they are used up here; the other order would hide them
    // from the card too.
    Input::UseKeyDown(Key::Escape);
    Input::UseKeyDown(Key::Enter);
    Input::UseKeyDown(Key::Space);
    // Once the card can be closed, any of the three keys closes it; before that only Escape does
    // anything, and only for a video.
    if ((back || confirm) && CanClose()) {
        Close();
        return;
    }
    if (back) {
        Skip();
        // Still showing means that Skip did nothing or that the handler put up another
        // advertisement; either way the card needs its Refresh.
        if (!showing) {
            return;
        }
    }
    Refresh();
}

void AdCard::Refresh() {
    const bool video = kind == Kind::Video;
    const bool closable = CanClose();
    if (progressBar) {
        progressBar->SetActive(video);
    }
    // At 1.5 of 6 seconds this is 0.25: the bar is 150 of 600 wide and the picture stands at 640 *
    // (0.25 - 0.5) = -160. A zero length counts as complete, which avoids dividing by it.
    const float done = videoLength > 0.0f ? std::clamp(elapsed / videoLength, 0.0f, 1.0f) : 1.0f;
    if (progressFill) {
        progressFill->sizeDelta.x = progressWidth * done;
    }
    if (movingPicture) {
        movingPicture->gameObject().SetActive(video);
        movingPicture->anchoredPosition.x = pictureTravel * (done - 0.5f);
    }
    if (skipButton) {
        skipButton->gameObject().SetActive(video && !closable);
    }
    if (closeButton) {
        // A promotion shows its countdown on the button; a video's close comes at the end.
        closeButton->gameObject().SetActive(closable || !video);
        closeButton->interactable = closable;
    }
    // The caption changes once a second at most; it is rebuilt only then.
    const int left = closable ? 0 : std::max(1, static_cast<int>(std::ceil(closeDelay - elapsed)));
    // With a delay of 3, 0.5 seconds elapsed gives ceil(2.5) = 3, and 2.9 gives 1. The lower bound
    // of 1 keeps 0 for a card that can really be closed, also for a video running past closeDelay.
    if (closeCaption && left != captionSeconds) {
        captionSeconds = left;
        closeCaption->text = left == 0 ? "Close" : "Close in " + std::to_string(left);
    }
}

void AdCard::Finish(AdResult result) {
    // Cleared before the handler runs, or a Show made from inside it would be refused as busy.
    showing = false;
    if (container) {
        container->SetActive(false);
    }
    // Taken out first: the handler may put up the next advertisement.
    AdSource::ResultHandler done = std::move(handler);
    // A moved-from std::function has no specified content, so it is emptied by hand. This must
    // come before the call below, which may store a new handler here.
    handler = nullptr;
    if (done) {
        done(result);
    }
}

void AdCard::OnDestroy() {
    showing = false;
    handler = nullptr;
}
