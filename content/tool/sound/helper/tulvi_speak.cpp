// tulvi-speak: speaks one line with a fresh espeak-ng and writes the samples to standard output.
//   tulvi-speak <voice> <words per minute> <pitch> <range> <text>
// Output: int32 status, int32 sample rate, int64 count, then count 16-bit samples (host order).
// The sound step runs one per line: espeak-ng keeps state from line to line and cannot be restarted,
// and a process of its own gives every line the same start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace {

int Collect(short* wav, int count, espeak_EVENT* events) {
  if (wav == nullptr || events == nullptr) return 0;
  auto* out = static_cast<std::vector<short>*>(events->user_data);
  if (out != nullptr) out->insert(out->end(), wav, wav + count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  enum : int32_t { SPOKEN = 0, NO_ENGINE = 1, NO_VOICE = 2, NOT_SPOKEN = 3, BAD_ARGUMENTS = 4 };
  int32_t status = SPOKEN, rate = 0;
  std::vector<short> samples;
  if (argc != 6) {
    status = BAD_ARGUMENTS;
  } else if ((rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0)) <= 0) {
    status = NO_ENGINE;
  } else if (espeak_SetVoiceByName(argv[1]) != EE_OK) {
    status = NO_VOICE;
  } else {
    espeak_SetSynthCallback(Collect);
    espeak_SetParameter(espeakRATE, std::atoi(argv[2]), 0);
    espeak_SetParameter(espeakPITCH, std::atoi(argv[3]), 0);
    espeak_SetParameter(espeakRANGE, std::atoi(argv[4]), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    std::srand(1);  // espeak-ng's noise comes from rand()
    std::string text = argv[5];
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples) != EE_OK)
      status = NOT_SPOKEN;
  }
  auto count = static_cast<int64_t>(samples.size());
  bool sent = std::fwrite(&status, sizeof status, 1, stdout) == 1 &&
              std::fwrite(&rate, sizeof rate, 1, stdout) == 1 &&
              std::fwrite(&count, sizeof count, 1, stdout) == 1 &&
              (samples.empty() ||
               std::fwrite(samples.data(), sizeof(short), samples.size(), stdout) == samples.size());
  return sent && std::fflush(stdout) == 0 ? 0 : 1;
}
