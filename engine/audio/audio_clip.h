#pragma once
// A sound: its encoded bytes (Ogg Vorbis or WAV) and facts about it. The audio backend decodes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tulvi::engine {

class AudioClip {
 public:
  // Reads the length from the encoded data; returns nullptr (and logs) when the data is not a sound.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);

  std::string name;
  float length() const { return _length; }  // seconds
  const std::vector<uint8_t>& bytes() const { return _bytes; }

  // Backend-owned decoded form (for example a Mix_Chunk); created on first play.
  std::shared_ptr<void> backendData;

 private:
  std::vector<uint8_t> _bytes;
  float _length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace tulvi::engine
