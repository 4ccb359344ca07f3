#pragma once
// How the simulated ad networks behave, from the "simulation" section of
// assets/config/ads.json:
//
//     {"simulation": {"loadDelay": 0.5, "failMessage": "No fill", "videoSeconds": 5,
//                     "closeAfter": 0, "rewardAmount": 1, "rewardCurrency": "coins",
//                     "videoResult": "finished",
//                     "ready": {"NetA": false, "NetB": false, "NetC": false, "NetD": false}}}
//
// Every network is without fill by default, so a plain run asks every network and shows
// nothing; tests and the harness ("ad NET ready") turn fill on.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ad_networks.hpp"

namespace seabed {

struct AdSimConfig {
    float loadDelay = 0.5f;  // real seconds from a load request to its outcome
    std::string failMessage = "No fill";
    float videoSeconds = 5;  // a video plays this long unless skipped
    float closeAfter = 0;    // interstitials close themselves; 0 waits for the player
    int rewardAmount = 1;
    std::string rewardCurrency = "coins";
    ShowResult videoResult = ShowResult::Finished;  // how a NetD video that plays out ends
    std::map<std::string, bool> ready;              // network -> fill at start

    static AdSimConfig FromJson(const nlohmann::json& simulation);
};

bool ParseShowResult(const std::string& text, ShowResult& out);

}  // namespace seabed
