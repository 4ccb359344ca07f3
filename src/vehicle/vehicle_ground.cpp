// VehicleControl's ground contact for one wheel: suspension visual, the push down of a wheel in
// the air, the surface table (drag, rolling/skid sound, dust colour) and the wheel dust.
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "vehicle/vehicle_control.hpp"
#include "vehicle/vehicle_math.hpp"

namespace seabed {

namespace {

// Acts only when the state has to change, so calling it every step does not restart a running
// emitter. A null system is ignored.
void Emit(ParticleSystem* ps, bool on) {
    if (!ps) return;
    if (on && !ps->isEmitting()) ps->Play();
    if (!on && ps->isEmitting()) ps->Stop();
}

}  // namespace

// Searches for the parts again only when the object in Particle[slot] differs from the cached one.
// An empty slot gives null parts, so callers have to check them.
VehicleControl::WheelDust& VehicleControl::DustFor(std::size_t slot) {
    WheelDust& dust = dust_[slot];
    GameObject* of = Particle[slot].Get();
    if (!(dust.of == of)) {
        dust.of = of;
        dust.particles = of ? of->GetComponentInChildren<ParticleSystem>() : nullptr;
        dust.sound = of ? of->GetComponent<AudioSource>() : nullptr;
    }
    return dust;
}

void VehicleControl::GroundContact(int index, WheelComponent& w, float dt, const CarFrame& car) {
    const auto slot = static_cast<std::size_t>(index);
    WheelCollider& col = *w.collider;
    Vec3 local = w.wheel->localPosition;
    if (!contacts_.grounded[slot]) {
        Emit(DustFor(slot).particles.Get(), false);
        local.y = w.startPos.y - carWheels.setting.Distance;
        w.wheel->localPosition = local;
        // Each airborne wheel adds its own push along world down, so four of them add up to 20000.
        myRigidbody->AddForce(Vec3(0, -5000, 0));
        return;
    }

    const WheelHit& hit = contacts_.hit[slot];
    // Without a dust prefab the surface table is skipped as a whole, so drag and rolling sounds
    // are not updated either.
    if (!carParticles.brakeParticlePerfab.Empty()) SurfaceEffects(index, w, hit, dt);

    // Height of the wheel centre over the contact along the car's up axis, in local units. With
    // radius 0.4 and d 0.5 the wheel drops by 0.1 to rest on the ground; pos_y caps how far it can
    // rise.
    const float d = glm::dot(w.wheel->position() - hit.point, car.up) / car.scaleX;
    local.y = std::clamp(local.y - (d - col.radius), -10.0f, w.pos_y);
    w.wheel->localPosition = local;
}

// The wheel's dust and rolling or skidding sound on the surface it touches, and the body's drag
// there; the dust object is made the first time the wheel needs it.
void VehicleControl::SurfaceEffects(int index, WheelComponent& w, const WheelHit& hit, float dt) {
    const auto slot = static_cast<std::size_t>(index);
    if (!Particle[slot]) {
        GameObject* dust = nullptr;
        try {
            dust = world().Instantiate(carParticles.brakeParticlePerfab, w.wheel->position(),
                                       Quat(1, 0, 0, 0));
        } catch (const ContentError& e) {
            log::Error(
                "VehicleControl on '{}': carParticles.brakeParticlePerfab: {}; wheel dust "
                "skipped",
                gameObject().name, e.what());
            // Emptying the prefab makes GroundContact skip this method from then on, so the error
            // is not logged again every step.
            carParticles.brakeParticlePerfab = Prefab{};
            return;
        }
        if (dust) {
            dust->name = "WheelParticle";
            dust->transform().SetParent(&transform());
            if (auto* a = dust->AddComponent<AudioSource>()) {
                a->maxDistance = 50;
                a->spatialBlend = 1;
            }
            Particle[slot] = dust;
        }
    }
    const WheelDust& dust = DustFor(slot);
    ParticleSystem* ps = dust.particles.Get();
    AudioSource* sound = dust.sound.Get();
    const float sideSlip = std::abs(hit.sidewaysSlip);
    bool surfaceDust = false;
    for (const HitGround& g : carSetting.hitGround) {
        if (g.tag != hit.tag) {
            // Drag belongs to the whole body, so the last wheel handled decides it. Mismatches
            // clear it until a tag fits, which leaves a surface missing from the table with zero
            // drag.
            myRigidbody->drag = 0;
            continue;
        }
        myRigidbody->drag = g.drag;
        if (sound) {
            // The skid clip replaces the current one at once, while the rolling clip waits until
            // the current sound has ended.
            if ((brake || sideSlip > 0.5f) && speed > 1) {
                if (sound->clip != g.brakeSound) sound->clip = g.brakeSound;
            } else if (sound->clip != g.groundSound && !sound->isPlaying()) {
                sound->clip = g.groundSound;
            }
        }
        if (ps) ps->startColor = g.brakeColor;
        if (g.grounded && speed > 5 && !brake) {
            Emit(ps, true);
            if (sound) {
                sound->volume = 0.5f;
                if (!sound->isPlaying()) sound->Play();
            }
            surfaceDust = true;
        }
        break;
    }
    if (!surfaceDust) {
        if ((brake || sideSlip > 0.6f) && speed > 1) {
            // Front wheels (index 0 and 1) join in only while accel is negative; otherwise their
            // dust and sound stay as they were.
            if (index >= 2 || accel < 0) {
                if (sound && !sound->isPlaying()) sound->Play();
                Emit(ps, true);
                if (sound) sound->volume = 10;
            }
        } else {
            Emit(ps, false);
            // With dt 0.02 the factor is 0.2, so a volume of 0.5 falls to 0.4 in one step.
            if (sound) sound->volume = vmath::Lerp(sound->volume, 0, dt * 10.0f);
        }
    }
}

}  // namespace seabed
