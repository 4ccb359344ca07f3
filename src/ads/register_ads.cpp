/*
 * Binds each ad component type to a fixed text name through Register. The strings match the class
 * names today, but a lookup by name depends on the string alone, so renaming a class should leave
 * its string unchanged.
 */
#include "ads/register_ads.hpp"

#include "ads/ads_caller_vesk.hpp"
#include "ads/ads_ids_vesk.hpp"
#include "ads/check_internet_connectivity_vesk.hpp"
#include "ads/data_vesk.hpp"
#include "ads/destroy_ads_load_pannel.hpp"
#include "ads/net_a_vesk.hpp"
#include "ads/net_c_vesk.hpp"
#include "ads/show_ads_vesk.hpp"
#include "platform/reflect.hpp"

namespace seabed {

void RegisterAdsTypes() {
    Register<AdsIds_Vesk>("AdsIds_Vesk");
    Register<NetA_Vesk>("NetA_Vesk");
    Register<NetC_Vesk>("NetC_Vesk");
    Register<AdsCaller_Vesk>("AdsCaller_Vesk");
    Register<ShowAds_Vesk>("ShowAds_Vesk");
    Register<DestroyAdsLoadPannel>("DestroyAdsLoadPannel");
    Register<CheckInternetConnectivity_Vesk>("CheckInternetConnectivity_Vesk");
    Register<Data_Vesk>("Data_Vesk");
}

}  // namespace seabed
