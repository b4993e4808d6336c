// A copy of the shipped assets beside a link to the real crepe executable, for scenarios that run the
// game on content changed in one place or several. $CREPE_BINARY, when set, names another build's
// executable to link instead (the release one, say).
#pragma once

#include "tests/support/TempDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace engine::test {

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// The copy and the link; the executable takes the "assets" folder next to itself.
class ShippedCopy {
public:
    ShippedCopy() {
        std::filesystem::copy(CREPE_ASSET_DIR, Assets(), std::filesystem::copy_options::recursive);
        const char* binary = std::getenv("CREPE_BINARY");
        std::filesystem::create_symlink(
            std::filesystem::absolute(binary != nullptr && *binary != '\0' ? binary : CREPE_BINARY),
            m_Directory.Path() / "crepe");
    }

    [[nodiscard]] std::filesystem::path Assets() const { return m_Directory.Path() / "assets"; }
    [[nodiscard]] std::filesystem::path Path() const { return m_Directory.Path(); }

    [[nodiscard]] std::string Read(const std::string& _File) const { return ReadFileBytes(Assets() / _File); }
    void Write(const std::string& _File, const std::string& _Text) const {
        WriteFileBytes(Assets() / _File, _Text);
    }
    // Replaces the one occurrence of _From in the file.
    void Replace(const std::string& _File, const std::string& _From, const std::string& _To) const {
        std::string text = Read(_File);
        const std::size_t at = text.find(_From);
        ASSERT_NE(at, std::string::npos) << _File << " has no " << _From;
        ASSERT_EQ(text.find(_From, at + 1), std::string::npos) << _File << " has " << _From << " twice";
        Write(_File, text.replace(at, _From.size(), _To));
    }
    void Edit(const std::string& _File, const std::function<void(nlohmann::json&)>& _Change) const {
        nlohmann::json json = nlohmann::json::parse(Read(_File));
        _Change(json);
        Write(_File, json.dump(2));
    }

    // A short headless run of the game.
    [[nodiscard]] RunResult Start(const std::string& _Arguments = "") const {
        return Run("--headless --frames 5 --data-dir data " + _Arguments);
    }
    // The executable with exactly these arguments.
    [[nodiscard]] RunResult Run(const std::string& _Arguments) const {
        // Run from the copy's folder, so that relative paths among _Arguments land there too.
        const std::string command =
            "cd '" + m_Directory.Path().string() + "' && ./crepe " + _Arguments + " 2>&1";
        RunResult run;
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot start " << command;
            return run;
        }
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof(buffer), pipe)) {
            run.output.append(buffer, read);
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return run;
    }

private:
    TempDirectory m_Directory;
};

} // namespace engine::test
