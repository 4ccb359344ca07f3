#pragma once
// Per-car progress along the closed chain of checkpoints: checkpoints passed in this lap, laps
// completed, distance to the next expected checkpoint, and the rank the position manager
// writes. Entering checkpoints out of order shows the player the wrong-way warning.
#include <string>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/reflect_values.hpp"
#include "platform/rendering.hpp"
#include "platform/transform.hpp"

namespace seabed {

class InfoList final : public Component {
public:
    int totalCheckPoints = 0;
    int lapNo = 0;
    int triggerCount = 0;
    float distanceToNextTrigger = 0;
    Ref<Transform> nextLapTrigger;
    Ref<Transform> m_Trnasform;
    int rank = 0;
    Ref<TextMesh> textMesh;
    bool isPlayerCar = false;
    std::string racerName;  // shown in the standings and the finishing order
    std::string CheckPoint = "CheckPoint";

    // The checkpoint passed last (empty before the first one); where a respawn puts the car.
    Transform* lastPassedTrigger() const { return lastPassed_.Get(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Shows the rank label; scheduled by name 5 s into a race.
    void EnableTextMesh();
    void SetLabelVisible(bool visible);
    void SetLabel(int rankNumber, const std::string& suffix);

    template <class V>
    void Reflect(V& v) {
        v.field("totalCheckPoints", totalCheckPoints);
        v.field("lapNo", lapNo);
        v.field("triggerCount", triggerCount);
        v.field("distanceToNextTrigger", distanceToNextTrigger);
        v.field("nextLapTrigger", nextLapTrigger);
        v.field("m_Trnasform", m_Trnasform);
        v.field("rank", rank);
        v.field("textMesh", textMesh);
        v.field("isPlayerCar", isPlayerCar);
        v.field("racerName", racerName);
        v.field("CheckPoint", CheckPoint);
        v.op("EnableTextMesh", &InfoList::EnableTextMesh);
    }

private:
    bool CrossesForwards(const Transform& checkpoint) const;
    Ref<Transform> lastPassed_;
};

}  // namespace seabed
