// Test helper: a fresh directory from mkdtemp, removed with everything in it when the helper goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <system_error>

namespace engine::test {

// Owns one folder on disk. Copying is deleted because two owners would both remove the same path.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp overwrites the six X's in this buffer, which afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "crepe-platform-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        m_Path = pattern;
    }
    ~TempDirectory() {
        // The error_code overloads report failures without throwing, as a destructor must not
        // throw. Owner rights are added back first, since a test may have made the folder
        // read-only, which would block removing its contents.
        std::error_code error;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_Path, error);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Replaces existing content; the parent folder must already exist.
inline void WriteFileBytes(const std::filesystem::path& _Path, const std::string& _Bytes) {
    std::ofstream out(_Path, std::ios::binary | std::ios::trunc);
    out.write(_Bytes.data(), static_cast<std::streamsize>(_Bytes.size()));
}

// A file that cannot be opened reads as an empty string.
[[nodiscard]] inline std::string ReadFileBytes(const std::filesystem::path& _Path) {
    std::ifstream in(_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace engine::test
