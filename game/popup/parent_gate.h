#pragma once
// ParentGate: puts the colour-order gate (Kidslock) in front of an action meant for a grown-up, such as
// anything that leaves the app (store pages, web pages, videos, consent settings).
//
//   ParentGate::Open([] { bridge->OpenWebView(url); }, {}, -1);
//
// onSuccess runs once the colours were touched in the order asked for. onClose runs whenever the gate
// disappears: after its exit button, after the third wrong order, and on success just before onSuccess.
// Either may be empty. Main thread.
#include <functional>
#include <string>
#include <string_view>

namespace tulvi::game::popup {

class Kidslock;

class ParentGate {
 public:
  ParentGate() = delete;

  // Text keys of the question format and the colour names.
  static constexpr const char* QUESTION_KEY = "parents_gate";
  static constexpr const char* YELLOW_KEY = "yellow";
  static constexpr const char* GREEN_KEY = "green";
  static constexpr const char* BLUE_KEY = "blue";

  // The gate on track (-1: none); null when it cannot be opened.
  static Kidslock* Open(std::function<void()> onSuccess, std::function<void()> onClose, int track = -1);
  // The web page at url in the native web view, once the gate is passed.
  static Kidslock* OpenWebView(std::string url);
};

}  // namespace tulvi::game::popup
