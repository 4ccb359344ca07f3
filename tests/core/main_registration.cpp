#include <gtest/gtest.h>

#include "platform/log.hpp"
#include "test_world.hpp"

namespace {
// Types are registered once for the whole test program, before any test runs.
struct Environment : ::testing::Environment {
    void SetUp() override {
        seabed::log::SetQuiet(true);
        seabed::test::RegisterTestTypes();
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);
}  // namespace
