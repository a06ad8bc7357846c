/*
 * Judges connectivity from the local interface table alone. IsReachable first consults the
 * setting, then passes the merged list to AnyUsable, which needs no system access and can be given
 * any list.
 */
#include "game/startup/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace tulvi::game::startup {

bool NetworkReachability::IsReachable() {
  if (engine::Settings::Global().GetBool(ASSUME_ONLINE_SETTING, false)) return true;
  return AnyUsable(ListInterfaces());
}

// One interface must meet all four conditions by itself; an empty list, as after a failed listing,
// gives false.
bool NetworkReachability::AnyUsable(const std::vector<Interface>& interfaces) {
  return std::any_of(interfaces.begin(), interfaces.end(),
                     [](const Interface& i) { return i.up && i.running && !i.loopback && i.hasAddress; });
}

std::vector<NetworkReachability::Interface> NetworkReachability::ListInterfaces() {
  std::vector<Interface> result;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    engine::Log::Warning("network interfaces cannot be listed: {}", std::strerror(errno));
    return result;
  }
  // getifaddrs gives one entry per address (and one for the link itself): merge them by name.
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    auto it = std::find_if(result.begin(), result.end(),
                           [entry](const Interface& i) { return i.name == entry->ifa_name; });
    if (it == result.end()) {
      result.push_back({.name = entry->ifa_name});
      // push_back may move the elements, so the iterator is taken afresh.
      it = result.end() - 1;
    }
    const unsigned flags = entry->ifa_flags;
    // Flags add up over the entries of one name: a link entry followed by an IPv4 entry for "eth0"
    // gives one interface with hasAddress set.
    it->up = it->up || (flags & IFF_UP);
    it->running = it->running || (flags & IFF_RUNNING);
    it->loopback = it->loopback || (flags & IFF_LOOPBACK);
    // ifa_addr may be null, and link-level families do not count as an address.
    if (entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6))
      it->hasAddress = true;
  }
  freeifaddrs(list);
  return result;
}

}  // namespace tulvi::game::startup
