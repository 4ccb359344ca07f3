#pragma once
// The harness's "ad" command over the simulated networks:
//
//     ad NET ready|notready [WHERE]      fill on/off (WHERE: a NetB location, NetA banner |
//                                        interstitial, NetC interstitial | rewarded,
//                                        NetD default | rewardedVideo)
//     ad NetD result failed|skipped|finished
//     ad NetC event TEXT                 delivered to the NetC listener now
//     ad close | skip | finish           ends the ad on screen
#include <string>
#include <vector>

namespace seabed {

class SimAdNetworks;

bool RunAdCommand(SimAdNetworks& hub, const std::vector<std::string>& words, std::string& error);

}  // namespace seabed
