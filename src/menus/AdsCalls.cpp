#include "menus/AdsCalls.h"

#include "engine/core/world.h"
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

bool PressedOn(engine::World& world) {
    const engine::Input& input = world.input();
    return input.codeDown(engine::InputDevice::Keyboard) != engine::kNoCode ||
           input.codeDown(engine::InputDevice::Pad) != engine::kNoCode;
}
