#pragma once

namespace engine {
class World;
}

// Where the fight and the menus ask for ads. Each call is made only when an
// ad service is present in the caller's world: the ad manager registers
// itself as its world's service while it lives. Without one every call does
// nothing.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void RequestInterstitial() = 0;
    // The game-over screen: load and show the banner, then a random interstitial.
    virtual void ShowGameOverAds() = 0;
    virtual void DestroyBanner() = 0;
};

// The ad manager sets itself on creation and null when it goes.
void SetAdsService(engine::World& world, AdsService* service);
bool AdsManagerPresent(engine::World& world);

// After a win, and at every other menu start: an interstitial ad. Every
// request made through here also marks the world's MenuManager::FirstGame,
// so its next menu start asks for none (two interstitials never come back
// to back).
void AdsRequestInterstitial(engine::World& world);
void AdsShowGameOverAds(engine::World& world);
// Every change of screen: the banner goes away.
void AdsDestroyBanner(engine::World& world);

// A result screen's ad waits for a natural break: this long after the result
// shows, or an earlier key or pad press (the player moving on).
inline constexpr double kAdBreakSeconds = 2.5;
bool PressedOn(engine::World& world);
