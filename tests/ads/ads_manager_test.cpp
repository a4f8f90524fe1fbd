// The ad manager and its two wrappers against a scripted ad service: what
// they ask of the service, what they log, and when the banner shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Ad_Banner.h"
#include "ads/Ad_Interstitial.h"
#include "ads/AdsManager.h"
#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "menus/MenuManager.h"
#include "types/register_all.h"

namespace {

// An ad service the test answers by hand, the way a network would, later.
class ScriptedAds : public engine::AdService {
public:
    // Counts loads and keeps the shown flag apart from them, so a test can tell a load that also
    // showed the banner from one that did not. The events sit in the open for the test to fire by
    // hand.
    struct Banner : engine::BannerAd {
        int loads = 0;
        bool shown = false;
        engine::AdEvents e;
        void load() override { ++loads; }
        void show() override { shown = true; }
        void hide() override { shown = false; }
        bool visible() const override { return shown; }
        engine::AdEvents& events() override { return e; }
    };
    struct Interstitial : engine::InterstitialAd {
        bool ready = true;
        int shows = 0;
        engine::AdEvents e;
        bool canShow() const override { return ready; }
        void show() override { ++shows; }
        std::string responseInfo() const override { return "scripted"; }
        engine::AdEvents& events() override { return e; }
    };

    // Empty until initialize() runs, so testing it as a bool tells whether the SDK has been
    // started.
    Callback initDone;
    InterstitialLoaded pendingLoad;
    std::string lastInterstitialUnit;
    std::vector<std::string> bannerUnits;
    int interstitialLoads = 0;
    // The view belongs to whoever received the unique_ptr from createBanner. This pointer is not
    // cleared when that owner drops the view, so read it only while a view exists.
    Banner* banner = nullptr;              // the live banner view, if any
    Interstitial* interstitial = nullptr;  // the last one handed out

    void initialize(Callback done) override { initDone = std::move(done); }
    // Size and position are ignored. Every call adds its unit to the list, so the list's length is
    // the number of views made, which is how the tests tell a reused view from a new one.
    std::unique_ptr<engine::BannerAd> createBanner(const std::string& unit, engine::BannerSize,
                                                   engine::BannerPosition) override {
        bannerUnits.push_back(unit);
        auto b = std::make_unique<Banner>();
        banner = b.get();
        return b;
    }
    // Only stores the callback; nothing is answered until answerLoad(). A second load before that
    // replaces the first callback.
    void loadInterstitial(const std::string& unit, InterstitialLoaded done) override {
        lastInterstitialUnit = unit;
        ++interstitialLoads;
        pendingLoad = std::move(done);
    }
    bool interstitialOpen() const override { return false; }

    // Needs a load outstanding. The callback is moved out and the member cleared before the call,
    // so a load requested from inside the callback is kept rather than wiped afterwards.
    void answerLoad(bool fill) {
        auto done = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (fill) {
            auto ad = std::make_unique<Interstitial>();
            interstitial = ad.get();
            done(std::move(ad), nullptr);
        } else {
            // The error lives on this stack frame, so the callback may read it only during the
            // call.
            engine::AdError error{"No fill."};
            done(nullptr, &error);
        }
    }
};

// A world with the scripted service and the ad manager's object as the
// persistent template makes it.
struct Rig {
    engine::World world;
    engine::LogCapture log;
    ScriptedAds* ads = nullptr;
    AdsManager* manager = nullptr;

    // The order matters. The service goes in first, then the two wrappers, then the manager whose
    // references point at them. The manager is filled in before it is attached, because the choice
    // between test and live units is already made and logged by the time this constructor returns.
    explicit Rig(bool test = true) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        // Starts false, so a later true can only come from the request under test.
        MenuManager::FirstGame(world) = false;
        ads = static_cast<ScriptedAds*>(&world.addSystem(std::make_unique<ScriptedAds>()));
        auto& o = world.createObject("Ads Manager");
        auto& banner = o.addComponent<Ad_Banner>();
        banner.idTest = "banner-test";
        banner.idOriginal = "banner-live";
        auto& interstitial = o.addComponent<Ad_Interstitial>();
        interstitial.id_test = "inter-test";
        interstitial.id_original = "inter-live";
        auto m = std::make_unique<AdsManager>();
        m->Test = test;
        m->ad_Banner = engine::Ref<Ad_Banner>(&banner);
        m->ad_Interstitial = engine::Ref<Ad_Interstitial>(&interstitial);
        manager = static_cast<AdsManager*>(&o.addComponent(std::move(m)));
    }

    // Past the first frame, with the SDK reporting it is initialised.
    Rig& ready() {
        // The first frame is what makes the manager call initialize(), and until then initDone is
        // empty. The step therefore has to come before the call.
        world.step(1.0 / 60);
        ads->initDone();
        return *this;
    }
    int logged(const std::string& line) const { return log.count(line); }
};

constexpr const char* kNotReady = "COMPLETE LEVEL: Interstitial ad is not ready yet.";

TEST(AdsManager, StartUpPicksTheUnitsThenLoadsAHiddenBannerAndAnInterstitial) {
    for (bool test : {true, false}) {
        SCOPED_TRACE(test ? "test units" : "production units");
        Rig r(test);
        EXPECT_EQ(r.logged("Start banner id test"), test ? 1 : 0);
        EXPECT_FALSE(r.ads->initDone) << "the SDK starts on the first frame, not at creation";
        r.ready();
        ASSERT_EQ(r.ads->bannerUnits.size(), 1u);
        EXPECT_EQ(r.ads->bannerUnits[0], test ? "banner-test" : "banner-live");
        EXPECT_EQ(r.ads->lastInterstitialUnit, test ? "inter-test" : "inter-live");
        EXPECT_EQ(r.ads->banner->loads, 1);
        EXPECT_FALSE(r.ads->banner->visible()) << "loading never shows the banner";
        EXPECT_EQ(r.logged("Start banner id test"), test ? 1 : 0) << "logged once";
        EXPECT_EQ(r.logged("Loading banner ad."), 1);
        EXPECT_EQ(r.logged("COMPLETE LEVEL: Loading the interstitial ad."), 1);
    }
}

// The outcome is fixed by one whole-number draw from 0 to 9: a draw of 4 still requests the ad, a
// draw of 5 does not.
TEST(AdsManager, ARandomInterstitialIsRequestedForDrawsZeroToFourOnly) {
    for (int draw = 0; draw < 10; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        // A seed whose first whole-number draw from 0..9 is `draw`.
        std::uint64_t seed = 1;
        while (engine::Random(seed).range(0, 10) != draw) ++seed;
        Rig r;
        r.ready();
        r.manager->ShowBanner();
        // Seeded last, after start-up and ShowBanner, so the request's own draw is the first one
        // taken from this seed. A draw made in between would shift the sequence and the case would
        // test another number.
        r.world.random().setSeed(seed);
        const bool requested = r.manager->RequestRandomInterstitial();
        EXPECT_EQ(requested, draw < 5);
        EXPECT_EQ(MenuManager::FirstGame(r.world), draw < 5) << "the main menu hears of it";
        // Nothing is loaded yet: a request still counts, and says so.
        EXPECT_EQ(r.logged(kNotReady), draw < 5 ? 1 : 0);
        // Visibility and the flag part ways here. For draws 0 to 4 the banner is hidden while
        // isShowBanner stays true, and that flag is what brings it back when the ad closes.
        EXPECT_EQ(r.ads->banner->visible(), draw >= 5) << "the banner makes way";
        EXPECT_TRUE(r.manager->isShowBanner) << "and comes back after the ad";
    }
}

TEST(AdsManager, BannerViewsAreReusedAndOnlyShownOnRequest) {
    Rig r;
    r.manager->DestroyBanner();  // no view yet: only the flag
    EXPECT_FALSE(r.manager->isShowBanner);
    EXPECT_EQ(r.logged("Destroying banner view."), 0);
    r.ready();
    r.manager->RequestBanner();
    EXPECT_EQ(r.ads->bannerUnits.size(), 1u) << "a second load reuses the view";
    // One load came from start-up and one from RequestBanner, both on the same view. Had a second
    // view been made, its own counter would read 1.
    EXPECT_EQ(r.ads->banner->loads, 2);
    EXPECT_FALSE(r.ads->banner->visible());
    r.manager->ShowBanner();
    EXPECT_TRUE(r.ads->banner->visible());
    r.manager->DestroyBanner();
    EXPECT_EQ(r.logged("Destroying banner view."), 1);
    // Asked through the wrapper, since the scripted service's banner pointer no longer refers to a
    // live view.
    EXPECT_FALSE(r.manager->ad_Banner->hasBannerView());
    EXPECT_FALSE(r.manager->isShowBanner);
}

TEST(AdsManager, AClosedInterstitialLoadsTheNextAndBringsTheBannerBackOnlyIfItWasUp) {
    for (bool bannerUp : {true, false}) {
        SCOPED_TRACE(bannerUp ? "game-over screen" : "main menu");
        Rig r;
        r.ready();
        r.manager->RequestInterstitial();
        EXPECT_EQ(r.logged(kNotReady), 1) << "asked before the first load answered";
        r.ads->answerLoad(true);
        EXPECT_EQ(r.logged("COMPLETE LEVEL: Interstitial ad loaded with response : scripted"), 1);
        if (bannerUp) r.manager->ShowBanner();
        r.manager->RequestInterstitial();
        EXPECT_EQ(r.logged("COMPLETE LEVEL: Showing interstitial ad."), 1);
        ASSERT_EQ(r.ads->interstitial->shows, 1);
        // Hidden by hand so that a visible banner at the end can only be the close handler's work.
        // The flag is written after HideBanner, so the handler sees exactly this value whatever
        // hiding did to it.
        r.manager->HideBanner();
        r.manager->isShowBanner = bannerUp;  // as a random request leaves it
        // Taken as a copy so the callback outlives the ad it belongs to, which the close handling
        // releases.
        auto closed = r.ads->interstitial->e.closed;
        closed();
        EXPECT_EQ(r.ads->interstitialLoads, 2) << "the next one loads at once";
        // The second load has been asked for but not answered, so the wrapper holds nothing yet.
        EXPECT_FALSE(r.manager->ad_Interstitial->holdsAd());
        EXPECT_EQ(r.ads->banner->visible(), bannerUp);
    }
}

TEST(AdsManager, AFailedLoadIsNotRetriedAndEveryLaterRequestSaysNotReady) {
    Rig r;
    r.ready();
    r.ads->answerLoad(false);
    EXPECT_EQ(
        r.logged("COMPLETE LEVEL: interstitial ad failed to load an ad with error : No fill."), 1);
    // A request never starts a load itself: three requests give three log lines, while the load
    // count stays at the one from start-up.
    for (int i = 0; i < 3; ++i) r.manager->RequestInterstitial();
    EXPECT_EQ(r.ads->interstitialLoads, 1);
    EXPECT_EQ(r.logged(kNotReady), 3);
}

TEST(AdsManager, EveryInterstitialEventWritesItsLine) {
    Rig r;
    r.ready();
    r.ads->answerLoad(true);
    engine::AdEvents e = r.ads->interstitial->e;  // a copy: closing releases the ad
    e.paid(1250000, "EUR");
    e.impression();
    e.clicked();
    e.opened();
    // Failing to open releases the first ad and starts load 2. The next line answers it with a
    // fresh ad, and closing that one starts load 3.
    e.failedToOpen({"busy"});
    r.ads->answerLoad(true);
    r.ads->interstitial->e.closed();
    for (const char* line : {"COMPLETE LEVEL: Interstitial ad paid 1250000 EUR.",
                             "COMPLETE LEVEL: Interstitial ad recorded an impression.",
                             "COMPLETE LEVEL: Interstitial ad was clicked.",
                             "COMPLETE LEVEL: Interstitial ad full screen content opened.",
                             "COMPLETE LEVEL: Interstitial ad failed to open full screen content "
                             "with error : busy",
                             "COMPLETE LEVEL: Interstitial ad full screen content closed."})
        EXPECT_EQ(r.logged(line), 1) << line;
    EXPECT_EQ(r.ads->interstitialLoads, 3) << "failing to open and closing both load the next";
}

TEST(AdsManager, AFailingBannerIsAskedAgainLessAndLessOftenThenLeftAlone) {
    Rig r;
    r.ready();
    r.manager->ShowBanner();  // the game-over screen's banner
    int retries = 0;
    std::vector<int> gaps;  // frames between the answers and the next loads
    // Ten failures are more than the retry cap, so the loop is expected to end through the break
    // and not through its own bound.
    for (int failure = 0; failure < 10; ++failure) {
        const int loadsBefore = r.ads->banner->loads;
        r.ads->banner->e.loadFailed({"No fill."});
        int frames = 0;
        // Waits up to 70 s of frames, longer than the longest allowed gap of a minute. If no load
        // came by then, the manager has given up and is not merely waiting.
        while (r.ads->banner->loads == loadsBefore && frames < 60 * 70) {
            r.world.step(1.0 / 60);
            ++frames;
        }
        if (r.ads->banner->loads == loadsBefore) break;
        ++retries;
        gaps.push_back(frames);
    }
    EXPECT_EQ(retries, 6) << "a cap on retries in a row: no endless loop";
    // Seven failures are logged: the first one and one for each of the six retries.
    EXPECT_EQ(r.logged("Banner view failed to load an ad with error : No fill."), 7);
    ASSERT_GE(gaps.size(), 2u);
    EXPECT_NEAR(gaps[0], 120, 2) << "the first retry waits two seconds";
    EXPECT_NEAR(gaps[1], 240, 2) << "then twice as long";
    // Doubling from 2 s gives 4, 8, 16 and 32 s, and the sixth wait would be 64 s. It is held at
    // 60 s, or 3600 frames.
    EXPECT_NEAR(gaps.back(), 60 * 60, 2) << "never more than a minute";
    EXPECT_TRUE(r.ads->banner->visible()) << "the retries hid the banner they were for";
}

TEST(AdsManager, ARetryForAGoneBannerViewLeavesTheNextViewAlone) {
    Rig r;
    r.ready();
    r.manager->ShowBanner();
    r.ads->banner->e.loadFailed({"No fill."});
    // The loading screen takes the banner away; the next game-over screen makes another.
    r.manager->DestroyBanner();
    r.manager->RequestBanner();
    r.manager->ShowBanner();
    ASSERT_EQ(r.ads->bannerUnits.size(), 2u);
    // 180 frames are 3 s, past the 2 s at which the old view's retry falls due.
    for (int i = 0; i < 180; ++i) r.world.step(1.0 / 60);
    // The new view's counter began at zero and RequestBanner made it 1. A retry left over from the
    // old view would make it 2.
    EXPECT_EQ(r.ads->banner->loads, 1) << "the old view's retry asked for the new one";
    EXPECT_TRUE(r.ads->banner->visible());
}

}  // namespace
