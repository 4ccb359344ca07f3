/*
 * Answers touch and click questions by reading the world's input at the moment of the call. Click
 * tests turn a screen point into a point on the z = 0 plane through the main camera, then ask
 * BoxCollider2D what lies there. Some answers are also kept in static fields, which are shared by
 * all callers and hold their last value between calls.
 */
#include "presentation/utility.hpp"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"
#include "presentation/box_collider_2d.hpp"

namespace seabed {

namespace {

bool OneTouch(World& world) { return world.input().touchCount() == 1; }

const Input& In(World& world) { return world.input(); }

bool OneTouchBegan(World& world) {
    return OneTouch(world) && In(world).GetTouch(0).phase == TouchPhase::Began;
}

}  // namespace

bool Utility::isTouched(World& world) { return OneTouch(world); }

bool Utility::isTouchedDown(World& world) { return OneTouchBegan(world); }

Vec3 Utility::touchPosition(World& world) {
    if (In(world).touchCount() == 0) return Vec3(0);
    const Vec2 p = In(world).GetTouch(0).position;
    return Vec3(p.x, p.y, 0);
}

// Casts a ray through the pixel and cuts it with the plane z = 0. On a 1920 x 1080 screen with a
// 60 degree field of view, the top right corner gives local (1.026, 0.577, 1). From an unrotated
// camera at z -10, along is 10 and the hit is about (10.26, 5.77).
Vec2 Utility::ScreenToWorld2D(World& world, Vec2 pixels) {
    Camera* camera = Camera::Main(world);
    if (!camera) return pixels;
    const Transform& t = camera->transform();
    const App& app = world.app();
    // A screen size of zero is replaced by 1 to keep the divisions below defined.
    const float w = app.screenWidth > 0 ? static_cast<float>(app.screenWidth) : 1.0f;
    const float h = app.screenHeight > 0 ? static_cast<float>(app.screenHeight) : 1.0f;
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const Vec3 local((2 * pixels.x / w - 1) * tanHalf * (w / h), (2 * pixels.y / h - 1) * tanHalf,
                     1.0f);
    const Vec3 dir = t.TransformDirection(local);
    const Vec3 origin = t.position();
    // A ray almost parallel to the plane would divide by nearly zero, so the camera's own x and y
    // are returned instead.
    if (std::abs(dir.z) < 1e-6f) return Vec2(origin.x, origin.y);
    const float along = -origin.z / dir.z;
    if (along < 0) return Vec2(origin.x, origin.y);  // the plane is behind the camera
    const Vec3 hit = origin + dir * along;
    return Vec2(hit.x, hit.y);
}

Vec2 Utility::getPositionVector2(World& world) {
    // With no touch, or with several, the previous answer is returned unchanged.
    if (OneTouch(world))
        vector2D_getPositonVector2 = ScreenToWorld2D(world, world.input().GetTouch(0).position);
    return vector2D_getPositonVector2;
}

Vec2 Utility::getDeltaPositionVector2(World& world) {
    if (world.input().touchCount() >= 1) {
        const Touch& touch = world.input().GetTouch(0);
        // Both ends are projected and then subtracted because under perspective a pixel's world
        // size can vary across the screen. Both use the current camera pose, so camera movement
        // adds nothing to the delta.
        vector2D_getDeltaPositonVector2 =
            ScreenToWorld2D(world, touch.position) -
            ScreenToWorld2D(world, touch.position - touch.deltaPosition);
    }
    return vector2D_getDeltaPositonVector2;
}

TouchPhase Utility::getTouched_Phase2D(World& world, int touchedIndex) {
    const Input& input = In(world);
    touchPhase = touchedIndex >= 0 && touchedIndex < input.touchCount()
                     ? input.GetTouch(touchedIndex).phase
                     : TouchPhase::Canceled;
    return touchPhase;
}

bool Utility::isClicked_2D(World& world, const BoxCollider2D* collider2D, int detectedLayer) {
    // A click counts only on the frame a lone touch begins; on other frames status is reset as
    // well.
    if (!OneTouchBegan(world)) {
        status = false;
        return false;
    }
    const Vec2 point = ScreenToWorld2D(world, world.input().mousePosition());
    const BoxCollider2D* hit = BoxCollider2D::OverlapPoint(world, point, detectedLayer);
    // The collider must be the very one OverlapPoint returned, so one that overlaps but was not
    // picked gives false. A null collider2D never matches.
    status = hit != nullptr && hit == collider2D;
    return status;
}

bool Utility::isClicked_2D(World& world, const BoxCollider2D* collider2D) {
    return isClicked_2D(world, collider2D, BoxCollider2D::kAllLayers);
}

// Returns whatever collider was hit, or null, and leaves status as it was.
BoxCollider2D* Utility::isClicked_2D(World& world) {
    if (!OneTouchBegan(world)) return nullptr;
    const Vec2 point = ScreenToWorld2D(world, world.input().mousePosition());
    return BoxCollider2D::OverlapPoint(world, point);
}

Vec3 Utility::getPositionVector3(World& world, int isDown) {
    // Mode 0 accepts only the frame the touch begins, mode 1 any frame with exactly one touch.
    // Other values give the zero vector.
    const bool counts = isDown == 0 ? OneTouchBegan(world) : isDown == 1 && OneTouch(world);
    if (!counts) return Vec3(0);
    const Vec2 p = In(world).GetTouch(0).position;
    return Vec3(p.x, p.y, 0);
}

void Utility::ChangeSprite(Image& spriteRenderer, const std::string& spriteAddress) {
    spriteRenderer.sprite = spriteAddress;
}

Routine Utility::Waiting(float time) { co_await WaitForSeconds{time}; }

}  // namespace seabed
