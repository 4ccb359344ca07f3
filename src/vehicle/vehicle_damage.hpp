#pragma once
// VehicleDamage: dents a vehicle's body meshes around the point of a hard impact. The crash
// sound gates it: while the sound plays, further impacts neither sound nor dent.
#include <memory>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"

namespace seabed {

class VehicleDamage final : public Component {
public:
    float maxMoveDelta = 1.0f;
    float maxCollisionStrength = 50;
    float YforceDamp = 0.1f;
    float demolutionRange = 0.5f;
    float impactDirManipulator = 0;
    std::vector<Ref<MeshRenderer>> optionalMeshList;
    Ref<AudioSource> crashSound;

    void OnMeshForce(const Vec3& point, float force);
    void OnMeshForce(const Vec4& pointAndForce) {
        OnMeshForce(Vec3(pointAndForce), pointAndForce.w);
    }

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    template <class V>
    void Reflect(V& v) {
        v.field("maxMoveDelta", maxMoveDelta);
        v.field("maxCollisionStrength", maxCollisionStrength);
        v.field("YforceDamp", YforceDamp);
        v.field("demolutionRange", demolutionRange);
        v.field("impactDirManipulator", impactDirManipulator);
        v.field("optionalMeshList", optionalMeshList);
        v.field("crashSound", crashSound);
    }

private:
    std::vector<Ref<MeshRenderer>> meshes_;
    float sqrRange_ = 0.25f;
};

}  // namespace seabed
