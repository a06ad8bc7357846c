#pragma once
// Toast: a short message strip near the bottom of the screen that fades out by itself. Created by
// PopupManager::CreateToast (outside the popup stack, no dim background):
//
//   PopupManager::Instance()->CreateToast()->SetDuration(1.5f).Build();
//   toast->Show("Saved!", nullptr);
//
// After its show time the background and the text fade out together, the end callback runs and the toast
// is destroyed. Main thread.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tulvi::game::popup {

class Toast : public engine::Component {
 public:
  Toast* SetBackgroundColor(const engine::Color& color);
  Toast* SetTextColor(const engine::Color& color);
  Toast* SetFontSize(int size);
  // Seconds.
  Toast* SetDuration(float duration);
  Toast* SetFadeOutDuration(float duration);
  // Checks the toast's parts and marks it built (warnings when they are missing or it was built).
  void Build();
  void Show(const std::string& message, std::function<void()> endCallback);
  void Show(const std::string& message, float duration, std::function<void()> endCallback);
  // Waits wait seconds, fades out, then runs action and destroys the toast.
  void FadeOut(float wait, std::function<void()> action);

  float ShowDuration() const { return _showDuration; }
  float FadeOutDuration() const { return _fadeOutDuration; }
  engine::Image* Background() const { return _background.Get(); }
  engine::Text* MessageText() const { return _msgText.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Text> _msgText;
  float _showDuration = 0;
  float _fadeOutDuration = 0;
  bool _isInit = false;
};

}  // namespace tulvi::game::popup
