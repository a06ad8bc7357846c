/*
 * Checks the modifier that turns a base material into a copy carrying mask values. The modifier
 * holds the matrix, tiling and offset, texture and switch, and GetModifiedMaterial writes them
 * into one copy that it keeps and hands out again. Its setters change only the held values, which
 * reach a material at the next GetModifiedMaterial or ApplyMaterialProperties call.
 */
#include "game/mask/material_mask_modifier.h"

#include <gtest/gtest.h>

#include "engine/render/shader.h"
#include "game/mask/alpha_mask_shader.h"

namespace tulvi::game::mask {
namespace {

using engine::Material;
using engine::Matrix4x4;
using engine::Shader;
using engine::Vector4;

int Id(std::string_view name) {
  return Shader::PropertyToID(name);
}

TEST(InspectorMaterialModifierTest, TheModifiedCopyCarriesTheMaskAndTheBaseStaysAsItWas) {
  auto base = AlphaMaskShader::CreateMaskedSpriteMaterial();
  base->name = "Sprite";
  // A property that masking does not touch, used to see which base the copy was filled from.
  base->SetFloat("_Glow", 0.25f);
  auto alpha = std::make_shared<engine::Texture2D>(2, 2);
  const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), engine::Vector3(3, 0, 0));
  InspectorMaterialModifier modifier(m, {2, 2, 0.5f, 0}, alpha, /*maskingEnabled*/ false);

  engine::MaterialPtr copy = modifier.GetModifiedMaterial(base);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, base);
  EXPECT_EQ(copy->name, "Sprite modified");
  EXPECT_EQ(copy->GetFloat("_Glow"), 0.25f);
  EXPECT_EQ(copy->GetMatrix(Id(AlphaMaskShader::WORLD_TO_MASK)), m);
  EXPECT_EQ(copy->GetTexture(Id(AlphaMaskShader::ALPHA_TEX)), alpha);
  EXPECT_EQ(copy->GetVector(Id(AlphaMaskShader::ALPHA_TEX_ST)), Vector4(2, 2, 0.5f, 0));
  EXPECT_EQ(copy->GetFloat(Id(AlphaMaskShader::ENABLED)), 0.0f);
  // The base may be shared by other renderers, so the mask values must not leak into it.
  EXPECT_EQ(base->GetTexture(Id(AlphaMaskShader::ALPHA_TEX)), nullptr);
  EXPECT_EQ(base->GetFloat(Id(AlphaMaskShader::ENABLED)), 1.0f);  // the shader's default

  // The same base again: the same copy, values applied again.
  modifier.SetMaskingEnabled(true);
  EXPECT_EQ(modifier.GetModifiedMaterial(base), copy);
  EXPECT_EQ(copy->GetFloat(Id(AlphaMaskShader::ENABLED)), 1.0f);

  // Another base refills the same copy from it.
  auto other = std::make_shared<Material>(*base);
  other->name = "Other";
  other->SetFloat("_Glow", 0.75f);
  // The pointer stays the same when the base changes, so a holder of the copy sees the new
  // contents. The refill takes over the other base's values and name, after which the mask values
  // must be written again.
  EXPECT_EQ(modifier.GetModifiedMaterial(other), copy);
  EXPECT_EQ(copy->GetFloat("_Glow"), 0.75f);
  EXPECT_EQ(copy->name, "Other modified");
  EXPECT_EQ(copy->GetTexture(Id(AlphaMaskShader::ALPHA_TEX)), alpha);

  // A null base gives null, even though a copy already exists.
  EXPECT_EQ(modifier.GetModifiedMaterial(nullptr), nullptr);
}

// Two modifiers sharing one copy would overwrite each other's values, so copying takes the
// settings but not the material.
TEST(InspectorMaterialModifierTest, ACopiedModifierMakesItsOwnMaterial) {
  auto base = AlphaMaskShader::CreateMaskedSpriteMaterial();
  InspectorMaterialModifier first(Matrix4x4(1.0f), {1, 1, 0, 0}, nullptr);
  engine::MaterialPtr a = first.GetModifiedMaterial(base);
  InspectorMaterialModifier second = first;
  EXPECT_EQ(second.ModifiedMaterial(), nullptr);
  engine::MaterialPtr b = second.GetModifiedMaterial(base);
  EXPECT_NE(a, b);
  // Assignment also drops the copy that second had already made.
  second = first;
  EXPECT_EQ(second.ModifiedMaterial(), nullptr);

  // Applying to another material writes the same values there.
  Material target(*base);
  first.SetTilingAndOffset({3, 1, 0, 0});
  first.ApplyMaterialProperties(&target);
  EXPECT_EQ(target.GetVector(Id(AlphaMaskShader::ALPHA_TEX_ST)), Vector4(3, 1, 0, 0));
  // The new tiling went to the target alone; the first modifier's own copy keeps 1, 1 until it is
  // asked for again.
  EXPECT_EQ(a->GetVector(Id(AlphaMaskShader::ALPHA_TEX_ST)), Vector4(1, 1, 0, 0));
}

}  // namespace
}  // namespace tulvi::game::mask
