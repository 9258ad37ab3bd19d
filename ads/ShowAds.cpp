/*
 * Writes one save value at the start and reads DisableAds once, on the tenth Update.
 */
#include "ads/ShowAds.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"

void ShowAds::Start() {
    engine::Store::Current().SetInt("ShowAdsBool", 2);
    counting = true;
    frames = 0;
}

void ShowAds::Update() {
    if (!counting) {
        return;
    }
    if (++frames < kFramesBeforeReading) {
        return;
    }
    counting = false;
    disableAds = engine::Store::Current().GetInt("DisableAds", 0) == 1;
}
