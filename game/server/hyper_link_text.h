#pragma once
// HyperLinkText: on a rich-text label, opens the address behind a tapped link in the native web view (or
// hands it to openAddress, which the consent notice uses to put the parental gate in front). Texts carry
// web addresses as their link identifiers: <link="https://...">Privacy Policy</link>.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/text.h"

namespace tulvi::game::server {

class HyperLinkText : public engine::Component, public engine::IPointerClickHandler {
 public:
  // Opens a tapped link's address; empty: straight into the native web view.
  std::function<void(const std::string& address)> openAddress;

  // Sets the label's text; link positions follow it at once.
  void SetMessage(std::string message);
  // The label on the same object (null when there is none).
  engine::Text* Label() const { return GetComponent<engine::Text>(); }

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Camera> m_Camera;
};

}  // namespace tulvi::game::server
