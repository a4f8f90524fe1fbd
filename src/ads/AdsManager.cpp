/*
 * Connects the game's ad calls to one banner and one interstitial, and remembers in isShowBanner
 * whether the banner is wanted. onCreate claims the world's single manager slot, picks the ad
 * units and opens the ad calls; onStart initializes the ad service, whose ready callback starts
 * both first loads. Later requests pass straight to the two wrappers, each checked for null at
 * every use.
 */
#include "ads/AdsManager.h"

#include "ads/Ad_Banner.h"
#include "ads/Ad_Interstitial.h"
#include "engine/ads/ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/MenuManager.h"

AdsManager* AdsManager::Instance(const engine::World& world) {
    return world.service<AdsManager>();
}

void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
    t.field("Test", &AdsManager::Test);
    t.field("ad_Banner", &AdsManager::ad_Banner);
    t.field("ad_Interstitial", &AdsManager::ad_Interstitial);
    t.runtime("isShowBanner", &AdsManager::isShowBanner);
    t.operation("RequestBanner", &AdsManager::RequestBanner);
    t.operation("ShowBanner", &AdsManager::ShowBanner);
    t.operation("HideBanner", &AdsManager::HideBanner);
    t.operation("DestroyBanner", &AdsManager::DestroyBanner);
    t.operation("RequestInterstitial", &AdsManager::RequestInterstitial);
    t.operation("RequestRandomInterstitial", &AdsManager::RequestRandomInterstitial);
}

void AdsManager::onCreate() {
    // A second manager stops here, with no units set and the ad calls untouched; onStart and
    // onDestroy compare with Instance for the same reason.
    if (!world().registerService(*this, engine::DuplicateRemoval::WholeObject)) return;
    // Kept with the tree it sits in (the loading manager's, in the game).
    engine::SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    if (!world().isPersistent(*root)) world().makePersistent(*root);
    Ad_Banner* banner = ad_Banner.get();
    Ad_Interstitial* interstitial = ad_Interstitial.get();
    if (!banner || !interstitial) {
        engine::Log::error(object().path() + ": AdsManager needs ad_Banner and ad_Interstitial");
        // Returning here leaves this manager registered but not reachable through the ad calls.
        return;
    }
    banner->SetID(Test);
    interstitial->SetID(Test);
    SetAdsService(world(), this);
}

void AdsManager::onDestroy() {
    // Without the check, a duplicate being removed would cut the ad calls off from the manager
    // still in use.
    if (Instance(world()) == this) SetAdsService(world(), nullptr);
}

void AdsManager::onStart() {
    if (Instance(world()) != this) return;
    auto* service = world().findSystem<engine::AdService>();
    if (!service) {
        engine::Log::error(object().path() + ": no ad service, so no ads this run");
        return;
    }
    // The service may be ready only after this manager is gone, so the callback looks it up
    // through a Ref.
    engine::Ref<AdsManager> self(this);
    service->initialize([self] {
        AdsManager* m = self.get();
        if (!m) return;
        if (Ad_Banner* b = m->ad_Banner.get()) b->LoadAd();
        if (Ad_Interstitial* i = m->ad_Interstitial.get()) i->LoadInterstitialAd();
    });
}

void AdsManager::RequestBanner() {
    if (Ad_Banner* b = ad_Banner.get()) b->LoadAd();
}

void AdsManager::ShowBanner() {
    isShowBanner = true;
    if (Ad_Banner* b = ad_Banner.get()) b->ShowBanner();
}

void AdsManager::HideBanner() {
    isShowBanner = false;
    if (Ad_Banner* b = ad_Banner.get()) b->HideBanner();
}

void AdsManager::DestroyBanner() {
    isShowBanner = false;
    if (Ad_Banner* b = ad_Banner.get()) b->DestroyBannerView();
}

void AdsManager::RequestInterstitial() {
    MenuManager::FirstGame(world()) = true;
    if (Ad_Interstitial* i = ad_Interstitial.get()) i->ShowInterstitialAd();
}

// The load comes before the show because a load clears the banner's shown state. The interstitial
// comes last, as it may hide the banner again.
void AdsManager::ShowGameOverAds() {
    RequestBanner();
    ShowBanner();
    RequestRandomInterstitial();
}

bool AdsManager::RequestRandomInterstitial() {
    // A draw of 4 goes on to the interstitial, a draw of 5 leaves the banner as it is.
    if (world().random().range(0, 10) >= 5) return false;
    MenuManager::FirstGame(world()) = true;
    // Hides the view directly: the manager's own HideBanner would clear isShowBanner, and the
    // banner would not return after the interstitial.
    if (Ad_Banner* b = ad_Banner.get()) b->HideBanner();
    if (Ad_Interstitial* i = ad_Interstitial.get()) i->ShowInterstitialAd();
    // True means an interstitial was asked for, not that one was ready to show.
    return true;
}
