/*
 * Plays voices through SDL_mixer, which offers one music stream and a fixed set of mixing
 * channels. Start streams a long clip if the music slot is free and otherwise decodes the clip
 * whole and plays it on a channel. A voice stays in _voices until Stop, even when its sound has
 * ended, and by then its channel may serve another voice. Hence _channelOwner and _musicOwner: a
 * voice touches a channel or the music only while it is still the owner.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace tulvi::engine {

// Kept in AudioClip::backendData; the tag tells our data from anything else found there.
struct SdlAudioBackend::Decoded {
  static constexpr uint32_t TAG = 0x53444C41;  // "SDLA"
  uint32_t tag = TAG;
  Mix_Chunk* chunk = nullptr;  // null: the bytes could not be decoded
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  // Runs when the last holder lets go, be it the clip or a voice still using the samples.
  ~Decoded() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {

// Scales 0..1 to the mixer's 0..128 and rounds to the nearest step: 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenOrNull(const Options& options, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (options.driver.empty()) {
    // Clears a driver that an earlier open may have forced.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    // Above SDL_AUDIODRIVER in the environment: the caller asked for this driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Warning("audio: SDL_mixer cannot decode Ogg Vorbis here ({}); WAV clips only", Mix_GetError());
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The message is fetched before the clean-up calls, which could replace it. They undo the
    // steps above in reverse order.
    std::string why = std::string("SDL_mixer: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(options));
  // Clips are decoded to this format, and StartChunk computes byte offsets from it, so it has to
  // be what the mixer really uses.
  Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_outputChannels);
  // The owner table is sized by the count the mixer returns, not by the one requested.
  int channels = Mix_AllocateChannels(std::max(1, options.channels));
  backend->_channelOwner.assign(static_cast<size_t>(channels), 0);
  Log::Info("audio: {} Hz, {} output channels, {} mixing channels on driver {}", backend->_frequency,
            backend->_outputChannels, channels,
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return backend;
}

SdlAudioBackend::SdlAudioBackend(const Options& options) : _options(options) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Voices are halted and freed while the mixer is still open.
  for (auto& [id, voice] : _voices) Release(voice, id);
  _voices.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlAudioBackend::Decoded> SdlAudioBackend::DecodeOrNull(const AudioClipPtr& clip) {
  auto decoded = std::static_pointer_cast<Decoded>(clip->backendData);
  bool ours = decoded && decoded->tag == Decoded::TAG;
  // Decoded samples fit one output format only. After reopening with another frequency the clip is
  // decoded anew; an earlier failure in the same format returns null without a second attempt.
  if (ours && decoded->frequency == _frequency && decoded->format == _format &&
      decoded->channels == _outputChannels)
    return decoded->chunk ? decoded : nullptr;
  decoded = std::make_shared<Decoded>();
  decoded->frequency = _frequency;
  decoded->format = _format;
  decoded->channels = _outputChannels;
  const auto& bytes = clip->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  decoded->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  // Remembered either way, so a clip that cannot be decoded is reported once.
  clip->backendData = decoded;
  if (!decoded->chunk) {
    Log::Error("audio: cannot decode {} ({})", clip->name, Mix_GetError());
    return nullptr;
  }
  return decoded;
}

VoiceId SdlAudioBackend::Start(const AudioClipPtr& clip, double fromSeconds, bool loop, float volume) {
  if (!clip) return 0;
  VoiceId id = _next++;
  Voice voice;
  // The voice holds on to the clip because streamed music keeps reading from the clip's bytes
  // while it plays.
  voice.clip = clip;
  // Of two long clips playing together, the first is streamed and the second goes to a channel. A
  // stream that fails to start falls back to a channel as well.
  bool stream = clip->length() >= _options.streamSeconds && _musicOwner == 0;
  bool started = (stream && StartMusic(voice, id, fromSeconds, loop, volume)) ||
                 StartChunk(voice, id, fromSeconds, loop, volume);
  if (!started) return 0;
  auto& stored = _voices[id] = std::move(voice);
  // A voice started while the application is in the background is held at once;
  // SetAllPaused(false) releases it.
  if (_allPaused) Apply(stored, id, true);
  return id;
}

bool SdlAudioBackend::StartChunk(Voice& voice, VoiceId id, double fromSeconds, bool loop, float volume) {
  voice.decoded = DecodeOrNull(voice.clip);
  if (!voice.decoded) return false;
  Mix_Chunk* play = voice.decoded->chunk;
  if (fromSeconds > 0) {
    // The rest of the clip from a whole sample frame on; it plays once (the source restarts a looping
    // clip from the beginning when its own clock wraps).
    uint32_t frameBytes = SDL_AUDIO_BITSIZE(_format) / 8 * static_cast<uint32_t>(_outputChannels);
    // Rounds down to a whole frame, so the left and right samples keep their places. With 16-bit
    // stereo at 44100 Hz a frame has 4 bytes, and 0.5 s gives 22050 frames or byte 88200.
    uint64_t offset = static_cast<uint64_t>(fromSeconds * _frequency) * frameBytes;
    if (frameBytes == 0 || offset >= play->alen) return false;
    // This chunk points into the decoded samples without copying them, so voice.decoded must live
    // as long as the part does.
    voice.part = Mix_QuickLoad_RAW(play->abuf + offset, static_cast<Uint32>(play->alen - offset));
    if (!voice.part) return false;
    play = voice.part;
    loop = false;
  }
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    if (!_warnedChannels)
      Log::Warning("audio: all {} mixing channels busy; {} stays silent", ChannelCount(), voice.clip->name);
    _warnedChannels = true;
    Release(voice, id);
    return false;
  }
  // A channel keeps the volume of its previous sound, so the new one is set before playing.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, play, loop ? -1 : 0) < 0) {
    Log::Warning("audio: cannot play {} ({})", voice.clip->name, Mix_GetError());
    Release(voice, id);
    return false;
  }
  voice.channel = channel;
  // Recorded only after the sound has started, so a failed start leaves no owner behind.
  _channelOwner[static_cast<size_t>(channel)] = id;
  return true;
}

bool SdlAudioBackend::StartMusic(Voice& voice, VoiceId id, double fromSeconds, bool loop, float volume) {
  const auto& bytes = voice.clip->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  voice.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!voice.music) return false;
  Mix_VolumeMusic(MixVolume(volume));
  // The count differs from that of a channel: here 1 means a single pass, there 0 does. From
  // mid-clip even a looping source gets one pass, since it starts a new voice when its own clock
  // wraps.
  if (Mix_PlayMusic(voice.music, loop && fromSeconds <= 0 ? -1 : 1) != 0) {
    Mix_FreeMusic(voice.music);
    voice.music = nullptr;
    return false;
  }
  if (fromSeconds > 0) Mix_SetMusicPosition(fromSeconds);
  _musicOwner = id;
  return true;
}

// Halts and frees what the voice still holds. The fields are reset along the way, so a second call
// finds nothing left to free.
void SdlAudioBackend::Release(Voice& voice, VoiceId id) {
  if (voice.music) {
    if (_musicOwner == id) {
      Mix_HaltMusic();
      _musicOwner = 0;
    }
    Mix_FreeMusic(voice.music);
    voice.music = nullptr;
  }
  // If voice 5 has ended on channel 3 and voice 9 now plays there, releasing voice 5 finds owner 9
  // and leaves the channel alone.
  if (voice.channel >= 0 && _channelOwner[static_cast<size_t>(voice.channel)] == id) {
    Mix_HaltChannel(voice.channel);
    _channelOwner[static_cast<size_t>(voice.channel)] = 0;
  }
  voice.channel = -1;
  if (voice.part) {
    Mix_FreeChunk(voice.part);  // its samples belong to the decoded clip
    voice.part = nullptr;
  }
}

void SdlAudioBackend::Stop(VoiceId id) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  Release(it->second, id);
  _voices.erase(it);
}

void SdlAudioBackend::Apply(const Voice& voice, VoiceId id, bool paused) const {
  if (voice.music && _musicOwner == id) {
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  } else if (voice.channel >= 0 && _channelOwner[static_cast<size_t>(voice.channel)] == id) {
    paused ? Mix_Pause(voice.channel) : Mix_Resume(voice.channel);
  }
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  it->second.paused = paused;
  // A voice sounds only when neither it nor the application is paused. UnPause in the background
  // just clears the voice's own flag, and SetAllPaused(false) then resumes it.
  Apply(it->second, id, paused || _allPaused);
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  const Voice& v = it->second;
  if (v.music && _musicOwner == id) Mix_VolumeMusic(MixVolume(volume));
  if (v.channel >= 0 && _channelOwner[static_cast<size_t>(v.channel)] == id)
    Mix_Volume(v.channel, MixVolume(volume));
}

void SdlAudioBackend::SetAllPaused(bool paused) {
  if (paused == _allPaused) return;
  _allPaused = paused;
  // On the way back, voices paused on their own get true again and stay held.
  for (const auto& [id, voice] : _voices) Apply(voice, id, paused || voice.paused);
}

int SdlAudioBackend::SoundingChannelCount() const {
  // Counts channels in use, paused ones included; the music stream is not among them.
  return Mix_Playing(-1);
}

bool SdlAudioBackend::IsStreamSounding() const {
  // Stays true while the music is paused, since SDL_mixer does not look at the pause here.
  return Mix_PlayingMusic() != 0;
}

}  // namespace tulvi::engine
