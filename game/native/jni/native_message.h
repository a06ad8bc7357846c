#pragma once
// NativeMessage: one answer of the Android side, addressed by name: the receiving object, the method and a
// single text argument.
#include <string>

namespace tulvi::game::native {

struct NativeMessage {
  std::string object;
  std::string method;
  std::string text;
};

}  // namespace tulvi::game::native
