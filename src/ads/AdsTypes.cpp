/*
 * Adds the descriptions of the ad components to the type registry, the manager's last.
 */
#include "ads/AdsTypes.h"

#include "ads/Ad_Banner.h"
#include "ads/Ad_Interstitial.h"
#include "ads/AdsManager.h"
#include "engine/core/describe.h"

void registerAdvertisingTypes(engine::TypeRegistry& registry) {
    registry.add<Ad_Banner>();
    registry.add<Ad_Interstitial>();
    registry.add<AdsManager>();
}
