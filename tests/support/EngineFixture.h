// Fixture for tests that run frames: a clean world, time at zero, test doubles for the platform, and
// the engine reset again afterwards so that no test sees another's objects.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"

namespace engine::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        engine::Services::InstallTestDoubles();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        engine::Services::Reset();
    }
    // Runs _Count frames of _Step seconds each.
    static void RunFrames(int _Count, double _Step = engine::Time::c_DefaultFixedStep) {
        for (int i = 0; i < _Count; ++i) {
            engine::Engine::Frame(_Step);
        }
    }
};

} // namespace engine::test
