// Test entry: the console log stays quiet so that test output shows only failures.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
