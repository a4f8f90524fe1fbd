/*
 * Links a house ad's template to the service, which fills in the referenced widgets, while the two
 * described operations pass requests back to it.
 */
#include "engine/ads/house_ad_view.h"

#include "engine/ads/house_ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"

namespace engine {

void HouseAdView::describe(TypeBuilder<HouseAdView>& t) {
    t.field("title", &HouseAdView::title);
    t.field("line", &HouseAdView::line);
    t.field("picture", &HouseAdView::picture);
    t.field("closeButton", &HouseAdView::closeButton);
    t.field("closeLabel", &HouseAdView::closeLabel);
    t.operation("Close", &HouseAdView::Close);
    t.operation("Open", &HouseAdView::Open);
}

void HouseAdView::Close() {
    if (auto* service = world().findSystem<HouseAdService>()) service->closeInterstitial();
}

void HouseAdView::Open() {
    // Passes itself so that clickAd() can match the ad by view object; without a HouseAdService
    // nothing happens.
    if (auto* service = world().findSystem<HouseAdService>()) service->clickAd(*this);
}

}  // namespace engine
