#pragma once

// The placements the game asks its advertising sources for. Two of each kind, so that a busy or
// missing first one falls back to the second.
namespace AdPlacement {

inline constexpr const char* kInterstitial = "interstitial";         // the first ad network
inline constexpr const char* kSecondInterstitial = "interstitial2";  // the second ad network
inline constexpr const char* kOwnPromotion = "Quorvane_ownha";  // our own full-screen promotion
inline constexpr const char* kPromotionPage = "zr_ownpagead";   // our own promotion page
inline constexpr const char* kRewardedVideo = "rewardedVideo";  // pays its reward when watched
inline constexpr const char* kSecondRewardedVideo = "rewardedVideo2";
inline constexpr const char* kVideo = "video";  // full-screen, no reward
inline constexpr const char* kSecondVideo = "video2";

}  // namespace AdPlacement
