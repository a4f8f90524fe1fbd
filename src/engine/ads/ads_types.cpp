/*
 * Adds the house ads' settings and view components to the registry, making their descriptions
 * available.
 */
#include "engine/ads/ads_types.h"

#include "engine/ads/house_ad_settings.h"
#include "engine/ads/house_ad_view.h"
#include "engine/core/describe.h"

namespace engine {

void registerAdsTypes(TypeRegistry& registry) {
    registry.add<HouseAdSettings>();
    registry.add<HouseAdView>();
}

}  // namespace engine
