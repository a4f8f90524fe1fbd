#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

// The ad network as the game sees it: a bottom banner and full-screen
// interstitials. The house-ad service (house_ad_service.h) is the desktop and
// headless one. A mobile SDK plugs in by implementing AdService, BannerAd and
// InterstitialAd over the SDK's own classes and handing every SDK callback
// (initialised, loaded, failed, paid, opened, closed...) to post(), from
// whatever thread the SDK calls it on: the game then sees them all on the
// main thread, in the input phase of the next frame.
//
//   auto* ads = world.findSystem<engine::AdService>();
//   ads->initialize([&] { banner = ads->createBanner(id, BannerSize::Standard,
//                                                     BannerPosition::Bottom); });
//   ads->loadInterstitial(id, [&](std::unique_ptr<InterstitialAd> ad, const AdError* e) {...});

struct AdError {
    std::string message;
};

// Handlers the game sets on an ad; an unset one is skipped. The ad may be
// destroyed from inside any of them.
struct AdEvents {
    std::function<void(std::int64_t value, const std::string& currency)> paid;  // value in micros
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
    // Banners only.
    std::function<void(const std::string& responseInfo)> loaded;
    std::function<void(const AdError&)> loadFailed;
};

enum class BannerSize { Standard };  // the phones' standard strip, 320x50 points
enum class BannerPosition { Bottom };

// One banner view; destroying it takes it off the screen.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    // A new request; the view stays hidden until show().
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual AdEvents& events() = 0;
};

// One loaded interstitial; destroying it releases it.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool canShow() const = 0;
    virtual void show() = 0;
    virtual std::string responseInfo() const = 0;
    virtual AdEvents& events() = 0;
};

class AdService : public FrameSystem {
public:
    using Callback = std::function<void()>;
    // Exactly one of ad and error is set.
    using InterstitialLoaded =
        std::function<void(std::unique_ptr<InterstitialAd> ad, const AdError* error)>;

    virtual void initialize(Callback done) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, InterstitialLoaded done) = 0;
    // True while a full-screen ad covers the game.
    virtual bool interstitialOpen() const = 0;

    // Any thread: runs `callback` on the main thread at the next delivery.
    void post(Callback callback);
    // Input phase: delivers what was posted, in order (what a callback posts
    // waits for the next frame).
    void runPhase(FramePhase phase, World& world) override;

private:
    std::mutex mutex_;
    std::vector<Callback> posted_;
    std::vector<Callback> delivering_;
};

}  // namespace engine
