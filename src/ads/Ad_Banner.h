#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {
class BannerAd;
}

// The one banner view at the bottom of the screen, through the world's ad
// service. Loading never shows it; only the ad manager's ShowBanner does.
class Ad_Banner : public engine::Component {
    BB_COMPONENT(Ad_Banner)
public:
    Ad_Banner();
    ~Ad_Banner() override;

    std::string ad_Banner_ID;  // the unit in use
    // Test and production units; empty takes the project's settings
    // "adBannerTestUnit" and "adBannerUnit".
    std::string idTest;
    std::string idOriginal;

    void SetID(bool state);
    void CreateBannerView();
    void LoadAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerView();

    bool hasBannerView() const { return _ad_Banner != nullptr; }
    bool bannerVisible() const;

private:
    void ListenToAdEvents();
    void Retry();
    std::unique_ptr<engine::BannerAd> _ad_Banner;
    int failedLoads_ = 0;  // in a row: spaces the retries of a failing banner
    int view_ = 0;         // counts the views made: a retry belongs to one
    bool shown_ = false;   // ShowBanner since the last load, hide or destroy
};
