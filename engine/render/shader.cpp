/*
 * Holds two process-wide tables, one of property names and one of shaders, and the methods that
 * fill and query a Shader. Both tables are made on first use, and the first access to the shader
 * table also registers the builtins. Define hands out a blank shader, and the declaring methods
 * return that same shader so that calls can be chained. The name table is guarded by a mutex; the
 * shader table has no lock, so threads must not define and look up shaders at the same time.
 */
#include "engine/render/shader.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"

namespace tulvi::engine {
namespace {

// The two containers grow together under the mutex: names[id - 1] is the text whose entry in ids
// is id.
struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

struct Registry {
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::unordered_set<std::string> reportedMissing;
  bool builtinsRegistered = false;
};

Registry& Shaders() {
  static Registry registry;
  if (!registry.builtinsRegistered) {
    registry.builtinsRegistered = true;  // before registering: the builtins come back here
    BuiltinShaders::Register();
  }
  return registry;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  // Ids start at 1, so the first name gets 1, the second 2, and 0, the default in ShaderProperty,
  // belongs to no name. For a known name the proposed id is discarded.
  auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<int>(n.names.size()) + 1);
  if (added) n.names.emplace_back(name);
  return it->second;
}

std::string Shader::PropertyName(int id) {
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  if (id <= 0 || id > static_cast<int>(n.names.size())) return {};
  return n.names[static_cast<size_t>(id - 1)];
}

Shader& Shader::Define(std::string_view name) {
  auto& r = Shaders();
  auto it = r.shaders.find(name);
  if (it == r.shaders.end()) {
    it = r.shaders.emplace(std::string(name), std::unique_ptr<Shader>(new Shader(std::string(name)))).first;
  } else {
    // Emptied in place, so holders of the shader see the new definition, but pointers they got
    // earlier from pass or FindProperty are no longer valid.
    Shader& s = *it->second;
    s._passes.clear();
    s._properties.clear();
    s._tags.clear();
  }
  return *it->second;
}

const Shader* Shader::FindQuiet(std::string_view name) {
  auto& r = Shaders();
  auto it = r.shaders.find(name);
  return it == r.shaders.end() ? nullptr : it->second.get();
}

const Shader* Shader::Find(std::string_view name) {
  const Shader* s = FindQuiet(name);
  // The insertion succeeds only the first time a name is missed, which limits the error to one per
  // name.
  if (!s && Shaders().reportedMissing.emplace(name).second)
    Log::Error("Shader '{0}' is not registered", name);
  return s;
}

const ShaderPass* Shader::pass(int index) const {
  if (index < 0 || index >= passCount()) return nullptr;
  return &_passes[static_cast<size_t>(index)];
}

// An empty passName finds the first pass that was added without a name.
int Shader::FindPass(std::string_view passName) const {
  for (size_t i = 0; i < _passes.size(); ++i)
    if (_passes[i].name == passName) return static_cast<int>(i);
  return -1;
}

Shader& Shader::AddPassFunctions(EBlendMode blend, std::string passName,
                                 const std::array<PassDrawFn, BLEND_MODE_COUNT>& draw) {
  _passes.push_back(ShaderPass{std::move(passName), blend, draw});
  return *this;
}

Shader& Shader::Declare(const ShaderProperty& property) {
  // Declaring a property again overwrites it where it stands, so an id occurs at most once and
  // FindProperty can stop at its first match.
  for (auto& p : _properties) {
    if (p.id == property.id) {
      p = property;
      return *this;
    }
  }
  _properties.push_back(property);
  return *this;
}

Shader& Shader::DeclareFloat(std::string_view property, float defaultValue) {
  return Declare({PropertyToID(property), EShaderPropertyType::Float, Vector4(defaultValue, 0, 0, 0)});
}

Shader& Shader::DeclareColor(std::string_view property, Color c) {
  // Stored as a plain Vector, so the declaration does not record that it is a colour.
  return Declare({PropertyToID(property), EShaderPropertyType::Vector, c.ToVector()});
}

Shader& Shader::DeclareVector(std::string_view property, Vector4 defaultValue) {
  return Declare({PropertyToID(property), EShaderPropertyType::Vector, defaultValue});
}

Shader& Shader::DeclareMatrix(std::string_view property, const Matrix4x4& defaultValue) {
  return Declare({PropertyToID(property), EShaderPropertyType::Matrix, Vector4(0.0f), defaultValue});
}

Shader& Shader::DeclareTexture(std::string_view property, EDefaultTexture defaultTexture) {
  return Declare(
      {PropertyToID(property), EShaderPropertyType::Texture, Vector4(0.0f), Matrix4x4(1.0f), defaultTexture});
}

const ShaderProperty* Shader::FindProperty(int id) const {
  for (const auto& p : _properties)
    if (p.id == id) return &p;
  return nullptr;
}

Shader& Shader::SetTag(std::string_view key, std::string_view value) {
  for (auto& [k, v] : _tags) {
    if (k == key) {
      v = value;
      return *this;
    }
  }
  _tags.emplace_back(key, value);
  return *this;
}

std::string Shader::GetTag(std::string_view key) const {
  for (const auto& [k, v] : _tags)
    if (k == key) return v;
  // A tag set to an empty value gives the same result as a missing one.
  return {};
}

}  // namespace tulvi::engine
