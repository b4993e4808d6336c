// Test entry: the console log stays quiet so that test output shows only failures.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
