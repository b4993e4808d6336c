// A throw-away asset folder: tests write scenes, templates and records into it and the engine reads
// from it; the previous asset root and caches are restored when it goes.
#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

class TempAssets {
public:
    TempAssets() : m_PreviousRoot(Assets::GetRoot()) {
        Assets::SetRoot(m_Directory.Path());
        Templates::ClearCache();
    }
    ~TempAssets() {
        Assets::SetRoot(m_PreviousRoot);
        Templates::ClearCache();
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Directory.Path(); }

    void Write(const std::string& _RelativePath, const std::string& _Text) const {
        const std::filesystem::path path = m_Directory.Path() / _RelativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::trunc) << _Text;
    }

private:
    TempDirectory m_Directory;
    std::filesystem::path m_PreviousRoot;
};

} // namespace engine::test
