#pragma once
// ParentGate: puts the colour-order gate (Kidslock) in front of an action meant for a grown-up, such as
// anything that leaves the app (store pages, web pages, videos, consent settings).
//
//   ParentGate::Open([] { bridge->OpenWebView(url); });
//   popups.CreateAffiliateOrNull(picture, text, ParentGate::Guard([url] { OpenPage(url); }));
//
// onSuccess runs once the colours were touched in the order asked for. onClose runs whenever the gate
// disappears: after its exit button, after the third wrong order, and on success just before onSuccess.
// Either may be empty. Main thread.
#include <functional>
#include <string>
#include <string_view>

#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Kidslock;

struct ParentGateOptions {
  std::function<void()> onClose;
  // The gate's track (see PopupOptions); -1: none.
  int track = -1;
};

class ParentGate {
 public:
  ParentGate() = delete;

  // Text keys of the question format and the colour names.
  static constexpr const char* QUESTION_KEY = "parents_gate";
  static constexpr const char* YELLOW_KEY = "yellow";
  static constexpr const char* GREEN_KEY = "green";
  static constexpr const char* BLUE_KEY = "blue";

  // The gate; null when it cannot be opened.
  static Kidslock* Open(std::function<void()> onSuccess, ParentGateOptions options = {});
  // A button callback that opens the gate in front of its popup, with action as the gate's onSuccess.
  static PopupCallback Guard(std::function<void()> action);
  // The web page at url in the native web view, once the gate is passed.
  static Kidslock* OpenWebView(std::string url);
};

}  // namespace tulvi::game::popup
