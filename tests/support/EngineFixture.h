// Fixture for tests that run frames. Every process-wide state starts as a fresh program finds it (a
// clean world, time at zero, test doubles for the platform, silent audio, the portrait reference
// screen) and is reset again afterwards, while the test's own members still exist, so that no test
// sees another's objects.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace engine::test {

class EngineFixture : public ::testing::Test {
protected:
    // In the constructor, so that members of derived fixtures (a temporary asset folder) set up after it.
    EngineFixture() { engine::Engine::ResetAll(); }
    void TearDown() override { engine::Engine::ResetAll(); }

    // Runs _Count frames of _Step seconds each.
    static void RunFrames(int _Count, double _Step = engine::Time::c_DefaultFixedStep) {
        for (int i = 0; i < _Count; ++i) {
            engine::Engine::Frame(_Step);
        }
    }
};

} // namespace engine::test
