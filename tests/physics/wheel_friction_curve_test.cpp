/*
 * Checks the two-segment curve that turns tyre slip into grip, first at known points, then for its
 * shape, then with broken input. Grip climbs from zero to the extremum, moves on to the asymptote
 * value and stays there at larger slips. The last test changes shared logging state and has to put
 * it back.
 */
#include <gtest/gtest.h>

#include "platform/log.hpp"
#include "platform/wheel_types.hpp"

namespace seabed {
namespace {

TEST(WheelFrictionCurve, KeyPointsOfTheTwoSegments) {
    const WheelFrictionCurve f = WheelFrictionCurve::ForwardDefault();
    const WheelFrictionCurve s = WheelFrictionCurve::SidewaysDefault();
    struct Case {
        const WheelFrictionCurve& curve;
        float slip;
        float value;
    };
    const Case cases[] =
        {
            {f, 0.0f, 0.0f},  {f, 0.4f, 1.0f}, {f, 0.8f, 0.5f},  {f, 5.0f, 0.5f},
            {f, -0.4f, 1.0f}, {s, 0.2f, 1.0f}, {s, 0.5f, 0.75f}, {s, 100.0f, 0.75f},
            {f, 0.6f, 0.75f},  // halfway down to the asymptote
        };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.slip), c.value, 1e-5f) << "slip " << c.slip;
    }
}

TEST(WheelFrictionCurve, RisesSteeplyThenLevelsAtTheExtremum) {
    const WheelFrictionCurve f = WheelFrictionCurve::ForwardDefault();
    // A straight line to the extremum at slip 0.4 would give 0.1 / 0.4 = 0.25 here.
    EXPECT_GT(f.Evaluate(0.1f), 0.25f * 1.0f) << "small slips already grip more than linearly";
    float last = 0.0f;
    for (float slip = 0.02f; slip <= 0.4f; slip += 0.02f) {
        const float v = f.Evaluate(slip);
        EXPECT_GE(v, last);
        last = v;
    }
    // A rising second segment (as game content uses) works the same way.
    const WheelFrictionCurve steep{2.0f, 1.0f, 20.0f, 5000.0f, 1.0f};
    EXPECT_NEAR(steep.Evaluate(20.0f), 5000.0f, 1e-2f);
    EXPECT_GT(steep.Evaluate(10.0f), 1.0f);
}

TEST(WheelFrictionCurve, DegenerateCurvesStayFiniteAndBadValuesAreClamped) {
    log::SetQuiet(true);
    // Both key slips are zero, so neither segment has any width to divide by; slip 1 is past both
    // and takes the asymptote value.
    const WheelFrictionCurve flat{0.0f, 1.0f, 0.0f, 0.5f, 1.0f};
    EXPECT_NEAR(flat.Evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_EQ(flat.Evaluate(std::nanf("")), 0.0f);

    int errors = 0;
    log::SetSink([&](log::Level level, std::string_view) { errors += level == log::Level::Error; });
    const WheelFrictionCurve fixed =
        SanitizedCurve({-1.0f, 1.0f, 0.8f, -2.0f, std::nanf("")}, "test curve");
    EXPECT_GT(fixed.extremumSlip, 0.0f);
    EXPECT_EQ(fixed.asymptoteValue, 0.0f);
    EXPECT_EQ(fixed.stiffness, 0.0f);
    // One error for each bad field: the negative extremum slip, the negative asymptote value and
    // the NaN stiffness.
    EXPECT_EQ(errors, 3);
    // The sink refers to the local counter, so it must be dropped before this function returns.
    log::SetSink({});
    log::SetQuiet(false);
}

}  // namespace
}  // namespace seabed
