#pragma once
// Component: behaviour attached to a game object. The engine calls the hooks below at fixed
// moments of the frame (see docs/ARCHITECTURE.md for the order); overrides never call the base.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.hpp"
#include "platform/routine.hpp"

namespace seabed {

class GameObject;
class Transform;
class World;
struct TypeInfo;
struct Collision;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    // Held by the component itself: per-frame code asks for them all the time.
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    const TypeInfo& Type() const { return *type_; }

    // A disabled component keeps its state but gets no per-frame calls.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed routines belong to the component: stopped when its object is deactivated or
    // destroyed. The routine runs at once until its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed call of a reflected operation by name, after `delay` seconds of scaled time.
    void Invoke(std::string_view operation, float delay);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    // --- hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which it keeps for its life
    World* world_ = nullptr;          // the owner's
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inEnabledState_ = false;  // OnEnable delivered, OnDisable not yet
    // Index in each of the world's per-frame hook lists (Update, FixedUpdate, LateUpdate),
    // -1 when absent.
    int hookSlots_[3] = {-1, -1, -1};
};

}  // namespace seabed
