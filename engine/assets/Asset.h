// Base of loadable records: the asset name is the record's file name without its extension.
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    [[nodiscard]] const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }

private:
    std::string m_Name;
};

} // namespace engine
