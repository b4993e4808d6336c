// Where the data directory is looked for, from the environment.
#include "engine/platform/desktop/DataDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    // A null _Value removes the variable, while "" sets it to an empty text. The cases below need
    // both.
    ScopedEnvironment(const char* _Name, const char* _Value) : m_Name(_Name) {
        if (const char* old = std::getenv(_Name)) {
            // Copied into a string, because the pointer from getenv may no longer hold once setenv
            // has run.
            m_Old = old;
        }
        _Value != nullptr ? setenv(_Name, _Value, 1) : unsetenv(_Name);
    }
    // An empty m_Old means that the variable was not set before, so it is removed again rather
    // than left as an empty text.
    ~ScopedEnvironment() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object, as the string literals used
    // here do.
    const char* m_Name = nullptr;
    std::optional<std::string> m_Old;
};

TEST(DataDirectoryTest, FollowsXdgThenHomeThenWorkingDirectory) {
    // An empty or relative XDG_DATA_HOME counts as unset: "relative/data" with home "/home/ada"
    // gives "/home/ada/.local/share/crepe".
    const struct {
        const char* dataHome;
        const char* home;
        const char* appName;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/home/ada", "crepe", "/xdg/data/crepe"},
        {nullptr, "/home/ada", "crepe", "/home/ada/.local/share/crepe"},
        {"", "/home/ada", "crepe", "/home/ada/.local/share/crepe"},
        {"relative/data", "/home/ada", "crepe", "/home/ada/.local/share/crepe"},
        {nullptr, nullptr, "crepe", "./crepe-data"},
        {nullptr, "", "crepe", "./crepe-data"},
        // The folder is named by the application, not by the engine.
        {"/xdg/data", "/home/ada", "tools", "/xdg/data/tools"},
        {nullptr, "/home/ada", "tools", "/home/ada/.local/share/tools"},
        {nullptr, nullptr, "tools", "./tools-data"},
    };
    for (const auto& testCase : cases) {
        // Both guards end with the loop's round, so no case sees the variables of the one before.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", testCase.dataHome);
        const ScopedEnvironment home("HOME", testCase.home);
        EXPECT_EQ(DefaultDataDirectory(testCase.appName), std::filesystem::path(testCase.expected))
            << (testCase.dataHome ? testCase.dataHome : "(unset)") << ", "
            << (testCase.home ? testCase.home : "(unset)") << ", " << testCase.appName;
    }
    EXPECT_STREQ(c_StoreFileName, "progress.sqlite");
}

} // namespace
} // namespace engine
