/*
 * Turns collision callbacks into particle bursts. A new contact goes to Throw at once, a lasting
 * one only after nextScrape_ has passed. Throw sets that time only when it emits, so a touch that
 * throws nothing does not delay the next burst.
 */
#include "vehicle/contact_sparks.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {
// Contacts whose normal points up more than this are the body meeting the ground.
constexpr float kGroundNormalY = 0.7f;
}  // namespace

void ContactSparks::OnCollisionEnter(const Collision& collision) { Throw(collision); }

void ContactSparks::OnCollisionStay(const Collision& collision) {
    if (world().time().time < nextScrape_) return;
    Throw(collision);
}

void ContactSparks::Throw(const Collision& collision) {
    ParticleSystem* emitter = sparks.Get();
    if (!emitter || collision.contactCount <= 0) return;
    const ContactPoint& contact = collision.contacts[0];
    if (std::abs(contact.normal.y) > kGroundNormalY) return;
    const float speed = glm::length(collision.relativeVelocity);
    // Written as a negation so that a NaN speed is rejected too.
    if (!(speed >= minImpactSpeed)) return;
    // At 10 m/s with the default 2 sparks per m/s and a particle share of 1 this gives 20; from 20
    // m/s upward the default maxBurst holds it at 40.
    const int count = std::min(
        maxBurst, static_cast<int>(speed * sparksPerMetrePerSecond * ParticleShare(world())));
    if (count <= 0) return;
    Transform& at = emitter->transform();
    at.SetPosition(contact.position);
    at.SetRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(contact.normal)));
    emitter->Emit(count);
    nextScrape_ = world().time().time + scrapeInterval;
}

}  // namespace seabed
