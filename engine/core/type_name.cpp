/*
 * Demangles a C++ type name and strips the namespaces in front of it, falling back to the raw name
 * if demangling fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tulvi::engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler's buffer comes from malloc and must be freed here; free accepts null.
  std::free(demangled);
  // Drop namespaces but keep template arguments whole: "ns::Box<ns::Item>" -> "Box<ns::Item>".
  size_t angle = name.find('<');
  size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace tulvi::engine
