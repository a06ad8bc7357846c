/*
 * Checks the data side of materials without drawing a frame. Property names turn into ids, a
 * material stores values under those ids, and a read takes the property block first, then the
 * material, then the default the shader declares. ShaderInput is where the three meet, so the
 * tests build one by hand to see what a pass would read. Shaders live in a registry shared by the
 * whole process, which is why the tests that define or look up a shader use names of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/shader_input.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

TEST(ShaderPropertyIds, SameNameSameIdDifferentNamesDifferentIds) {
  const int region = Shader::PropertyToID("_RegionTex");
  EXPECT_EQ(region, Shader::PropertyToID("_RegionTex"));
  EXPECT_NE(region, Shader::PropertyToID("_TileTex"));
  EXPECT_NE(region, Shader::PropertyToID("_regiontex"));  // names are case-sensitive
  // Ids handed out are above zero, and an id that was never handed out, such as -3, gives an empty
  // name instead of failing.
  EXPECT_GT(region, 0);
  EXPECT_EQ(Shader::PropertyName(region), "_RegionTex");
  EXPECT_EQ(Shader::PropertyName(-3), "");
}

TEST(ShaderPropertyIds, NameAndIdSettersReachTheSameProperty) {
  Material m(BuiltinShaders::UNLIT_TEXTURE);
  m.SetFloat("_OriginX", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat(Shader::PropertyToID("_OriginX")), 0.25f);
  m.SetFloat(Shader::PropertyToID("_OriginX"), 0.75f);
  EXPECT_FLOAT_EQ(m.GetFloat("_OriginX"), 0.75f);
}

// Construction and assignment treat identity differently: a constructed copy gets its own instance
// id, while an assigned material keeps the id it had and takes over the shader and the values.
TEST(Material, CopiesAreIndependent) {
  auto tex = testing::SolidTexture(2, 2, {1, 2, 3, 4});
  Material original(BuiltinShaders::UNLIT_TEXTURE);
  original.name = "brush";
  original.SetColor("_Color", Color::Red());
  original.SetTexture("_MainTex", tex);
  original.SetTextureScale(Shader::PropertyToID("_MainTex"), {2, 3});
  original.SetFloat("_OriginX", 0.5f);

  Material copy(original);
  EXPECT_NE(copy.instanceId(), original.instanceId());
  EXPECT_EQ(copy.name, "brush");
  EXPECT_EQ(copy.GetColor("_Color"), Color::Red());
  EXPECT_EQ(copy.GetTexture("_MainTex"), tex);  // textures are shared, not duplicated
  EXPECT_EQ(copy.GetTextureScale(Shader::PropertyToID("_MainTex")), Vector2(2, 3));

  copy.SetColor("_Color", Color::Blue());
  copy.SetFloat("_OriginX", 0.9f);
  // Scale and offset belong to the material's texture slot, not to the shared texture, so moving
  // them in the copy must leave the original at (0, 0).
  copy.SetTextureOffset(Shader::PropertyToID("_MainTex"), {0.5f, 0.5f});
  copy.SetTexture("_MainTex", nullptr);
  EXPECT_EQ(original.GetColor("_Color"), Color::Red());
  EXPECT_FLOAT_EQ(original.GetFloat("_OriginX"), 0.5f);
  EXPECT_EQ(original.GetTextureOffset(Shader::PropertyToID("_MainTex")), Vector2(0, 0));
  EXPECT_EQ(original.GetTexture("_MainTex"), tex);

  Material assigned(BuiltinShaders::UNLIT_COLOR);
  const int keptId = assigned.instanceId();
  assigned = original;
  EXPECT_EQ(assigned.instanceId(), keptId);
  EXPECT_EQ(assigned.shaderName(), BuiltinShaders::UNLIT_TEXTURE);
  EXPECT_FLOAT_EQ(assigned.GetFloat("_OriginX"), 0.5f);
}

// A copy starts at its source's version because their contents are equal. One change to each must
// then give different numbers. A counter kept per material would take both from 5 to 6, and a
// cache comparing versions would take two different materials for the same one.
TEST(Material, VersionMovesOnEveryChangeAndNeverRepeatsAfterACopy) {
  Material a(BuiltinShaders::UNLIT_COLOR);
  uint64_t v0 = a.version();
  a.SetFloat("_X", 1);
  EXPECT_NE(a.version(), v0);
  Material b(a);
  EXPECT_EQ(b.version(), a.version());
  b.SetFloat("_X", 2);
  a.SetFloat("_X", 3);
  EXPECT_NE(a.version(), b.version());
}

TEST(Material, ReadsFallBackToTheShadersDeclaredDefaults) {
  Shader::Define("Test/Defaults")
      .DeclareFloat("_Strength", 0.4f)
      .DeclareColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f))
      .DeclareVector("_Offset", Vector4(1, 2, 3, 4))
      .DeclareTexture("_Mask", EDefaultTexture::Black)
      .SetTag("ToMasked", "true");
  Material m("Test/Defaults");
  EXPECT_FLOAT_EQ(m.GetFloat("_Strength"), 0.4f);
  EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(m.GetVector("_Offset"), Vector4(1, 2, 3, 4));
  // A name that is neither declared nor set reads as zero, or as the identity for a matrix.
  // HasProperty tells such a name from one that holds a real zero, and setting a value is enough
  // to make it present.
  EXPECT_EQ(m.GetFloat("_Undeclared"), 0.0f);
  EXPECT_EQ(m.GetMatrix("_Undeclared"), Matrix4x4(1.0f));
  EXPECT_TRUE(m.HasProperty("_Mask"));
  EXPECT_FALSE(m.HasProperty("_Other"));
  m.SetInt("_Other", 3);
  EXPECT_TRUE(m.HasProperty("_Other"));
  EXPECT_EQ(m.GetInt("_Other"), 3);
  EXPECT_EQ(m.shader()->GetTag("ToMasked"), "true");
  EXPECT_EQ(m.shader()->GetTag("Missing"), "");

  // An unset texture samples the declared default.
  ShaderInput in(m, nullptr, 1, 1, Matrix4x4(1.0f), Matrix4x4(1.0f));
  TextureSampler s = in.Sampler(Shader::PropertyToID("_Mask"));
  // The sampler works with no texture behind it: any point reads the declared default, here opaque
  // black.
  EXPECT_FALSE(s.hasTexture());
  EXPECT_EQ(s.Point32({0.3f, 0.7f}), (Color32{0, 0, 0, 255}));
}

TEST(Material, PropertyBlockValuesComeBeforeTheMaterials) {
  Material m(BuiltinShaders::UNLIT_COLOR);
  m.SetColor("_Color", Color::Red());
  m.SetFloat("_Amount", 1.0f);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Green());
  ShaderInput in(m, &block, 4, 4, Matrix4x4(1.0f), Matrix4x4(1.0f));
  EXPECT_EQ(in.GetColor(Shader::PropertyToID("_Color")), Color::Green());
  // The block overrides just the names it holds; the amount is missing from it and comes from the
  // material.
  EXPECT_FLOAT_EQ(in.GetFloat(Shader::PropertyToID("_Amount")), 1.0f);
  EXPECT_EQ(m.GetColor("_Color"), Color::Red());
}

TEST(Material, CopyPropertiesKeepsTheShader) {
  Material from(BuiltinShaders::UNLIT_COLOR);
  from.SetFloat("_A", 7);
  Material to(BuiltinShaders::UNLIT_TEXTURE);
  to.SetFloat("_B", 1);
  to.CopyPropertiesFromMaterial(from);
  EXPECT_EQ(to.shaderName(), BuiltinShaders::UNLIT_TEXTURE);
  EXPECT_FLOAT_EQ(to.GetFloat("_A"), 7);
  // The copy replaces the old values and does not merge with them. FindFloat is used because
  // GetFloat would return 0 for a missing value as well as for a stored zero.
  EXPECT_FALSE(to.FindFloat(Shader::PropertyToID("_B")));
}

TEST(Shader, MissingShaderIsReportedOnceAndYieldsNothing) {
  // A name no other test asks for: each missing name is reported once per process.
  LogCapture capture;
  EXPECT_EQ(Shader::Find("Test/ShaderNoTestHasDefined"), nullptr);
  EXPECT_EQ(Shader::Find("Test/ShaderNoTestHasDefined"), nullptr);
  // A material can be built on a missing name; it simply has no shader. This is the third request
  // for the name, and the three together may log one error.
  Material m("Test/ShaderNoTestHasDefined");
  EXPECT_EQ(m.shader(), nullptr);
  int errors = 0;
  for (const auto& e : capture.Entries())
    errors += e.message.find("Test/ShaderNoTestHasDefined") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

TEST(Shader, RedefiningKeepsThePointerAndReplacesTheContents) {
  Shader& first = Shader::Define("Test/Redefine").DeclareFloat("_A").SetTag("K", "1");
  Shader& second = Shader::Define("Test/Redefine");
  // Pointers held from before a redefinition stay valid, but what they point at is emptied: the
  // first reference now sees neither the old property nor the tag.
  EXPECT_EQ(&first, &second);
  EXPECT_FALSE(second.HasProperty(Shader::PropertyToID("_A")));
  EXPECT_EQ(second.GetTag("K"), "");
  EXPECT_EQ(Shader::Find("Test/Redefine"), &first);
}

}  // namespace
}  // namespace tulvi::engine
