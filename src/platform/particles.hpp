#pragma once
// Particle emitters as a model: the engine simulates their particles, the renderer draws them.
// A headless world has no renderer, so there its emitters keep their state (emitting or not)
// but hold no particles.
#include <vector>

#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
};

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float emissionRate = 20;  // particles per second while emitting
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    Vec3 gravity{0};      // bubbles rise: a positive y
    float spread = 0.3f;  // random direction around the object's up
    int maxParticles = 200;
    int burstCount = 0;  // emitted at once on Play (pickup bursts)
    // Share of the emitter's own motion new particles keep: 1 makes an exhaust flame ride
    // along with its car instead of being left behind on the road.
    float inheritVelocity = 0;
    std::string sprite = "circle";

    void Play();
    void Stop();  // stops emitting; particles alive fade out
    void Emit(int count);
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("playOnAwake", playOnAwake);
        v.field("loop", loop);
        v.field("emissionRate", emissionRate);
        v.field("startLifetime", startLifetime);
        v.field("startSpeed", startSpeed);
        v.field("startSize", startSize);
        v.field("startColor", startColor);
        v.field("gravity", gravity);
        v.field("spread", spread);
        v.field("maxParticles", maxParticles);
        v.field("burstCount", burstCount);
        v.field("inheritVelocity", inheritVelocity);
        v.field("sprite", sprite);
        v.prop("isEmitting", &ParticleSystem::isEmitting);
        v.prop("particleCount", &ParticleSystem::particleCount);
        v.op("Play", &ParticleSystem::Play);
        v.op("Stop", &ParticleSystem::Stop);
    }

private:
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float pending_ = 0;
    Vec3 lastPosition_{0};
    Vec3 emitterVelocity_{0};  // from its last two frames' positions
    unsigned rng_ = 12345;
};

// How many particles the quality level affords, as a share of what content asks for: emitters
// and effect bursts scale by it, so the low level draws fewer and the high level more.
float ParticleShare(const World& world);

}  // namespace seabed
