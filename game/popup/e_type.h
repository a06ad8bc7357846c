#pragma once
// EType: the popup kinds. Each kind with a template is created by PopupManager::CreatePopup from its
// resource path (PopupManager::TemplatePath).
#include <cstdint>

namespace tulvi::game::popup {

enum class EType : int32_t {
  None = -1,
  SimpleOneButton = 0,
  Exception = 1,
  Advertisement = 2,
  Affiliate = 3,
  ReviewStar = 4,
  ReviewInput = 5,
  Kidslock = 6,
  Setting = 7,
  Home = 8,
  Image4Button = 9,
  PrivacyPolicy = 10,
  // The number of kinds, not a kind.
  Length = 11,
};

}  // namespace tulvi::game::popup
