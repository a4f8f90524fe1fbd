#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {

// One of the game's own ads: what it shows and where a click goes. `target`
// names a project setting that holds an address (the store page), opened
// through the safe address opener; any other target is logged as it stands
// ("house ad: MIGHT MENU").
struct HouseAd {
    std::string title;
    std::string line;
    std::string picture;  // sprite id; empty keeps the template's picture
    std::string target;

    static void describe(RecordBuilder<HouseAd>& r);
};

// How the house-ad service behaves, set in a scene (the ad manager's object
// holds one) so tests and runs can change it with --set. Without one the
// defaults below hold.
class HouseAdSettings : public Component {
    BB_COMPONENT(HouseAdSettings)
public:
    float fillRate = 1.0f;            // share of loads that bring an ad, 0..1
    float loadDelay = 0.5f;           // seconds (unscaled) before a load answers
    bool failLoads = false;           // every load fails ("No fill.")
    bool failOpens = false;           // every interstitial fails to open
    float closeDelay = 2.0f;          // seconds before an interstitial's close button works
    float headlessCloseAfter = 3.0f;  // seconds an interstitial stays open in a headless run
    std::string bannerTemplate = "templates/house_ad_banner.json";
    std::string interstitialTemplate = "templates/house_ad_interstitial.json";
    std::vector<HouseAd> ads;
};

}  // namespace engine
