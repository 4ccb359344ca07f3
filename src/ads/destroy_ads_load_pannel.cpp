/*
 * Each activation starts a coroutine that waits kLifetime unscaled seconds and then destroys the
 * whole object.
 */
#include "ads/destroy_ads_load_pannel.hpp"

#include "platform/world.hpp"

namespace seabed {

void DestroyAdsLoadPannel::OnEnable() { StartCoroutine(DestroyLater()); }

Routine DestroyAdsLoadPannel::DestroyLater() {
    co_await WaitForSecondsRealtime{kLifetime};
    world().Destroy(&gameObject());
}

}  // namespace seabed
