#pragma once
// Readable class names without namespaces ("AudioManager"), for logs and for objects named after the
// component kind they carry.
#include <string>
#include <typeinfo>

namespace tulvi::engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace tulvi::engine
