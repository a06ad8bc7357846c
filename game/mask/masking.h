#pragma once
// Masking: a soft-edged mask for sprites and texts. Placed on an object under a parent, it cuts every
// sprite renderer and UI graphic under that same parent (at any depth, inactive ones included) whose
// material takes part (the masked-sprite shader of AlphaMaskShader, tagged "ToMasked"): it keeps its
// texels where the mask texture, stretched over the mask object's unit square (or its rectangle, for a
// RectTransform), is opaque. Graphics are cut in their canvas's drawing space, so in world units only on
// camera and world canvases; texts are told "_IsThisText" 1.
//
//   GameObject* mask = GameObject::Create("Mask", picture->GetTransform());
//   mask->GetTransform()->SetLocalScale({4, 3, 1});            // the square becomes 4 x 3 units
//   Masking* m = mask->AddComponent<Masking>();
//   m->Initialization();                                        // the reference quad, hidden
//   m->SetMainTex(Resources::Load<Texture2D>("UI/Guide/mask_round"));
//   sprite->SetSharedMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
//
// After every frame's updates it hands the sprites the mask texture, its tiling and offset, the on/off
// switch and the world-to-mask matrix through their property blocks (the shared material is never
// changed), but only when the mask moved, turned or scaled, or one of its values changed. Main thread.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tulvi::engine {
class MeshRenderer;
}

namespace tulvi::game::mask {

class Masking : public engine::Component {
 public:
  // Squared difference from which a tiling or offset counts as changed.
  static constexpr float VECTOR_TOLERANCE = 1e-10f;

  // The quad shown while the reference display is on (built by Initialization).
  engine::MeshPtr editorMesh;

  // Each setter schedules a full refresh when the value really changes.
  const engine::TexturePtr& MainTex() const { return _mainTex; }
  void SetMainTex(engine::TexturePtr texture);
  engine::Vector2 MainTexTiling() const { return _mainTexTiling; }
  void SetMainTexTiling(engine::Vector2 tiling);
  engine::Vector2 MainTexOffset() const { return _mainTexOffset; }
  void SetMainTexOffset(engine::Vector2 offset);
  bool IsMaskingEnabled() const { return _isMaskingEnabled; }
  void SetIsMaskingEnabled(bool enabled);

  // Shows or hides the mask's own quad.
  bool DisplayMaskReference() const;
  void SetDisplayMaskReference(bool display);

  // The world-to-mask matrix handed out last.
  const engine::Matrix4x4& PreWorldToMask() const { return _preWorldToMask; }
  void SetPreWorldToMask(const engine::Matrix4x4& m) { _preWorldToMask = m; }
  // The quad's renderer on this object, or null.
  engine::MeshRenderer* MeshRenderer();
  // The quad's material ("Alpha-Mask-Material"), made on first use.
  const engine::MaterialPtr& MaskMaterial();
  // What was last handed to the sprites, and to the quad.
  const engine::MaterialPropertyBlock& MaskBackGroundPropertyBlock() const {
    return _maskBackGroundPropertyBlock;
  }
  const engine::MaterialPropertyBlock& MaskPropertyBlock() const { return _maskPropertyBlock; }

  // Hands every value to the sprites on the next frame even if nothing moved.
  void ScheduleFullMaskRefresh() { _fullMaskRefresh = true; }
  bool FullMaskRefreshScheduled() const { return _fullMaskRefresh; }
  // Set-up: gives the object its quad (renderer, mesh over the unit square, MaskMaterial), hidden.
  void Initialization();
  // The quad over rect at z 0: corners (xMin, yMin), (xMax, yMin), (xMin, yMax), (xMax, yMax), triangles
  // 0-2-1 and 2-3-1, uv (0, 0) .. (1, 1). Arrays already holding these values are not written again.
  static void GetMaskQuad(engine::Mesh& mesh, const engine::Rect& rect);

  // How many times the sprites were handed new values.
  int RefreshCount() const { return _refreshCount; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdateQuadProperties();
  void UpdateMasking();
  engine::Vector4 TilingAndOffset() const;

  engine::TexturePtr _mainTex;
  engine::Vector2 _mainTexTiling{1, 1};
  engine::Vector2 _mainTexOffset{0, 0};
  bool _isMaskingEnabled = true;
  engine::MaterialPtr _maskMaterial;
  engine::Matrix4x4 _maskQuadMatrix{1.0f};
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  bool _fullMaskRefresh = true;
  engine::MaterialPropertyBlock _maskBackGroundPropertyBlock;
  engine::MaterialPropertyBlock _maskPropertyBlock;
  engine::Matrix4x4 _preWorldToMask{1.0f};
  int _refreshCount = 0;
};

}  // namespace tulvi::game::mask
