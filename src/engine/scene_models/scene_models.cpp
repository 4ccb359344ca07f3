// Registration and the small amount of behaviour of the models backends read: cameras,
// lights, particle emitters, renderers and 3D labels.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/particles.hpp"
#include "platform/reflect.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {

// The cameras enabled in a world, in the order they were enabled. The main camera is asked
// for every frame (the view, the listener, touches on the world), and finding it by walking
// every object and casting each component took a tenth of a windowed frame.
struct EnabledCameras {
    std::vector<Camera*> items;
};

// The first camera in object order that has the lowest depth: what the cameras list settles
// when depths are unique, and the rule for the rare tie.
Camera* MainByWalk(World& world) {
    Camera* best = nullptr;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        if (auto* c = o->GetComponent<Camera>();
            c && c->enabled() && (!best || c->depth < best->depth))
            best = c;
    }
    return best;
}

}  // namespace

void Camera::OnEnable() {
    auto* cameras = world().Service<EnabledCameras>();
    if (!cameras) cameras = &world().AddService(std::make_shared<EnabledCameras>());
    cameras->items.push_back(this);
}

void Camera::OnDisable() {
    if (auto* cameras = world().Service<EnabledCameras>()) std::erase(cameras->items, this);
}

Camera* Camera::Main(World& world) {
    const auto* cameras = world.Service<EnabledCameras>();
    if (!cameras) return nullptr;
    Camera* best = nullptr;
    bool tied = false;
    for (Camera* c : cameras->items) {
        const GameObject& o = c->gameObject();
        if (!o.activeInHierarchy() || o.destroyed() || !c->enabled()) continue;
        if (!best || c->depth < best->depth) {
            best = c;
            tied = false;
        } else if (!(best->depth < c->depth)) {
            tied = true;  // same depth (or not a number): object order decides
        }
    }
    return tied ? MainByWalk(world) : best;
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
