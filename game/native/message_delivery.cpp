/*
 * Finds the named object, offers the message to its receiving components and reports whether one
 * took it. PostingSink wraps the same Send in a closure queued on the inbox, so the object lookup
 * happens when that closure runs.
 */
#include "game/native/message_delivery.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "game/native/message_receiver.h"

namespace tulvi::game::native {

using engine::GameObject;
using engine::Log;

bool MessageDelivery::Send(std::string_view object, std::string_view method, std::string_view text) {
  GameObject* target = object.empty() ? nullptr : GameObject::Find(object);
  if (!target) {
    Log::Warning("SendMessage: object {} not found (message {})", object, method);
    return false;
  }
  bool handled = false;
  for (IMessageReceiver* receiver : target->GetComponents<IMessageReceiver>()) {
    auto* component = dynamic_cast<engine::Component*>(receiver);
    if (component && !component->IsActiveAndEnabled()) continue;
    // OnMessage stands left of ||, so later receivers still get the message after one has handled
    // it; the other order would skip them.
    handled = receiver->OnMessage(method, text) || handled;
  }
  if (!handled) Log::Warning("SendMessage: {} has no receiver on {}", method, object);
  return handled;
}

JniMessageReceiver::Sink MessageDelivery::PostingSink(std::shared_ptr<engine::MainThreadInbox> inbox) {
  // Held weakly, so a stored sink does not keep the inbox alive.
  std::weak_ptr<engine::MainThreadInbox> weak = inbox;
  return [weak](NativeMessage message) {
    auto inbox = weak.lock();
    if (!inbox) return;
    inbox->Post([message = std::move(message)] { Send(message); });
  };
}

}  // namespace tulvi::game::native
