/*
 * Drives the AdsHandler instance; Choose sets the priority first, so its request uses it.
 */
#include "ads/AdTesterPanel.h"

#include "ads/AdsHandler.h"

void AdTesterPanel::Choose(int priority) {
    AdsHandler* ads = AdsHandler::Instance();
    ads->change_priority(priority);
    ads->LoadAd();
}

void AdTesterPanel::LoadOnly() {
    AdsHandler::Instance()->LoadAd();
}
