// The consent scene: the landscape dimmed behind a cream notice with two rows, one per legal page, each
// with its check box, its line and a round arrow that opens the page; OK at the bottom (grey until both
// boxes are ticked). PrivacyPolicyManager opens it and holds the main screen back until OK.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/game_data.h"
#include "game/localize/localize_text.h"
#include "game/popup/text_size_fitter.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/startup/scenes.h"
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

// The panel is wider than a row of minimum width by TEXT_PADDING, so such a row, centred in it,
// leaves half of that padding free on each side.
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

// One line in both languages: Korean, and the text used for everything else.
struct Texts {
  const char* ko;
  const char* other;
};

// The label is created with the other-language text, and the LocalizeText added beside it carries
// both strings. The Text is returned so that a caller can keep it, as the scene does for the OK
// button.
Text* Label(RectTransform* rect, const Texts& texts, const kit::LabelStyle& style) {
  Text* text = kit::Label(rect, texts.other, style);
  auto* localized = rect->GetGameObject()->AddComponent<localize::LocalizeText>();
  localized->textKo = texts.ko;
  localized->textOther = texts.other;
  return text;
}

// One row: the check box at the left, its line after it (its rectangle follows the text), the arrow
// that opens the page at the right.
struct Row {
  // Plain pointers into objects the scene already holds. A Row only carries them from BuildRow to
  // the popup's fields.
  RectTransform* form;
  engine::Toggle* toggle;
  RectTransform* text;
  engine::Button* read;
};

// The name is a prefix that keeps the two rows' objects apart: "Service" yields ServiceForm,
// ServiceCheck, ServiceText and ServiceRead. The y is an offset from the panel's centre, positive
// upwards.
Row BuildRow(const std::string& name, Transform* panel, float y, const Texts& texts) {
  Row row{};
  row.form = kit::Centred(name + "Form", panel, {0, y}, {PrivacyPolicyPopup::FORM_WIDTH_MIN, FORM_HEIGHT});
  // The row's art is only decoration, so it stays out of pointer hits and leaves them to the check
  // box and the arrow.
  kit::Picture(row.form, FORM_ART)->raycastTarget = false;

  RectTransform* check = kit::Rect(name + "Check", row.form, kit::LEFT, kit::LEFT,
                                   {PrivacyPolicyPopup::FORM_PADDING, 0}, {CHECK_SIZE, CHECK_SIZE});
  Image* box = kit::Picture(check, CHECK_OFF);
  Image* tick = kit::Picture(kit::Stretched("Checkmark", check), CHECK_ON);
  // The tick is stretched over the whole box. Taken out of raycasts, it lets the pointer hit the
  // box underneath.
  tick->raycastTarget = false;
  row.toggle = check->GetGameObject()->AddComponent<engine::Toggle>();
  // The box is the graphic that reacts to the pointer and stays visible; the tick is the one the
  // toggle shows or hides with its state.
  row.toggle->SetTargetGraphic(box);
  row.toggle->SetGraphic(tick);
  // Consent must start unticked. This form sets the state without raising the change event.
  row.toggle->SetIsOnWithoutNotify(false);

  // The line starts 18 units past the box's right edge, which with a 56-unit box is FORM_PADDING +
  // 74 from the row's left edge.
  const float textX = PrivacyPolicyPopup::FORM_PADDING + CHECK_SIZE + 18;
  // The 300 x 40 size is only a starting value, since the fitter added below resizes the rectangle
  // to its text.
  row.text = kit::Rect(name + "Text", row.form, kit::LEFT, kit::LEFT, {textX, 0}, {300, 40});
  Label(row.text, texts,
        {.fontSize = ROW_FONT_SIZE, .alignment = engine::ETextAnchor::MiddleLeft, .bold = true});
  row.text->GetGameObject()->AddComponent<popup::TextSizeFitter>();

  // Anchored at the right edge, so the negative x moves the arrow 20 units inwards and it keeps
  // that distance if the row grows wider.
  RectTransform* read =
      kit::Rect(name + "Read", row.form, kit::RIGHT, kit::RIGHT, {-20, 0}, {READ_SIZE, READ_SIZE});
  Image* arrow = kit::Picture(read, READ_ART);
  row.read = read->GetGameObject()->AddComponent<engine::Button>();
  row.read->SetTargetGraphic(arrow);
  return row;
}

}  // namespace

void BuildPrivacyPolicyScene(engine::Scene&) {
  GameObject::Create("DataInitializer")->AddComponent<startup::DataInitializer>();
  engine::Camera* camera = kit::MainCamera(StartupStyle::SKY);
  kit::EventSystem();
  kit::Backdrop("UI/Background/bg_splash");

  RectTransform* canvas = kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
  // Created before the popup's root on the same canvas, so it is drawn over the landscape but
  // under the notice.
  RectTransform* dim = kit::Stretched("Dim", canvas);
  Image* dimImage = dim->GetGameObject()->AddComponent<Image>();
  // Black at alpha 0.45 leaves the landscape 55% of its brightness.
  dimImage->SetColor(DIM);

  RectTransform* root = kit::Stretched("PrivacyPolicyPopup", canvas);
  auto* popup = root->GetGameObject()->AddComponent<PrivacyPolicyPopup>();
  popup->canvasGroup = root->GetGameObject()->AddComponent<engine::CanvasGroup>();

  Image* panel = kit::Panel(root, PANEL_SIZE);
  popup->bg = static_cast<RectTransform*>(panel->GetTransform());
  Transform* p = panel->GetTransform();
  // Offsets from the top edge are negative downwards. The title covers 52 to 108 units below the
  // edge and the message 118 to 158. With a panel 540 high, the message therefore ends 112 units
  // above the centre, just clear of the first row.
  RectTransform* title = kit::Rect("Title", p, kit::TOP, kit::TOP, {0, -52}, {600, 56});
  Label(title, {"안내", "Notice"}, {.fontSize = kit::TITLE_FONT_SIZE, .bold = true});
  RectTransform* message = kit::Rect("Message", p, kit::TOP, kit::TOP, {0, -118}, {640, 40});
  Label(message,
        {"놀이를 시작하기 전에 두 가지 모두 동의해 주세요.", "Before we play, please agree to both."},
        {.fontSize = kit::BODY_FONT_SIZE - 4});

  // Each row is 96 high, so the centres 58 and -52 put the rows at 106 to 10 and -4 to -100, with
  // a gap of 14 between them. Changing FORM_HEIGHT means moving these centres too.
  Row service = BuildRow("Service", p, 58, {"서비스 이용약관에 동의해요", "I agree to the Terms of Service"});
  Row policy = BuildRow("Privacy", p, -52, {"개인정보 처리방침에 동의해요", "I agree to the Privacy Policy"});
  popup->service = service.toggle;
  popup->serviceRead = service.read;
  popup->serviceForm = service.form;
  popup->serviceText = service.text;
  // The second row is spread over fields of two prefixes: policy for its toggle and arrow, privacy
  // for its form and text. They all belong to the same row.
  popup->policy = policy.toggle;
  popup->policyRead = policy.read;
  popup->privacyForm = policy.form;
  popup->privacyText = policy.text;

  RectTransform* ok = kit::Rect("BtnOk", p, kit::BOTTOM, kit::BOTTOM, {0, 44}, {300, kit::BUTTON_HEIGHT});
  Image* okImage = kit::Picture(ok, kit::BUTTON_ART);
  auto* okButton = ok->GetGameObject()->AddComponent<engine::Button>();
  okButton->SetTargetGraphic(okImage);
  popup->btnOk = okButton;
  // The caption sits 7 units above the button's centre, not exactly in the middle.
  popup->okText = Label(kit::Centred("Text", ok, {0, 7}, {280, 44}), {"확인", "OK"},
                        {.fontSize = kit::BUTTON_FONT_SIZE, .bold = true});

  GameObject* controller = GameObject::Create("PrivacyPolicyManager");
  auto* manager = controller->AddComponent<startup::PrivacyPolicyManager>();
  // The manager gets the finished popup, with its fields already filled, and the name of the scene
  // that follows.
  manager->popup = popup;
  manager->nextScene = common::GameData::SceneName(common::GameData::EScene::Main);
}

}  // namespace tulvi::game::scenes
