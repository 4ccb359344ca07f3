#pragma once
// The connectivity probe: one ping to a public DNS server, answered reachable only when the
// echo comes back within `timeOut` with a round trip under 120 ms. One check at a time; a
// request while one runs gets no answer. The wait runs on real (unscaled) time, so a check
// asked for while the game is paused still ends.
#include <functional>
#include <memory>
#include <string>

#include "platform/component.hpp"
#include "platform/reachability.hpp"
#include "platform/ref.hpp"

namespace seabed {

class CheckInternetConnectivity_Vesk final : public Component {
public:
    using Answer = std::function<void(bool reachable, Ping* ping)>;

    static inline Ref<CheckInternetConnectivity_Vesk> _instance;

    float timeOut = 1.0f;
    float tempTime = 0;
    bool busy = false;
    std::string pingAddress;  // empty: the device's probe target setting

    static constexpr int kMaxRoundTripMs = 119;

    void Awake() override;
    void OnDisable() override;

    void CheckInternetConnection(Answer answer);

    template <class V>
    void Reflect(V& v) {
        v.field("timeOut", timeOut);
        v.field("tempTime", tempTime);
        v.field("busy", busy);
        v.field("pingAddress", pingAddress);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("_instance", _instance);
    }

private:
    Routine StartPing(std::string address, Answer answer);
    void PingFinished(Ping* ping, const Answer& answer);
};

}  // namespace seabed
