// The consent scene: the landscape dimmed behind a cream notice with two rows, one per legal page, each
// with its check box, its line and a round arrow that opens the page; OK at the bottom (grey until both
// boxes are ticked). PrivacyPolicyManager opens it and holds the main screen back until OK.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/game_data.h"
#include "game/localize/localize_text.h"
#include "game/popup/text_size_fitter.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/startup/scene_parts.h"
#include "game/scenes/startup/scenes.h"
#include "game/scenes/kit/template_art.h"
#include "game/startup/data_initializer.h"
#include "game/startup/privacy_policy_manager.h"
#include "game/startup/privacy_policy_popup.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using startup::PrivacyPolicyPopup;

namespace {

constexpr Vector2 PANEL_SIZE{PrivacyPolicyPopup::FORM_WIDTH_MIN + PrivacyPolicyPopup::TEXT_PADDING, 540};
constexpr float FORM_HEIGHT = 96;
constexpr float CHECK_SIZE = 56;
constexpr float READ_SIZE = 56;
constexpr int ROW_FONT_SIZE = 28;
constexpr const char* CHECK_OFF = "PopupResources/popup/check_off";
constexpr const char* CHECK_ON = "PopupResources/popup/check_on";
constexpr const char* FORM_ART = "PopupResources/popup/input_field";
constexpr const char* READ_ART = "UI/Book/arrow_right";
constexpr engine::Color DIM{0, 0, 0, 0.45f};

struct Texts {
  const char* ko;
  const char* other;
};

Text* Label(RectTransform* rect, const Texts& texts, int fontSize, bool bold, engine::ETextAnchor alignment) {
  Text* text = PopupParts::Label(rect, texts.other, fontSize, PopupStyle::INK, alignment, bold, false);
  auto* localized = rect->GetGameObject()->AddComponent<localize::LocalizeText>();
  localized->textKo = texts.ko;
  localized->textOther = texts.other;
  return text;
}

// One row: the check box at the left, its line after it (its rectangle follows the text), the arrow
// that opens the page at the right.
struct Row {
  RectTransform* form;
  engine::Toggle* toggle;
  RectTransform* text;
  engine::Button* read;
};

Row BuildRow(const std::string& name, Transform* panel, float y, const Texts& texts) {
  Row row{};
  row.form = PopupParts::Rect(name + "Form", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y},
                              {PrivacyPolicyPopup::FORM_WIDTH_MIN, FORM_HEIGHT});
  PopupParts::Picture(row.form, FORM_ART)->raycastTarget = false;

  RectTransform* check = PopupParts::Rect(name + "Check", row.form, {0, 0.5f}, {0, 0.5f},
                                          {PrivacyPolicyPopup::FORM_PADDING, 0}, {CHECK_SIZE, CHECK_SIZE});
  Image* box = PopupParts::Picture(check, CHECK_OFF);
  RectTransform* mark = PopupParts::Stretched("Checkmark", check);
  Image* tick = PopupParts::Picture(mark, CHECK_ON);
  tick->raycastTarget = false;
  row.toggle = check->GetGameObject()->AddComponent<engine::Toggle>();
  row.toggle->SetTargetGraphic(box);
  row.toggle->SetGraphic(tick);
  row.toggle->SetIsOnWithoutNotify(false);

  const float textX = PrivacyPolicyPopup::FORM_PADDING + CHECK_SIZE + 18;
  row.text = PopupParts::Rect(name + "Text", row.form, {0, 0.5f}, {0, 0.5f}, {textX, 0}, {300, 40});
  Label(row.text, texts, ROW_FONT_SIZE, true, engine::ETextAnchor::MiddleLeft);
  row.text->GetGameObject()->AddComponent<popup::TextSizeFitter>();

  RectTransform* read =
      PopupParts::Rect(name + "Read", row.form, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {READ_SIZE, READ_SIZE});
  Image* arrow = PopupParts::Picture(read, READ_ART);
  row.read = read->GetGameObject()->AddComponent<engine::Button>();
  row.read->SetTargetGraphic(arrow);
  return row;
}

}  // namespace

void BuildPrivacyPolicyScene(engine::Scene&) {
  GameObject::Create("DataInitializer")->AddComponent<startup::DataInitializer>();
  engine::Camera* camera = StartupSceneParts::MainCamera(StartupStyle::SKY);
  StartupSceneParts::EventSystem();
  GameObject* background = GameObject::Create("Background");
  auto* backdrop = background->AddComponent<engine::SpriteRenderer>();
  backdrop->SetSprite(TemplateArtOrNull("UI/Background/bg_splash"));
  backdrop->SetSortingLayerName("Background");

  engine::Canvas* canvas = StartupSceneParts::Canvas("Canvas", camera, 0);
  RectTransform* dim = PopupParts::Stretched("Dim", canvas->GetTransform());
  Image* dimImage = dim->GetGameObject()->AddComponent<Image>();
  dimImage->SetColor(DIM);

  RectTransform* root = PopupParts::Stretched("PrivacyPolicyPopup", canvas->GetTransform());
  auto* popup = root->GetGameObject()->AddComponent<PrivacyPolicyPopup>();
  popup->canvasGroup = root->GetGameObject()->AddComponent<engine::CanvasGroup>();

  Image* panel = PopupParts::Panel(root, PANEL_SIZE);
  popup->bg = static_cast<RectTransform*>(panel->GetTransform());
  Transform* p = panel->GetTransform();
  RectTransform* title = PopupParts::Rect("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -52}, {600, 56});
  Label(title, {"안내", "Notice"}, PopupStyle::TITLE_FONT_SIZE, true, engine::ETextAnchor::MiddleCenter);
  RectTransform* message = PopupParts::Rect("Message", p, {0.5f, 1}, {0.5f, 1}, {0, -118}, {640, 40});
  Label(message,
        {"놀이를 시작하기 전에 두 가지 모두 동의해 주세요.", "Before we play, please agree to both."},
        PopupStyle::BODY_FONT_SIZE - 4, false, engine::ETextAnchor::MiddleCenter);

  Row service = BuildRow("Service", p, 58, {"서비스 이용약관에 동의해요", "I agree to the Terms of Service"});
  Row policy = BuildRow("Privacy", p, -52, {"개인정보 처리방침에 동의해요", "I agree to the Privacy Policy"});
  popup->service = service.toggle;
  popup->serviceRead = service.read;
  popup->serviceForm = service.form;
  popup->serviceText = service.text;
  popup->policy = policy.toggle;
  popup->policyRead = policy.read;
  popup->privacyForm = policy.form;
  popup->privacyText = policy.text;

  RectTransform* ok =
      PopupParts::Rect("BtnOk", p, {0.5f, 0}, {0.5f, 0}, {0, 44}, {300, PopupStyle::BUTTON_HEIGHT});
  Image* okImage = PopupParts::Picture(ok, PopupParts::BUTTON);
  auto* okButton = ok->GetGameObject()->AddComponent<engine::Button>();
  okButton->SetTargetGraphic(okImage);
  popup->btnOk = okButton;
  RectTransform* okLabel = PopupParts::Rect("Text", ok, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 7}, {280, 44});
  popup->okText =
      Label(okLabel, {"확인", "OK"}, PopupStyle::BUTTON_FONT_SIZE, true, engine::ETextAnchor::MiddleCenter);

  GameObject* controller = GameObject::Create("PrivacyPolicyManager");
  auto* manager = controller->AddComponent<startup::PrivacyPolicyManager>();
  manager->popup = popup;
  manager->nextScene = common::GameData::SceneName(common::GameData::EScene::Main);
}

}  // namespace tulvi::game::scenes
