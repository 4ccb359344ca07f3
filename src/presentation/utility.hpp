#pragma once
// Single-touch questions for 2D screens ("one touch" means exactly one finger on the screen).
// All class-wide; the last answers are kept in class-wide fields the harness can read.
#include <string>

#include "platform/component.hpp"
#include "platform/input.hpp"
#include "platform/routine.hpp"
#include "platform/types.hpp"

namespace seabed {

class BoxCollider2D;
class Image;
class World;

class Utility final : public Component {
public:
    static inline bool status = false;
    static inline TouchPhase touchPhase = TouchPhase::Began;
    static inline Vec2 vector2D_getPositonVector2{0};
    static inline Vec2 vector2D_getDeltaPositonVector2{0};

    static bool isTouched(World& world);
    static bool isTouchedDown(World& world);
    // The first touch's screen position with z 0; the zero vector without a touch.
    static Vec3 touchPosition(World& world);
    static Vec2 getPositionVector2(World& world);
    // The first touch's movement in this frame, in world units of the x-y plane; the last value
    // without a touch.
    static Vec2 getDeltaPositionVector2(World& world);
    // Canceled for an index with no touch.
    static TouchPhase getTouched_Phase2D(World& world, int touchedIndex);
    static bool isClicked_2D(World& world, const BoxCollider2D* collider2D, int detectedLayer);
    static bool isClicked_2D(World& world, const BoxCollider2D* collider2D);
    static BoxCollider2D* isClicked_2D(World& world);
    static Vec3 getPositionVector3(World& world, int isDown);
    static void ChangeSprite(Image& spriteRenderer, const std::string& spriteAddress);
    static Routine Waiting(float time);

    // Screen pixels (origin bottom-left) to the point of the world's x-y plane under them, seen
    // by the main camera; the pixels themselves when there is no camera.
    static Vec2 ScreenToWorld2D(World& world, Vec2 pixels);

    template <class V>
    void Reflect(V&) {}
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("status", status);
        v.field("touchPhase", touchPhase);
        v.field("vector2D_getPositonVector2", vector2D_getPositonVector2);
        v.field("vector2D_getDeltaPositonVector2", vector2D_getDeltaPositonVector2);
    }
};

}  // namespace seabed
