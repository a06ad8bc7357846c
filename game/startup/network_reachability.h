#pragma once
// NetworkReachability: whether this machine could reach a network at all (the desktop stand-in for the
// phone's "carrier data or local network" answer). True when a network interface other than loopback is up
// and running with an address, or when the setting "assume_online" (--assume-online) says so. It answers
// at once and never touches the network.
#include <string>
#include <vector>

namespace tulvi::game::startup {

class NetworkReachability {
 public:
  // Setting key: treat the machine as online whatever its interfaces say (local play against a server on
  // loopback).
  static constexpr const char* ASSUME_ONLINE_SETTING = "assume_online";

  struct Interface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
  };

  NetworkReachability() = delete;

  // The answer for this machine now.
  static bool IsReachable();
  // Whether any of these interfaces carries traffic beyond this machine.
  static bool AnyUsable(const std::vector<Interface>& interfaces);
  // This machine's interfaces, one entry per name (empty when they cannot be listed).
  static std::vector<Interface> ListInterfaces();
};

}  // namespace tulvi::game::startup
