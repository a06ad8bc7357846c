/*
 * Turns linear progress into eased progress with Penner's curves and names each curve. Evaluate
 * settles both ends itself and passes only progress strictly between 0 and 1 to EvaluateOpen,
 * which picks the curve by switch. Most families supply an in and an out function on 0..1, and
 * InOut and OutIn join the two at half time. Curves are computed in double and narrowed to float
 * at the end. No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tulvi::engine {
namespace {

constexpr double PI = std::numbers::pi;

// Each family as (in, out); in-out and out-in are built from the pair, except where Penner's own in-out
// differs.
double InQuad(double t) {
  return t * t;
}
// The in curve turned about its centre, 1 - (1 - t)^2 multiplied out: t = 0.5 gives 0.75 where
// InQuad gives 0.25.
double OutQuad(double t) {
  return -t * (t - 2);
}
double InCubic(double t) {
  return t * t * t;
}
double OutCubic(double t) {
  t -= 1;
  return t * t * t + 1;
}
double InQuart(double t) {
  return t * t * t * t;
}
double OutQuart(double t) {
  t -= 1;
  return -(t * t * t * t - 1);
}
double InQuint(double t) {
  return t * t * t * t * t;
}
double OutQuint(double t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
double InSine(double t) {
  return -std::cos(t * (PI / 2)) + 1;
}
double OutSine(double t) {
  return std::sin(t * (PI / 2));
}
double InExpo(double t) {
  // The power alone gives 2^-10, about 0.001, at t = 0. The exact zero matters at the middle of
  // OutIn, which calls the in half with 0.
  return t == 0 ? 0 : std::exp2(10 * (t - 1));
}
double OutExpo(double t) {
  return t == 1 ? 1 : 1 - std::exp2(-10 * t);
}
double InCirc(double t) {
  return -(std::sqrt(1 - t * t) - 1);
}
double OutCirc(double t) {
  t -= 1;
  return std::sqrt(1 - t * t);
}

struct Elastic {
  double amplitude;
  double period;
  // With the standard amplitude of 1 the shift is a quarter period (asin(1) = pi/2).
  double Shift() const { return amplitude == 1 ? period / 4 : period / (2 * PI) * std::asin(1 / amplitude); }
  double In(double t) const {
    // At t = 0 the formula leaves a small remainder instead of 0. Evaluate removes the outer ends,
    // but InOut and OutIn still pass 0 here at their midpoint.
    if (t == 0 || t == 1) return t;
    t -= 1;
    return -(amplitude * std::exp2(10 * t) * std::sin((t - Shift()) * (2 * PI) / period));
  }
  double Out(double t) const {
    if (t == 0 || t == 1) return t;
    return amplitude * std::exp2(-10 * t) * std::sin((t - Shift()) * (2 * PI) / period) + 1;
  }
};

// Negative while t < s / (s + 1), which is the pull back before the move. With s = 1.70158 the
// lowest value is about -0.1, near t = 0.42.
double InBack(double t, double s) {
  return t * t * ((s + 1) * t - s);
}
double OutBack(double t, double s) {
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

// Four parabolas of the same steepness, each touching 1 where it meets the next. K is W squared,
// so the first reaches 1 at t = 1 / W. The second is centred on 1.5 / W and dips to 0.75; at its
// edges, 0.5 / W away, it adds 0.25 and is back at 1.
double OutBounce(double t) {
  constexpr double K = 7.5625;
  constexpr double W = 2.75;
  double v;
  if (t < 1 / W) {
    v = K * t * t;
  } else if (t < 2 / W) {
    t -= 1.5 / W;
    v = K * t * t + 0.75;
  } else if (t < 2.5 / W) {
    t -= 2.25 / W;
    v = K * t * t + 0.9375;
  } else {
    t -= 2.625 / W;
    v = K * t * t + 0.984375;
  }
  // Rounding near a contact point could put the sum just above 1.
  return std::min(v, 1.0);
}
double InBounce(double t) {
  return 1 - OutBounce(1 - t);
}

// Each half runs its curve at double speed and half height. With the quad pair, t = 0.25 gives
// InQuad(0.5) * 0.5 = 0.125 and t = 0.75 gives OutQuad(0.5) * 0.5 + 0.5 = 0.875.
template <class FIn, class FOut>
double InOut(double t, FIn in, FOut out) {
  return t < 0.5 ? in(t * 2) * 0.5 : out(t * 2 - 1) * 0.5 + 0.5;
}
// The halves swapped, so the motion slows towards the middle: with the quad pair, t = 0.25 gives
// 0.375 and t = 0.75 gives 0.625.
template <class FIn, class FOut>
double OutIn(double t, FIn in, FOut out) {
  return t < 0.5 ? out(t * 2) * 0.5 : in(t * 2 - 1) * 0.5 + 0.5;
}

double EvaluateOpen(EEase ease, double t, double overshootOrAmplitude, double period) {
  // Ease::STANDARD is NaN, which compares unequal even to itself, so only isnan can detect it.
  const bool standard = std::isnan(overshootOrAmplitude);
  const double s = standard ? Ease::BACK_OVERSHOOT : overshootOrAmplitude;
  // An amplitude below 1 would make asin(1 / amplitude) in Shift NaN, hence the lower limit.
  const Elastic elastic{standard ? 1.0 : std::max(overshootOrAmplitude, 1.0),
                        period > 0 ? period : Ease::ELASTIC_PERIOD};
  // Only the default period is widened, from 0.3 to 0.45; a period given by the caller is used as
  // it is.
  const Elastic elasticInOut{elastic.amplitude, period > 0 ? period : Ease::ELASTIC_PERIOD * 1.5};
  auto inBack = [s](double x) { return InBack(x, s); };
  auto outBack = [s](double x) { return OutBack(x, s); };
  // Penner's in-out back widens the overshoot so that each half overshoots like the plain in/out.
  const double sInOut = s * 1.525;
  auto inBackWide = [sInOut](double x) { return InBack(x, sInOut); };
  auto outBackWide = [sInOut](double x) { return OutBack(x, sInOut); };
  auto elasticIn = [&elastic](double x) { return elastic.In(x); };
  auto elasticOut = [&elastic](double x) { return elastic.Out(x); };
  auto elasticInWide = [&elasticInOut](double x) { return elasticInOut.In(x); };
  auto elasticOutWide = [&elasticInOut](double x) { return elasticInOut.Out(x); };

  switch (ease) {
    case EEase::Linear:
      return t;
    case EEase::InQuad:
      return InQuad(t);
    case EEase::OutQuad:
      return OutQuad(t);
    case EEase::InOutQuad:
      return InOut(t, InQuad, OutQuad);
    case EEase::OutInQuad:
      return OutIn(t, InQuad, OutQuad);
    case EEase::InCubic:
      return InCubic(t);
    case EEase::OutCubic:
      return OutCubic(t);
    case EEase::InOutCubic:
      return InOut(t, InCubic, OutCubic);
    case EEase::OutInCubic:
      return OutIn(t, InCubic, OutCubic);
    case EEase::InQuart:
      return InQuart(t);
    case EEase::OutQuart:
      return OutQuart(t);
    case EEase::InOutQuart:
      return InOut(t, InQuart, OutQuart);
    case EEase::OutInQuart:
      return OutIn(t, InQuart, OutQuart);
    case EEase::InQuint:
      return InQuint(t);
    case EEase::OutQuint:
      return OutQuint(t);
    case EEase::InOutQuint:
      return InOut(t, InQuint, OutQuint);
    case EEase::OutInQuint:
      return OutIn(t, InQuint, OutQuint);
    case EEase::InSine:
      return InSine(t);
    case EEase::OutSine:
      return OutSine(t);
    case EEase::InOutSine:
      // The closed form of what InOut would build from InSine and OutSine; t = 0.25 gives about
      // 0.146 either way.
      return -0.5 * (std::cos(PI * t) - 1);
    case EEase::OutInSine:
      return OutIn(t, InSine, OutSine);
    case EEase::InExpo:
      return InExpo(t);
    case EEase::OutExpo:
      return OutExpo(t);
    case EEase::InOutExpo:
      return InOut(t, InExpo, OutExpo);
    case EEase::OutInExpo:
      return OutIn(t, InExpo, OutExpo);
    case EEase::InCirc:
      return InCirc(t);
    case EEase::OutCirc:
      return OutCirc(t);
    case EEase::InOutCirc:
      return InOut(t, InCirc, OutCirc);
    case EEase::OutInCirc:
      return OutIn(t, InCirc, OutCirc);
    case EEase::InElastic:
      return elastic.In(t);
    case EEase::OutElastic:
      return elastic.Out(t);
    case EEase::InOutElastic:
      return InOut(t, elasticInWide, elasticOutWide);
    case EEase::OutInElastic:
      return OutIn(t, elasticIn, elasticOut);
    case EEase::InBack:
      return inBack(t);
    case EEase::OutBack:
      return outBack(t);
    case EEase::InOutBack:
      return InOut(t, inBackWide, outBackWide);
    case EEase::OutInBack:
      return OutIn(t, inBack, outBack);
    case EEase::InBounce:
      return InBounce(t);
    case EEase::OutBounce:
      return OutBounce(t);
    case EEase::InOutBounce:
      return InOut(t, InBounce, OutBounce);
    case EEase::OutInBounce:
      return OutIn(t, InBounce, OutBounce);
  }
  // Reached only by a value cast from outside the enumerators, which then eases linearly.
  return t;
}

// Indexed by the enum's numeric value, so the order must follow EEase exactly.
constexpr std::string_view NAMES[Ease::COUNT] = {
    "Linear",     "InQuad",     "OutQuad",    "InOutQuad",    "OutInQuad",    "InCubic",     "OutCubic",
    "InOutCubic", "OutInCubic", "InQuart",    "OutQuart",     "InOutQuart",   "OutInQuart",  "InQuint",
    "OutQuint",   "InOutQuint", "OutInQuint", "InSine",       "OutSine",      "InOutSine",   "OutInSine",
    "InExpo",     "OutExpo",    "InOutExpo",  "OutInExpo",    "InCirc",       "OutCirc",     "InOutCirc",
    "OutInCirc",  "InElastic",  "OutElastic", "InOutElastic", "OutInElastic", "InBack",      "OutBack",
    "InOutBack",  "OutInBack",  "InBounce",   "OutBounce",    "InOutBounce",  "OutInBounce",
};

}  // namespace

float Ease::Evaluate(EEase ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0)) return 0.0f;  // also catches NaN
  // Returning here keeps the end exact, with no rounding left over from the curve.
  if (t >= 1) return 1.0f;
  return static_cast<float>(EvaluateOpen(ease, t, overshootOrAmplitude, period));
}

// Uses the family's standard overshoot, amplitude and period. With b = 10, c = 5, t = 1 and d = 2,
// Linear gives 12.5. The first test also keeps a zero or NaN duration out of the division.
float Ease::Penner(EEase ease, float t, float b, float c, float d) {
  if (!(d > 0)) return b + c;
  const float eased = Evaluate(ease, t / d);
  if (eased == 1.0f) return b + c;
  return b + c * eased;
}

std::string_view Ease::Name(EEase ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < COUNT ? NAMES[i] : std::string_view("Unknown");
}

}  // namespace tulvi::engine
