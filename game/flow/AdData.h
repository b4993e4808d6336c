// Configuration of the advertising front: the service's ids, the banner height and the spacing of
// interstitials. Loaded from the record "AdManager/AdData".
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/ReflectionFwd.h"

#include <string>

namespace engine {
class ReadContext;
}

namespace crepe {

class AdData : public engine::Asset {
public:
    static void Reflect(engine::FieldTable<AdData>& _Table);
    // A banner needs a height; spacing and retry delays cannot be negative.
    void Validate(engine::ReadContext& _Context) const;

    std::string m_AppKey;
    std::string m_AndroidAppID;
    std::string m_AndroidBannerID;
    std::string m_AndroidFSID;
    std::string m_AndroidRVID;
    // The other mobile platform's ids; this build does not read them.
    std::string m_iOSAppID;
    std::string m_iOSBannerID;
    std::string m_iOSFSID;
    std::string m_iOSRVID;
    int m_BannerHeight = 150;         // pixels of the reference screen (1080 wide); scales with the interface
    float m_MinTimeBetweenFS = 30.0f; // seconds of game time
    // A failed load is tried again after this many seconds, twice as long after each further
    // failure in a row, at most m_MaxLoadRetryDelay.
    float m_LoadRetryDelay = 5.0f;
    float m_MaxLoadRetryDelay = 120.0f;
};

} // namespace crepe
