// OpenAL Soft implementation of the audio seam. Sources are 2D (relative to the listener at the origin).
#include "engine/audio/backends/openal/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
// emscripten's OpenAL (over Web Audio) has no alext.h and no loopback devices: OpenLoopback reports
// that the extension is missing. These are the ALC_SOFT_loopback names it compiles against.
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif
#include <map>
#include <sstream>

namespace engine {

namespace {

std::string AlcErrorText(ALCdevice* _Device) {
    std::ostringstream text;
    // alcGetError also clears the error it returns, so a second call would not report the same
    // failure. The stream stays in hex: 40964 prints as 0xa004.
    text << "ALC error 0x" << std::hex << alcGetError(_Device);
    return text.str();
}

// Used both for new sources and for ones already playing. Values go in unchecked; AudioSource has
// clamped volume to 0..1 and raised pitch to at least 0.01 beforehand.
void ApplySettings(ALuint _Source, const VoiceSettings& _Settings) {
    alSourcef(_Source, AL_GAIN, _Settings.volume);
    alSourcef(_Source, AL_PITCH, _Settings.pitch);
    alSourcei(_Source, AL_LOOPING, _Settings.loop ? AL_TRUE : AL_FALSE);
}

} // namespace

// Owns the device, the context and each source and buffer made in it, so destroying the Impl
// releases them all.
struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip; // keeps the buffer's clip alive while it plays
    };
    struct Buffer {
        // Weak, so that the buffer cache does not keep a clip alive; its expiry tells Pump that
        // the buffer can go.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // loopback devices only
    std::map<VoiceId, Voice> voices;
    // Keyed by the clip's address, which a later clip may get again; the weak pointer in the entry
    // tells the two apart.
    std::map<const AudioClip*, Buffer> buffers;
    bool warnedNoSource = false;

    // Also cleans up after a failed Open or OpenLoopback, when the context or device may still be
    // null. The order matters: al calls act on the current context, a buffer cannot be deleted
    // while a source uses it, and a device cannot be closed while it still has a context.
    ~Impl() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (auto& [id, voice] : voices) {
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
            }
            for (auto& [key, entry] : buffers) {
                alDeleteBuffers(1, &entry.buffer);
            }
            // A context must not be current when it is destroyed.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    [[nodiscard]] bool IsSourcePlaying(ALuint _Source) const {
        // Starting from AL_STOPPED makes a failed query read as not playing.
        ALint state = AL_STOPPED;
        alGetSourcei(_Source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // The clip's buffer, uploaded on first use; 0 when the upload fails.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& _Clip) {
        auto it = buffers.find(_Clip.get());
        // Play passes no null clip, so an expired entry, whose lock gives null, cannot match here.
        if (it != buffers.end() && it->second.clip.lock() == _Clip) {
            return it->second.buffer;
        }
        if (it != buffers.end()) {
            // A dead clip's address was reused; no voice can still hold its buffer.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        ALuint buffer = 0;
        // Clears any older error, so that the check below speaks only for this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        const ALenum format = _Clip->GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& samples = _Clip->GetSamples();
        // OpenAL wants the size in bytes: 88200 samples of 16 bits make 176400.
        alBufferData(buffer, format, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), _Clip->GetSampleRate());
        if (alGetError() != AL_NO_ERROR) {
            // Nothing is cached on failure, so the next Play of this clip tries the upload again.
            // If no buffer was generated the name is still 0, which OpenAL ignores on delete.
            alDeleteBuffers(1, &buffer);
            Log::Error("Audio: OpenAL refused the clip '", _Clip->GetName(), "'");
            return 0;
        }
        buffers[_Clip.get()] = {_Clip, buffer};
        return buffer;
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> _Impl) : m_Impl(std::move(_Impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& _DeviceName,
                                                             std::string& _Error) {
    // Each early return below destroys the Impl, which closes whatever had been opened by then.
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(_DeviceName.empty() ? nullptr : _DeviceName.c_str());
    if (impl->device == nullptr) {
        // No device exists yet, so the error is read from the null device. A named device appears
        // in quotes in the message; the default one is left out.
        _Error = "cannot open the sound device" + (_DeviceName.empty() ? "" : " '" + _DeviceName + "'") +
                 " (" + AlcErrorText(nullptr) + ")";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) != ALC_TRUE) {
        _Error = "cannot create an OpenAL context (" + AlcErrorText(impl->device) + ")";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int _SampleRate, std::string& _Error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        _Error = "this OpenAL has no ALC_SOFT_loopback";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, so a null result has to be handled
    // before the first call.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || impl->renderSamples == nullptr) {
        _Error = "ALC_SOFT_loopback functions are missing";
        return nullptr;
    }
    impl->device = openLoopback(nullptr);
    if (impl->device == nullptr) {
        _Error = "cannot open a loopback device (" + AlcErrorText(nullptr) + ")";
        return nullptr;
    }
    // Pairs of attribute and value, closed by 0. RenderSamples relies on this stereo 16-bit format
    // when it sizes its memory.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 _SampleRate,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) != ALC_TRUE) {
        _Error = "cannot create a loopback context (" + AlcErrorText(impl->device) + ")";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

VoiceId OpenAlAudioBackend::Play(std::shared_ptr<const AudioClip> _Clip, const VoiceSettings& _Settings) {
    // A clip without frames has nothing to play and gets neither a buffer nor a source.
    if (!_Clip || _Clip->GetFrameCount() == 0) {
        return 0;
    }
    const ALuint buffer = m_Impl->BufferFor(_Clip);
    if (buffer == 0) {
        return 0;
    }
    ALuint source = 0;
    // A leftover error from an earlier call would otherwise look like a lack of sources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Every voice of the device is busy; later calls succeed again once voices finish.
        if (!m_Impl->warnedNoSource) {
            Log::Warning("Audio: OpenAL has no free source; some sounds are skipped");
            m_Impl->warnedNoSource = true;
        }
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplySettings(source, _Settings);
    alSourcePlay(source);
    // The id is taken only once the source exists, so a refused Play uses none up.
    const VoiceId id = NextVoiceId();
    // While this entry holds the clip, the buffer's weak pointer cannot expire, so Pump will not
    // delete a buffer that is still attached to a source.
    m_Impl->voices[id] = {source, std::move(_Clip)};
    return id;
}

void OpenAlAudioBackend::SetVoice(VoiceId _Voice, const VoiceSettings& _Settings) {
    // Unknown ids are passed over, because Pump drops finished voices while an AudioSource may
    // still hold their ids.
    if (auto it = m_Impl->voices.find(_Voice); it != m_Impl->voices.end()) {
        ApplySettings(it->second.source, _Settings);
    }
}

void OpenAlAudioBackend::Stop(VoiceId _Voice) {
    if (auto it = m_Impl->voices.find(_Voice); it != m_Impl->voices.end()) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        // Erasing lets go of the clip. Its buffer stays cached for another Play, and goes at a
        // later Pump if nobody else holds the clip.
        m_Impl->voices.erase(it);
    }
}

bool OpenAlAudioBackend::IsPlaying(VoiceId _Voice) const {
    auto it = m_Impl->voices.find(_Voice);
    // Asks the source itself, so the answer turns false when the sound ends, even before Pump has
    // removed the voice.
    return it != m_Impl->voices.end() && m_Impl->IsSourcePlaying(it->second.source);
}

void OpenAlAudioBackend::SetMasterVolume(float _Volume) {
    // The listener's gain scales the whole mix, so the volumes set on single voices stay as they
    // are.
    alListenerf(AL_GAIN, _Volume);
}

// Voices go before buffers: erasing a finished voice may release the last hold on its clip, and
// the second loop can then free that buffer in the same pump. It also detaches the buffer first,
// which OpenAL requires for deletion.
void OpenAlAudioBackend::Pump() {
    for (auto it = m_Impl->voices.begin(); it != m_Impl->voices.end();) {
        if (m_Impl->IsSourcePlaying(it->second.source)) {
            ++it;
            continue;
        }
        alDeleteSources(1, &it->second.source);
        // erase returns the following entry, so the loop goes on without touching the removed one.
        it = m_Impl->voices.erase(it);
    }
    for (auto it = m_Impl->buffers.begin(); it != m_Impl->buffers.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.buffer);
        it = m_Impl->buffers.erase(it);
    }
}

std::vector<std::int16_t> OpenAlAudioBackend::RenderSamples(int _Frames) {
    std::vector<std::int16_t> samples;
    if (m_Impl->renderSamples == nullptr || _Frames <= 0) {
        return samples;
    }
    // Each frame holds a left and a right sample, so 480 frames need 960 values.
    samples.resize(static_cast<std::size_t>(_Frames) * 2);
    // A loopback device moves on only when it is asked to render: a voice there keeps playing
    // until enough frames have been drawn from it.
    m_Impl->renderSamples(m_Impl->device, samples.data(), _Frames);
    return samples;
}

std::size_t OpenAlAudioBackend::GetBufferCount() const {
    // A clip that has died still counts until the next Pump removes its entry.
    return m_Impl->buffers.size();
}

} // namespace engine
