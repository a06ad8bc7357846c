/*
 * Applies the process-wide settings in Awake, behind a static flag that turns later instances into
 * no-ops.
 */
#include "game/startup/data_initializer.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/server/server_manager.h"

namespace tulvi::game::startup {

int DataInitializer::InstalledVersionCode() {
  native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge();
  const int native = bridge ? bridge->GetVersionCode() : 0;
  // Zero or less counts as unknown: a bridge answer of 0 with build code 42 gives 42, while 57
  // gives 57.
  return native > 0 ? native : engine::Application::VersionCode();
}

void DataInitializer::Awake() {
  if (_init) return;
  _init = true;
  native::NativeManager::StoreIdentifiers(engine::Settings::Global());
  engine::Input::SetMultiTouchEnabled(false);
  engine::TweenManager::Default().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
  // BaseForm sends this code, so it must be set before InitRequest builds its form; until then the
  // field is 0.
  server::ServerManager::Instance()->SetVersionCode(InstalledVersionCode());
  engine::Log::Info("start-up settings made (version code {})",
                    server::ServerManager::Instance()->VersionCode());
}

}  // namespace tulvi::game::startup
