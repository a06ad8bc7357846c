#pragma once
// A small stereo room (comb and all-pass network): gives the synthesized parts a common space.
#include <cstddef>
#include <vector>

namespace tulvi::content {

class Reverb {
 public:
  // roomSize in [0, 1] sets the decay; damping in [0, 1] darkens the tail.
  Reverb(int sampleRate, float roomSize, float damping);

  // Adds the reverberated mono input into left and right.
  void Process(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    size_t pos = 0;
  };
  float ProcessChannel(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in);

  std::vector<Comb> _combsL, _combsR;
  std::vector<AllPass> _passL, _passR;
  float _feedback, _damp;
};

}  // namespace tulvi::content
