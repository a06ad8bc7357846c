#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace tulvi::engine {
namespace {

// Colours from shaders and outside data reach the 8-bit texels through this one conversion, NaN included.
TEST(Color32Test, ToByteClampsRoundsAndTurnsNaNIntoZero) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    uint8_t byte;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
               {-inf, 0},
               {-1, 0},
               {0, 0},
               {0.6f / 255, 1},
               {0.5f, 128},
               {1, 255},
               {2, 255},
               {inf, 255}};
  for (const auto& c : cases) EXPECT_EQ(Color32::ToByte(c.value), c.byte) << c.value;
}

}  // namespace
}  // namespace tulvi::engine
