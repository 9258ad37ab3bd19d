#pragma once

#include "ads/ShowAdOnLoad.h"
#include "core/Singleton.h"
#include "engine/object/Ref.h"

// Decides which advertising source serves a full-screen advertisement and counts the requests.
// It lives across scene loads. The sources count as ready once the warm-up delay has run; a
// request made before that waits for it.
class AdsHandler : public Singleton<AdsHandler> {
public:
    // 1 the first ad network, 2 the video network, 3 our own full-screen promotion, 4 the second
    // ad network, 5 our promotion page.
    static inline int Priority_Ad = 1;
    static constexpr int kFirstPriority = 1;
    static constexpr int kLastPriority = 5;

    engine::Ref<ShowAdOnLoad> SA;
    float ad_reload_time = 0.0f;  // the next delay's length; 4 seconds after the first
    int adcountern = 0;           // advertisement requests
    bool firstNetworkSetUp = false;
    bool videoNetworkSetUp = false;
    bool secondNetworkSetUp = false;

    void Start() override;
    void Update() override;

    void change_priority(int num);
    void init_ads();
    void prewarm_ads();
    static void Show_Advertizment();
    // Counts a request and shows the chosen source's advertisement once the sources are ready.
    void LoadAd();
    void show_page_ad();
    void show_Own_ad();
    // The first ad network's own request, after the card failed to load.
    void RequestFromFirstNetwork();

    bool SourcesReady() const { return started && delayLeft < 0.0f; }
    bool RequestWaiting() const { return pending; }

    // A full-screen advertisement may be shown now: advertisements are not disabled and nobody
    // is driving. Says why not in the log.
    static bool MayShowFullScreen();

private:
    void RunDelay();
    void ShowChosen();

    float startUpWait = 1.0f;
    bool started = false;
    bool initialised = false;
    float delayLeft = -1.0f;
    bool pending = false;
};
