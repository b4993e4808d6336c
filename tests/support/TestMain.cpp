// Test entry: the console log stays quiet so that test output shows only failures, and every test,
// with a fixture or without, starts and ends on a fresh engine.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

class FreshEngine final : public testing::EmptyTestEventListener {
public:
    // Before the fixture is made, and after it is gone.
    void OnTestStart(const testing::TestInfo&) override { engine::Engine::ResetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { engine::Engine::ResetAll(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    return RUN_ALL_TESTS();
}
