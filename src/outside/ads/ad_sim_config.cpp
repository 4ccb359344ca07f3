#include "outside/ads/ad_sim_config.hpp"

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

bool ParseShowResult(const std::string& text, ShowResult& out) {
    if (text == "failed")
        out = ShowResult::Failed;
    else if (text == "skipped")
        out = ShowResult::Skipped;
    else if (text == "finished")
        out = ShowResult::Finished;
    else
        return false;
    return true;
}

AdSimConfig AdSimConfig::FromJson(const nlohmann::json& j) {
    AdSimConfig c;
    if (!j.is_object()) return c;
    auto number = [&](const char* key, float& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (float value = 0; JsonToFloat(*it, value) && value >= 0)
                out = value;
            else
                log::Error("ads.json: simulation.{} must be a number >= 0", key);
        }
    };
    number("loadDelay", c.loadDelay);
    number("videoSeconds", c.videoSeconds);
    number("closeAfter", c.closeAfter);
    if (auto it = j.find("failMessage"); it != j.end() && it->is_string()) c.failMessage = *it;
    if (auto it = j.find("rewardAmount"); it != j.end()) {
        if (!JsonToInteger(*it, c.rewardAmount) || c.rewardAmount <= 0) {
            log::Error("ads.json: simulation.rewardAmount must be a positive whole number");
            c.rewardAmount = AdSimConfig{}.rewardAmount;
        }
    }
    if (auto it = j.find("rewardCurrency"); it != j.end() && it->is_string())
        c.rewardCurrency = *it;
    if (auto it = j.find("videoResult"); it != j.end()) {
        if (!it->is_string() || !ParseShowResult(it->get<std::string>(), c.videoResult))
            log::Error("ads.json: simulation.videoResult must be failed, skipped or finished");
    }
    if (auto it = j.find("ready"); it != j.end() && it->is_object())
        for (auto r = it->begin(); r != it->end(); ++r)
            if (r->is_boolean()) c.ready[r.key()] = r->get<bool>();
    return c;
}

}  // namespace seabed
