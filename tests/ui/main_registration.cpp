#include <gtest/gtest.h>

#include "app/register_game.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "tap_probe.hpp"

namespace {
// Types are registered once for the whole test program, before any test runs.
struct Environment : ::testing::Environment {
    void SetUp() override {
        seabed::log::SetQuiet(true);
        seabed::RegisterAllTypes();
        seabed::Register<seabed::test::TapProbe>("TapProbe");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);
}  // namespace
