#include "game/server/hyper_link_text.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/pointer_event_data.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"

namespace tulvi::game::server {

void HyperLinkText::Start() {
  m_Camera = engine::Camera::main();
}

void HyperLinkText::SetMessage(std::string message) {
  engine::Text* label = Label();
  if (!label) {
    engine::Log::Warning("HyperLinkText on {} has no label", Name());
    return;
  }
  // The label lays its text out again on the next query, so the links of the new text are hit at once.
  label->SetText(std::move(message));
}

void HyperLinkText::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Text* label = Label();
  if (!label) return;
  std::optional<std::string> link = label->LinkAtScreenPoint(eventData.position);
  if (!link) return;
  if (openAddress) {
    openAddress(*link);
  } else if (native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge()) {
    bridge->OpenWebView(*link);
  }
}

}  // namespace tulvi::game::server
