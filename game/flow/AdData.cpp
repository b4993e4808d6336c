/*
 * Ties the advertising record to its asset folder, names its fields for the reader and checks
 * their values. The folder registration runs during static initialisation, while Reflect and
 * Validate are there for the asset code to call. The limits checked here are what AdManager's
 * retry and banner arithmetic relies on.
 */
#include "game/flow/AdData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

namespace crepe {

namespace {
// The value itself is unused; initialising it is what makes the registration happen without a call
// from elsewhere.
const bool s_FolderRegistered = [] {
    engine::Resources::RegisterFolder<AdData>("AdManager");
    return true;
}();
} // namespace

void AdData::Reflect(engine::FieldTable<AdData>& _Table) {
    _Table.Field("m_AppKey", &AdData::m_AppKey)
        .Field("m_AndroidAppID", &AdData::m_AndroidAppID)
        .Field("m_AndroidBannerID", &AdData::m_AndroidBannerID)
        .Field("m_AndroidFSID", &AdData::m_AndroidFSID)
        .Field("m_AndroidRVID", &AdData::m_AndroidRVID)
        .Field("m_iOSAppID", &AdData::m_iOSAppID)
        .Field("m_iOSBannerID", &AdData::m_iOSBannerID)
        .Field("m_iOSFSID", &AdData::m_iOSFSID)
        .Field("m_iOSRVID", &AdData::m_iOSRVID)
        .Field("m_BannerHeight", &AdData::m_BannerHeight)
        .Field("m_MinTimeBetweenFS", &AdData::m_MinTimeBetweenFS)
        .Field("m_LoadRetryDelay", &AdData::m_LoadRetryDelay)
        .Field("m_MaxLoadRetryDelay", &AdData::m_MaxLoadRetryDelay);
}

void AdData::Validate(engine::ReadContext& _Context) const {
    // The scope object lives until the lambda returns, so the field is still named while Fail
    // runs.
    const auto fail = [&_Context](const char* _Field, const std::string& _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (m_BannerHeight <= 0) {
        fail("m_BannerHeight",
             "the banner needs a height above 0 pixels, found " + std::to_string(m_BannerHeight));
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(m_MinTimeBetweenFS >= 0.0f)) {
        fail("m_MinTimeBetweenFS", "the time between interstitials cannot be negative, found " +
                                       std::to_string(m_MinTimeBetweenFS));
    }
    // Zero is refused because doubling would leave it at zero, making each retry due at once.
    if (!(m_LoadRetryDelay > 0.0f)) {
        fail("m_LoadRetryDelay",
             "a failed load needs a retry delay above 0 seconds, found " + std::to_string(m_LoadRetryDelay));
    }
    if (!(m_MaxLoadRetryDelay >= m_LoadRetryDelay)) {
        fail("m_MaxLoadRetryDelay", "the longest retry delay cannot be below m_LoadRetryDelay, found " +
                                        std::to_string(m_MaxLoadRetryDelay));
    }
}

} // namespace crepe
