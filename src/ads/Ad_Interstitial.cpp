/*
 * Gets one full-screen ad at a time from the world's ad service, shows it on request and starts
 * the next load when a showing ends or fails to open. SetID picks the unit, which a load then
 * uses; the answer arrives in OnLoaded, which takes over the ad and attaches the event handlers.
 * Two of those handlers lead to AfterShowing, which closes the cycle by loading again. Callbacks
 * hold a Ref to the component instead of a bare pointer, because they can run after it is gone.
 */
#include "ads/Ad_Interstitial.h"

#include <string>

#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "engine/ads/ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

Ad_Interstitial::Ad_Interstitial() = default;
// Defined here, where the ad's full type is known: the header only forward-declares it, and
// destroying the unique_ptr member needs the complete type.
Ad_Interstitial::~Ad_Interstitial() = default;

void Ad_Interstitial::describe(engine::TypeBuilder<Ad_Interstitial>& t) {
    t.field("id_test", &Ad_Interstitial::id_test);
    t.field("id_original", &Ad_Interstitial::id_original);
    t.runtime("ad_Interstitial_ID", &Ad_Interstitial::ad_Interstitial_ID);
    t.operation("LoadInterstitialAd", &Ad_Interstitial::LoadInterstitialAd);
    t.operation("ShowInterstitialAd", &Ad_Interstitial::ShowInterstitialAd);
}

// Resolves both units whichever is chosen, and writes the results back to the fields. It must run
// before a load, which reads only ad_Interstitial_ID.
void Ad_Interstitial::SetID(bool test) {
    // The ad manager asks from its own creation, which may come first.
    id_test = AdUnit(*this, id_test, "adInterstitialTestUnit");
    id_original = AdUnit(*this, id_original, "adInterstitialUnit");
    ad_Interstitial_ID = test ? id_test : id_original;
}

void Ad_Interstitial::LoadInterstitialAd() {
    // The held ad goes first, so holdsAd() is false until an answer comes and stays false if the
    // load fails.
    _ad_Interstitial.reset();
    engine::Log::info("COMPLETE LEVEL: Loading the interstitial ad.");
    auto* service = world().findSystem<engine::AdService>();
    if (!service) {
        engine::Log::error(
            "COMPLETE LEVEL: interstitial ad failed to load an ad with error : "
            "no ad service");
        return;
    }
    engine::Ref<Ad_Interstitial> self(this);
    service->loadInterstitial(ad_Interstitial_ID, [self](std::unique_ptr<engine::InterstitialAd> ad,
                                                         const engine::AdError* error) {
        // The ad is owned by the callback's parameter: if the component is gone, it is destroyed
        // there.
        if (Ad_Interstitial* i = self.get()) i->OnLoaded(std::move(ad), error);
    });
}

void Ad_Interstitial::OnLoaded(std::unique_ptr<engine::InterstitialAd> ad,
                               const engine::AdError* error) {
    // An ad that comes with an error counts as failed and is dropped on return. The error may be
    // null when no ad came, hence the check before reading its message.
    if (!ad || error) {
        engine::Log::error("COMPLETE LEVEL: interstitial ad failed to load an ad with error : " +
                           (error ? error->message : std::string()));
        return;
    }
    engine::Log::info("COMPLETE LEVEL: Interstitial ad loaded with response : " +
                      ad->responseInfo());
    _ad_Interstitial = std::move(ad);
    // Handlers go on through the member, since `ad` is null after the move.
    RegisterEventHandlers(*_ad_Interstitial);
}

void Ad_Interstitial::ShowInterstitialAd() {
    if (_ad_Interstitial && _ad_Interstitial->canShow()) {
        engine::Log::info("COMPLETE LEVEL: Showing interstitial ad.");
        _ad_Interstitial->show();
    } else {
        engine::Log::error("COMPLETE LEVEL: Interstitial ad is not ready yet.");
    }
}

namespace {

// After a showing ends, well or badly: the next ad, and the banner back if
// it should be up.
void AfterShowing(engine::World& world, const engine::Ref<Ad_Interstitial>& self) {
    if (Ad_Interstitial* i = self.get()) i->LoadInterstitialAd();
    // isShowBanner is the manager's wish, which stays true while an interstitial has only hidden
    // the banner view.
    if (AdsManager* m = AdsManager::Instance(world); m && m->isShowBanner) m->ShowBanner();
}

}  // namespace

void Ad_Interstitial::RegisterEventHandlers(engine::InterstitialAd& interstitialAd) {
    engine::AdEvents& e = interstitialAd.events();
    engine::Ref<Ad_Interstitial> self(this);
    e.paid = [](std::int64_t value, const std::string& currency) {
        engine::Log::info("COMPLETE LEVEL: Interstitial ad paid " + std::to_string(value) + " " +
                          currency + ".");
    };
    e.impression = [] {
        engine::Log::info("COMPLETE LEVEL: Interstitial ad recorded an impression.");
    };
    e.clicked = [] { engine::Log::info("COMPLETE LEVEL: Interstitial ad was clicked."); };
    e.opened = [] {
        engine::Log::info("COMPLETE LEVEL: Interstitial ad full screen content opened.");
    };
    // The world is captured apart from self, so the banner can still come back when this component
    // no longer exists.
    e.closed = [self, &world = world()] {
        engine::Log::info("COMPLETE LEVEL: Interstitial ad full screen content closed.");
        AfterShowing(world, self);
    };
    e.failedToOpen = [self, &world = world()](const engine::AdError& error) {
        engine::Log::error(
            "COMPLETE LEVEL: Interstitial ad failed to open full screen content with error : " +
            error.message);
        AfterShowing(world, self);
    };
}
