#pragma once
// Skidmarks: the scene-wide tyre mark mesh. Wheel sensors (WheelSkidmarks, attached to every
// wheel collider the first frame) add sections; the mesh is rebuilt at most once a frame, only
// in frames where something was added. Sections live in a ring of maxMarks.
#include <memory>
#include <vector>

#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/physics.hpp"
#include "platform/types.hpp"

namespace seabed {

struct markSection {
    Vec3 pos{0};
    Vec3 normal{0};
    Vec4 tangent{0};
    Vec3 posl{0};
    Vec3 posr{0};
    float intensity = 0;
    int lastIndex = -1;
};

class Skidmarks final : public Component {
public:
    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;
    bool skidmake = false;

    // Adds a section continuing `lastIndex` (-1 starts a strip); returns its index, or -1 for
    // a negative intensity.
    int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("maxMarks", maxMarks);
        v.field("markWidth", markWidth);
        v.field("groundOffset", groundOffset);
        v.field("numMarks", numMarks);
        v.field("updated", updated);
        v.field("skidmake", skidmake);
    }

    void RebuildMesh();

private:
    std::shared_ptr<Mesh> mesh_;
};

class WheelSkidmarks final : public Component {
public:
    Ref<GameObject> skidCaller;
    float startSlipValue = 0.4f;
    Ref<Skidmarks> skidmarks;
    int lastSkidmark = -1;
    Ref<WheelCollider> wheel_col;

    // The intensity of the mark a sideways slip lays, or -1 when it lays none.
    static float MarkIntensity(float sidewaysSlip, float startSlipValue);

    void Start() override;
    void FixedUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("skidCaller", skidCaller);
        v.field("startSlipValue", startSlipValue);
        v.field("skidmarks", skidmarks);
        v.field("lastSkidmark", lastSkidmark);
        v.field("wheel_col", wheel_col);
    }
};

}  // namespace seabed
