#pragma once

#include "menus/AdsCalls.h"

// Counts the ads asked for through the ad seam while it lives.
class CountingAds : public AdsService {
public:
    explicit CountingAds(engine::World& world) : world_(world) { SetAdsService(world, this); }
    ~CountingAds() override { SetAdsService(world_, nullptr); }
    CountingAds(const CountingAds&) = delete;
    CountingAds& operator=(const CountingAds&) = delete;
    void RequestInterstitial() override { ++interstitials; }
    void ShowGameOverAds() override { ++gameOver; }
    void DestroyBanner() override {}
    int interstitials = 0;
    int gameOver = 0;  // the game-over screen's banner and card

private:
    engine::World& world_;
};
