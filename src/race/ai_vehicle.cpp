/*
 * Follows a chain of waypoints, turning the position of the next one into throttle and steering
 * values. Each update first checks for arrival, then sets the throttle and moves the target on,
 * and finally steers. The throttle therefore works with the steering value of the previous update.
 */
#include "race/ai_vehicle.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "race/ai_node.hpp"
#include "race/ai_path.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {

void AIVehicle::Start() {
    if (!vehicleControl) vehicleControl = GetComponent<VehicleControl>();
    // Since goNextNode starts out true, the first update can already move nextNode on to the
    // following waypoint.
    currentNode = nextNode;
}

void AIVehicle::Update() { AICarControl(); }

void AIVehicle::AICarControl() {
    VehicleControl* vc = vehicleControl.Get();
    Transform* next = nextNode.Get();
    const Transform& nose = frontPoint ? *frontPoint : transform();
    // The last test keeps a node that is already current from being reached again while the car is
    // still within range.
    if (next && vc && vc->vehicleMode == VehicleMode::AICar &&
        glm::distance(nose.position(), next->position()) < nextNodeDistance &&
        next != currentNode.Get()) {
        currentNode = next;
        goNextNode = true;
    }

    if (Transform* cur = currentNode.Get()) {
        if (AINode* node = cur->gameObject().GetComponent<AINode>()) {
            const float speed = vc ? vc->speed : 0.0f;
            if (AISteer != 0 && speed > 70 && node->nodeSetting.brakeing)
                AIAccel = -std::abs(AISteer);
            else
                AIAccel = 0.2f;
            if (goNextNode) {
                goNextNode = false;
                // At the end of an unlinked chain nextNode stays put and the car keeps steering at
                // it.
                if (node->nextNode) nextNode = node->nextNode;
            }
        }
    }

    next = nextNode.Get();
    if (!next) return;
    const Vec3 local = transform().InverseTransformPoint(next->position());
    targetAngle = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -65.0f, 65.0f);
    // Smoothstep gives the share of the gap closed per update: steerSpeed 1 gives t 1/3 and s
    // about 0.26, and 3 or more jumps straight to the target.
    const float t = std::clamp(steerSpeed / 3.0f, 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);
    AISteer = AISteer + (targetAngle / 60.0f - AISteer) * s;
}

}  // namespace seabed
