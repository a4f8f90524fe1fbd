/*
 * Keeps one ad service pointer per world, in the world's own state, and forwards each ad call to
 * it; while the pointer is null the calls do nothing.
 */
#include "menus/AdsCalls.h"

#include "engine/core/world.h"
#include "menus/MenuManager.h"

namespace {
struct WorldAdsService {
    AdsService* service = nullptr;
};
AdsService* serviceOf(engine::World& world) {
    return world.state<WorldAdsService>().service;
}
}  // namespace

void SetAdsService(engine::World& world, AdsService* s) {
    world.state<WorldAdsService>().service = s;
}

bool AdsManagerPresent(engine::World& world) {
    return serviceOf(world) != nullptr;
}

void AdsRequestInterstitial(engine::World& world) {
    AdsService* service = serviceOf(world);
    if (!service) return;
    service->RequestInterstitial();
    // Reached only when a request really went to a service, so without one the flag keeps its
    // value. MenuManager::onStart uses up the flag by skipping one ad.
    MenuManager::FirstGame(world) = true;
}

void AdsShowGameOverAds(engine::World& world) {
    if (AdsService* service = serviceOf(world)) service->ShowGameOverAds();
}

void AdsDestroyBanner(engine::World& world) {
    if (AdsService* service = serviceOf(world)) service->DestroyBanner();
}

bool PressedOn(engine::World& world) {
    const engine::Input& input = world.input();
    return input.codeDown(engine::InputDevice::Keyboard) != engine::kNoCode ||
           input.codeDown(engine::InputDevice::Pad) != engine::kNoCode;
}
