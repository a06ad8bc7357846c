#pragma once
// A component that writes every lifecycle hook it receives into a shared journal, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace tulvi::engine::test {

class Journal {
 public:
  void Add(std::string entry) { _entries.push_back(std::move(entry)); }
  // Entries so far, then cleared.
  std::vector<std::string> Take() { return std::exchange(_entries, {}); }
  const std::vector<std::string>& Entries() const { return _entries; }

 private:
  std::vector<std::string> _entries;
};

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string id) : _journal(journal), _id(std::move(id)) {}

  // Optional extra work run inside a hook, after it was recorded.
  std::function<void()> onUpdate, onStart, onEnable, onDisable, onDestroy, onAwake;

 protected:
  void Awake() override { Hook("Awake", onAwake); }
  void OnEnable() override { Hook("OnEnable", onEnable); }
  void Start() override { Hook("Start", onStart); }
  void Update() override { Hook("Update", onUpdate); }
  void LateUpdate() override { _journal.Add(_id + ".LateUpdate"); }
  void OnDisable() override { Hook("OnDisable", onDisable); }
  void OnDestroy() override { Hook("OnDestroy", onDestroy); }

 private:
  void Hook(const char* name, const std::function<void()>& extra) {
    _journal.Add(_id + "." + name);
    if (extra) extra();
  }
  Journal& _journal;
  std::string _id;
};

}  // namespace tulvi::engine::test
