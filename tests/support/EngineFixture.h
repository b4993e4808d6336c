// Fixture for tests that run frames: a clean world, time at zero, test doubles for the platform,
// silent audio and the portrait reference screen; everything is reset again afterwards so that no
// test sees another's objects.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace engine::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        engine::Services::InstallTestDoubles();
        engine::Audio::InstallNull();
        engine::Screen::Reset();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        engine::Services::Reset();
        engine::Audio::Reset();
        engine::Screen::Reset();
    }
    // Runs _Count frames of _Step seconds each.
    static void RunFrames(int _Count, double _Step = engine::Time::c_DefaultFixedStep) {
        for (int i = 0; i < _Count; ++i) {
            engine::Engine::Frame(_Step);
        }
    }
};

} // namespace engine::test
