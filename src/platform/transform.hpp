#pragma once
// Transform: every game object has exactly one, as its first component. Holds the local pose
// and the place in the hierarchy; world values are computed from the parent chain.
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class Transform final : public Component {
public:
    Vec3 localPosition{0.0f};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Slash-separated names of descendants, "Panel/Title".
    Transform* Find(std::string_view path) const;

    // Keeping the world pose recomputes the local pose under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    // Both world values in one walk up the parents, equal to position() and rotation().
    void GetPositionAndRotation(Vec3& worldPosition, Quat& worldRotation) const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerDegrees(degrees); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    void Translate(const Vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vec3& eulerDegrees);  // in local space, as content expects
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    template <class V>
    void Reflect(V& v) {
        v.field("localPosition", localPosition);
        v.field("localRotation", localRotation);
        v.field("localScale", localScale);
    }

private:
    friend class World;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace seabed
