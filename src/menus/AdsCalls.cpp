/*
 * Forwards ad requests to the one registered service, held as a bare pointer that its owner must
 * reset to null before it dies.
 */
#include "menus/AdsCalls.h"

#include "menus/MenuManager.h"

namespace {
AdsService* service = nullptr;
}  // namespace

void SetAdsService(AdsService* s) {
    service = s;
}

bool AdsManagerPresent() {
    return service != nullptr;
}

void AdsRequestInterstitial() {
    // Returning here leaves FirstGame untouched, since no ad was requested.
    if (!service) return;
    service->RequestInterstitial();
    MenuManager::FirstGame = true;
}

void AdsShowGameOverAds() {
    if (service) service->ShowGameOverAds();
}

void AdsDestroyBanner() {
    if (service) service->DestroyBanner();
}
