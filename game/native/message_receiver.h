#pragma once
// IMessageReceiver: a component that accepts messages addressed to its object by method name with one text
// argument, as the Android side sends them. MessageDelivery finds the object by name and hands the message
// to each receiving component on it.
#include <string_view>

namespace tulvi::game::native {

class IMessageReceiver {
 public:
  virtual ~IMessageReceiver() = default;
  // Handles the named message; false when the method is not one of this receiver's. Main thread.
  virtual bool OnMessage(std::string_view method, std::string_view text) = 0;
};

}  // namespace tulvi::game::native
