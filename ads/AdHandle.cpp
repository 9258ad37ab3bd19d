/*
 * Passes both calls straight to the VideoAdHandler instance; ShowRewarded becomes its Coin.
 */
#include "ads/AdHandle.h"

#include "ads/VideoAdHandler.h"

void AdHandle::ShowRewarded() {
    VideoAdHandler::Instance()->Coin();
}

void AdHandle::ShowInst() {
    VideoAdHandler::Instance()->ShowInst();
}
