#pragma once
// Sparks where a car strikes or scrapes another car or a barrier: the emitter moves to the
// contact point, faces out along the contact normal and throws a burst that grows with the
// closing speed. Touches from below (the body on the ground) throw none.
#include "platform/component.hpp"
#include "platform/particles.hpp"
#include "platform/ref.hpp"

namespace seabed {

struct Collision;

class ContactSparks final : public Component {
public:
    Ref<ParticleSystem> sparks;
    float minImpactSpeed = 2.0f;  // m/s of closing speed below which nothing flies
    float sparksPerMetrePerSecond = 2.0f;
    int maxBurst = 40;
    float scrapeInterval = 0.08f;  // seconds between bursts while a contact lasts

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    template <class V>
    void Reflect(V& v) {
        v.field("sparks", sparks);
        v.field("minImpactSpeed", minImpactSpeed);
        v.field("sparksPerMetrePerSecond", sparksPerMetrePerSecond);
        v.field("maxBurst", maxBurst);
        v.field("scrapeInterval", scrapeInterval);
    }

private:
    void Throw(const Collision& collision);
    double nextScrape_ = 0;
};

}  // namespace seabed
