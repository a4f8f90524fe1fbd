#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/ads/house_ad_settings.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class World;

class HouseAdView;

// Ads of the game's own, drawn by the engine from two templates: a strip at
// the bottom of the logical screen and a full-screen interstitial with a
// close button that works after `closeDelay`. While an interstitial is open
// the game's input is blocked (the ad alone reads Escape or the gamepad's B,
// once all of the frame's input has arrived) and its sound is muted; closing
// restores the sound at once and the game's input from the next frame, so
// the press that closed the card does nothing else. Loads answer after
// `loadDelay` with an ad `fillRate` of the time, drawn from a generator of
// its own so runs repeat exactly. Its behaviour is the world's first
// HouseAdSettings, read at each step. In a headless run an interstitial
// closes by itself after `headlessCloseAfter`.
class HouseAdService : public AdService {
public:
    HouseAdService(World& world, bool headless);
    ~HouseAdService() override;

    void initialize(Callback done) override;
    std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;
    void loadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
    bool interstitialOpen() const override;

    void runPhase(FramePhase phase, World& world) override;
    const HouseAdSettings& settings() const;

    // From the views' buttons.
    void closeInterstitial();
    void clickAd(const HouseAdView& view);

    struct AdState;

private:
    void after(double seconds, Callback fn);
    HouseAd nextAd();
    bool fills();
    SceneObject* makeView(const std::string& templateId, const HouseAd& ad);
    void open(const std::shared_ptr<AdState>& state);
    void showBannerView(const std::shared_ptr<AdState>& state);
    void finishOpen(bool notify);
    void updateOpenCard(World& world);

    struct Timer {
        double due;  // unscaled seconds
        Callback fn;
    };
    World& world_;
    bool headless_;
    Random random_{0x4a11ad5};
    std::size_t nextAd_ = 0;
    std::vector<Timer> timers_;
    std::weak_ptr<AdState> open_;
    double openedAt_ = 0;  // unscaled seconds
    bool unblockNextFrame_ = false;
    std::vector<std::weak_ptr<AdState>> banners_;
};

}  // namespace engine
