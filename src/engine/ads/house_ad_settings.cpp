/*
 * Ties the fields of HouseAd and HouseAdSettings to their names in scene data. The strings are
 * part of the content format: changing one breaks scenes and --set overrides that use it.
 */
#include "engine/ads/house_ad_settings.h"

#include "engine/core/describe.h"

namespace engine {

void HouseAd::describe(RecordBuilder<HouseAd>& r) {
    r.field("title", &HouseAd::title);
    r.field("line", &HouseAd::line);
    r.field("picture", &HouseAd::picture);
    r.field("target", &HouseAd::target);
}

void HouseAdSettings::describe(TypeBuilder<HouseAdSettings>& t) {
    t.field("fillRate", &HouseAdSettings::fillRate);
    t.field("loadDelay", &HouseAdSettings::loadDelay).unit("s");
    t.field("failLoads", &HouseAdSettings::failLoads);
    t.field("failOpens", &HouseAdSettings::failOpens);
    t.field("closeDelay", &HouseAdSettings::closeDelay).unit("s");
    t.field("headlessCloseAfter", &HouseAdSettings::headlessCloseAfter).unit("s");
    t.field("bannerTemplate", &HouseAdSettings::bannerTemplate);
    t.field("interstitialTemplate", &HouseAdSettings::interstitialTemplate);
    // A list of records, whose entries use the names given in HouseAd::describe().
    t.field("ads", &HouseAdSettings::ads);
}

}  // namespace engine
