// Where the data directory is looked for, from the environment.
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string because setting the variable can invalidate what
    // getenv returned. The name is kept as a bare pointer and must outlive the object, as a
    // literal does.
    ScopedEnvironment(const char* _Name, const char* _Value) : m_Name(_Name) {
        if (const char* old = std::getenv(_Name)) {
            m_Old = old;
        }
        // Null removes the variable, while an empty string sets it to empty; the table below tests
        // both.
        _Value != nullptr ? setenv(_Name, _Value, 1) : unsetenv(_Name);
    }
    // A variable that was absent before is removed again, not left empty.
    ~ScopedEnvironment() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_Name = nullptr;
    std::optional<std::string> m_Old;
};

// XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives way to
// HOME, and an empty HOME is treated like a missing one.
TEST(DataDirectoryTest, FollowsXdgThenHomeThenWorkingDirectory) {
    const struct {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/home/ada", "/xdg/data/crepe"},
        {nullptr, "/home/ada", "/home/ada/.local/share/crepe"},
        {"", "/home/ada", "/home/ada/.local/share/crepe"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/crepe"},
        {nullptr, nullptr, "./crepe-data"},
        {nullptr, "", "./crepe-data"},
    };
    for (const auto& testCase : cases) {
        // Both guards end with each pass, so no case sees the values of the one before.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", testCase.dataHome);
        const ScopedEnvironment home("HOME", testCase.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(testCase.expected))
            << (testCase.dataHome ? testCase.dataHome : "(unset)") << ", "
            << (testCase.home ? testCase.home : "(unset)");
    }
    EXPECT_STREQ(c_StoreFileName, "progress.sqlite");
}

} // namespace
} // namespace engine
