#include "menus/AdsCalls.h"

bool AdsManagerPresent() {
    return false;
}

void AdsRequestInterstitial() {
    if (!AdsManagerPresent()) return;
}

void AdsShowGameOverAds() {
    if (!AdsManagerPresent()) return;
}

void AdsDestroyBanner() {
    if (!AdsManagerPresent()) return;
}
