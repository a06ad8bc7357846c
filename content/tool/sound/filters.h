/*
 * Second-order and first-order filters that work one sample at a time. Each object carries its own
 * memory between calls, so one object serves one continuous signal, fed in time order.
 */
#pragma once
// Small recursive filters used by the instruments and effects (RBJ biquads, one-pole smoothing).
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tulvi::content {

enum class EFilter { LowPass, HighPass, BandPass };

class Biquad {
 public:
  // Clamps the cutoff to between 10 Hz and 0.45 of the sample rate and leaves the filter memory
  // alone. At 48000 Hz a request for 30000 Hz becomes 21600 Hz.
  void Set(EFilter type, double cutoffHz, double q, double sampleRate) {
    double f = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    double w = 2.0 * std::numbers::pi * f / sampleRate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double a0 = 1.0 + alpha;
    switch (type) {
      case EFilter::LowPass:
        _b0 = (1 - cw) / 2;
        _b1 = 1 - cw;
        _b2 = (1 - cw) / 2;
        break;
      case EFilter::HighPass:
        _b0 = (1 + cw) / 2;
        _b1 = -(1 + cw);
        _b2 = (1 + cw) / 2;
        break;
      case EFilter::BandPass:  // constant 0 dB peak gain
        _b0 = alpha;
        _b1 = 0;
        _b2 = -alpha;
        break;
    }
    _a1 = -2 * cw;
    _a2 = 1 - alpha;
    _b0 /= a0;
    _b1 /= a0;
    _b2 /= a0;
    _a1 /= a0;
    _a2 /= a0;
  }

  float Process(float x) {
    double y = _b0 * x + _z1;
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return static_cast<float>(y);
  }

 private:
  // Until Set runs these coefficients pass the input through unchanged.
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _z1 = 0, _z2 = 0;
};

// One-pole low-pass: y += k (x - y).
class OnePole {
 public:
  void SetCutoff(double hz, double sampleRate) {
    // At 5000 Hz and a 48000 Hz rate this gives about 0.48 of the remaining distance per sample.
    _k = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / sampleRate);
  }
  float Process(float x) {
    _y += _k * (x - _y);
    return static_cast<float>(_y);
  }

 private:
  double _k = 1, _y = 0;
};

}  // namespace tulvi::content
