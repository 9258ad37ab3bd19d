#pragma once

#include <string>

#include <glm/glm.hpp>

#include "ads/AdSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The full-screen advertisement the game shows itself: a card over every screen that takes all
// presses while it is up. A promotion card offers its close button after a short countdown; a
// video card fills a progress bar, offers a skip button while it runs and a close button at the
// end. It counts real time, so it runs on while the game is paused under it.
class AdCard : public engine::ComponentBase<AdCard> {
public:
    enum class Kind { Promotion, Video };

    struct Content {
        std::string headline;
        std::string line;
        glm::vec4 color{0.2f, 0.5f, 0.9f, 1.0f};
    };

    // Shown and hidden as a whole; inactive while no advertisement is up.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> kindLabel;  // "Advertisement" or "Video"
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Image> accent;  // takes the promotion's colour
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeCaption;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::RectTransform> progressFill;  // its width grows with the video
    float progressWidth = 600.0f;
    // The video's picture: it drives across the card while the video runs.
    engine::Ref<engine::RectTransform> movingPicture;
    float pictureTravel = 640.0f;
    float closeDelay = 3.0f;   // seconds before a promotion can be closed
    float videoLength = 6.0f;  // seconds of a video

    bool IsShowing() const { return showing; }
    Kind ShownKind() const { return kind; }
    float Elapsed() const { return elapsed; }
    bool CanClose() const;

    // Puts the card up; `onResult` hears how it ended. Refused (Failed at once) while another
    // advertisement is up.
    void Show(Kind shownKind, const Content& content, AdSource::ResultHandler onResult);

    // The controls: both do nothing while they are not offered.
    void Close();
    void Skip();

    void Update() override;
    void OnDestroy() override;

private:
    void Connect();
    void Refresh();
    void Finish(AdResult result);

    bool showing = false;
    bool connected = false;
    Kind kind = Kind::Promotion;
    float elapsed = 0.0f;
    int captionSeconds = -1;  // what the close caption counts down from now (0: "Close")
    AdSource::ResultHandler handler;
};
