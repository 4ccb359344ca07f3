// Registration and the small amount of behaviour of the models backends read: cameras,
// lights, particle emitters, renderers and 3D labels.
#include <algorithm>
#include <cmath>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/particles.hpp"
#include "platform/reflect.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"

namespace seabed {

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        if (auto* c = o->GetComponent<Camera>();
            c && c->enabled() && (!best || c->depth < best->depth))
            best = c;
    }
    return best;
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    lastPosition_ = transform().position();
    rng_ = 12345u + static_cast<unsigned>(gameObject().name.size()) * 7919u;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    if (burstCount > 0) Emit(burstCount);
    if (!loop && burstCount > 0) emitting_ = false;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int count) {
    if (world().app().headless) return;  // nothing draws them
    const Vec3 origin = transform().position();
    const Vec3 up = transform().up();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A small linear congruential generator: deterministic runs, no allocation.
        auto next = [this] {
            rng_ = rng_ * 1664525u + 1013904223u;
            return static_cast<float>((rng_ >> 8) & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
        };
        const Vec3 jitter{next() * spread, next() * spread, next() * spread};
        Particle p;
        p.position = origin;
        p.velocity = (up + jitter) * startSpeed + emitterVelocity_ * inheritVelocity;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

float ParticleShare(const World& world) {
    static constexpr float kShareByQuality[] = {0.4f, 1.0f, 1.6f};
    return kShareByQuality[std::clamp(world.app().qualityLevel(), 0, 2)];
}

void ParticleSystem::Update() {
    if (world().app().headless) return;
    const float dt = world().time().deltaTime;
    const Vec3 here = transform().position();
    emitterVelocity_ = dt > 0 ? (here - lastPosition_) / dt : Vec3(0);
    lastPosition_ = here;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    pending_ += emissionRate * ParticleShare(world()) * dt;
    const int n = static_cast<int>(std::floor(pending_));
    pending_ -= static_cast<float>(n);
    Emit(n);
}

void RegisterRenderingTypes() {
    Register<Camera>("Camera");
    Register<Light>("Light");
    Register<ParticleSystem>("ParticleSystem");
    Register<MeshRenderer>("MeshRenderer");
    Register<TextMesh>("TextMesh");
}

}  // namespace seabed
