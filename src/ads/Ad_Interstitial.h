#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {
class InterstitialAd;
struct AdError;
}  // namespace engine

// At most one loaded full-screen ad; the next one loads after each showing.
class Ad_Interstitial : public engine::Component {
    BB_COMPONENT(Ad_Interstitial)
public:
    Ad_Interstitial();
    ~Ad_Interstitial() override;

    std::string ad_Interstitial_ID;  // the unit in use
    // Test and production units; empty takes the project's settings
    // "adInterstitialTestUnit" and "adInterstitialUnit".
    std::string id_test;
    std::string id_original;

    void SetID(bool test);
    void LoadInterstitialAd();
    void ShowInterstitialAd();

    bool holdsAd() const { return _ad_Interstitial != nullptr; }

private:
    void OnLoaded(std::unique_ptr<engine::InterstitialAd> ad, const engine::AdError* error);
    void RegisterEventHandlers(engine::InterstitialAd& interstitialAd);
    std::unique_ptr<engine::InterstitialAd> _ad_Interstitial;
};
