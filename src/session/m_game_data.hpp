#pragma once
// Keeps the configuration asset alive for the whole run: the first holder survives scene
// loads, later copies remove themselves.
#include <string>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "session/game_data.hpp"

namespace seabed {

class M_GameData final : public Component {
public:
    static inline Ref<M_GameData> instance;
    std::string gameData = "GameData";  // the asset held

    void Awake() override;
    std::string privacyPolicyURL() const;

    template <class V>
    void Reflect(V& v) {
        v.field("gameData", gameData);
        v.prop("privacyPolicyURL", &M_GameData::privacyPolicyURL);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("instance", instance);
    }
};

}  // namespace seabed
