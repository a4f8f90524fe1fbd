#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "menus/AdsCalls.h"

class Ad_Banner;
class Ad_Interstitial;

// The game's one way to ads, kept for the whole run: a hidden banner and an
// interstitial load once the ad service is ready; the menus, the fight and
// the screens between them ask for showings through the ad calls, which
// reach this instance while it lives.
class AdsManager : public engine::Component, public AdsService {
    BB_COMPONENT(AdsManager)
public:
    static AdsManager* Instance(const engine::World& world);

    bool Test = true;  // test ad units
    bool isShowBanner = false;
    engine::Ref<Ad_Banner> ad_Banner;
    engine::Ref<Ad_Interstitial> ad_Interstitial;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    // Each request tells the main menu (MenuManager::FirstGame), which then
    // skips its own next one.
    void RequestInterstitial() override;
    bool RequestRandomInterstitial();

    // The game-over screen: load and show the banner, then a random interstitial.
    void ShowGameOverAds() override;
    void DestroyBanner() override;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};
