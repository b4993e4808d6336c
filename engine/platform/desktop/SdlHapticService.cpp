// SDL haptic rumble; the haptic subsystem is initialised for as long as the service lives.
#include "engine/platform/desktop/SdlHapticService.h"

#include "engine/core/Log.h"
#include "engine/platform/desktop/LogHapticService.h"

#include <SDL.h>

namespace engine {

// Plays impacts as rumbles on the first SDL haptic device that can do them. Open starts the haptic
// subsystem and hands it to a Device, whose destructor closes the handle and quits the subsystem,
// so each later way out balances the start. CreateForDesktop turns a null from Open into the
// logging service, and Play relies on Open having stored an initialised haptic.
struct SdlHapticService::Device {
    SDL_Haptic* haptic = nullptr;

    ~Device() {
        if (haptic != nullptr) {
            SDL_HapticClose(haptic);
        }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
};

std::unique_ptr<SdlHapticService> SdlHapticService::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info("Haptic: SDL haptics unavailable (", SDL_GetError(), ")");
        return nullptr;
    }
    // Created only after the start succeeded, since a failed start leaves nothing to quit.
    auto device = std::make_unique<Device>(); // from here on it also quits the subsystem
    for (int i = 0; i < SDL_NumHaptics() && device->haptic == nullptr; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device->haptic = haptic;
        } else {
            // A device that opens but cannot rumble is released before the next is tried.
            SDL_HapticClose(haptic);
        }
    }
    if (device->haptic == nullptr) {
        return nullptr;
    }
    Log::Info("Haptic: rumble on '", SDL_HapticName(SDL_HapticIndex(device->haptic)), "'");
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<SdlHapticService>(new SdlHapticService(std::move(device)));
}

std::unique_ptr<HapticService> SdlHapticService::CreateForDesktop() {
    if (auto sdl = Open()) {
        return sdl;
    }
    return std::make_unique<LogHapticService>();
}

SdlHapticService::SdlHapticService(std::unique_ptr<Device> _Device) : m_Device(std::move(_Device)) {}

SdlHapticService::~SdlHapticService() = default;

void SdlHapticService::Play(HapticKind _Kind) {
    const bool heavy = _Kind == HapticKind::HeavyImpact;
    if (SDL_HapticRumblePlay(m_Device->haptic, heavy ? c_HeavyStrength : c_LightStrength,
                             heavy ? c_HeavyMilliseconds : c_LightMilliseconds) != 0) {
        Log::Info("Haptic: ", HapticKindName(_Kind), " (rumble failed: ", SDL_GetError(), ")");
    }
}

} // namespace engine
