#pragma once
// The popup layer's templates: "PopupResources/Prefabs/PopupCanvas" (dim background, popup root, toast
// root), "PopupResources/Prefabs/Toast" and one template per popup kind that the popup manager creates
// ("PopupResources/Prefabs/SimpleOneButton", "Exception", "Advertisement", "Affiliate", "Kidslock",
// "Setting", "Home", "PrivacyPolicy"). The kinds without a registered template (ReviewStar, ReviewInput,
// Image4Button) have builders here too, for screens that place them themselves.
namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

// Registers every popup template with the engine's Templates.
void RegisterPopupTemplates();

engine::GameObject* BuildPopupCanvas(engine::Transform* parent);
engine::GameObject* BuildToast(engine::Transform* parent);
engine::GameObject* BuildSimpleOneButton(engine::Transform* parent);
engine::GameObject* BuildException(engine::Transform* parent);
engine::GameObject* BuildHome(engine::Transform* parent);
engine::GameObject* BuildPrivacyPolicy(engine::Transform* parent);
engine::GameObject* BuildAdvertisement(engine::Transform* parent);
engine::GameObject* BuildAffiliate(engine::Transform* parent);
engine::GameObject* BuildKidslock(engine::Transform* parent);
engine::GameObject* BuildSetting(engine::Transform* parent);
engine::GameObject* BuildReviewStar(engine::Transform* parent);
engine::GameObject* BuildReviewInput(engine::Transform* parent);
engine::GameObject* BuildImage4Button(engine::Transform* parent);

}  // namespace tulvi::game::scenes
