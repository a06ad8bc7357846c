#pragma once
// Graphic: the base of UI components that draw inside their rectangle (Image, RawImage, Text). A
// graphic with raycastTarget is what pointers hit (GraphicRaycaster). Its colour is multiplied with its
// canvas groups' alpha when drawn.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

class Canvas;
class MaterialPictureComposer;
class RectTransform;

// The triangles of a graphic in its rectangle's local space (canvas units, origin at the pivot).
struct UIMesh {
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  std::vector<int> indices;

  int AddVertex(Vector2 position, Vector2 uv, Color32 color);
  void AddTriangle(int a, int b, int c);
  // An axis-aligned quad from min to max with uv from uvMin to uvMax.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
  void Clear();
  bool Empty() const { return indices.empty(); }
};

class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  bool raycastTarget = true;

  const Color& GetColor() const { return _color; }
  virtual void SetColor(const Color& c) { _color = c; }
  void SetAlpha(float a);

  // A second colour multiplied in when drawn, kept apart from the graphic's own colour: the state tint of
  // a selectable (normal, pressed, disabled).
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& c) { _tint = c; }

  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* GetCanvas() const;
  // Colour times tint, with the canvas groups' alpha applied.
  Color DrawColor() const;

  // Whether a pointer at this world point (already inside the rectangle) hits the graphic. The base
  // checks canvas groups and RectMask2D clipping; derived graphics may refine it (a transparent texel).
  virtual bool IsRaycastLocationValid(const Vector3& world) const;

  // Fills mesh with what to draw (the base: the rectangle in the draw colour). Called while drawing; must
  // not change the object tree.
  virtual void PopulateMesh(UIMesh& mesh);
  // The texture the mesh samples, or null for plain colour.
  virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }

  // A material the graphic is drawn through on the CPU (MaterialPictureComposer: MainTexture() as
  // "_MainTex" at uv0, the vertex colours, the point in the canvas's drawing space, world units for camera
  // and world canvases, at uv1), one texel per canvas unit; null: drawn as it is.
  const MaterialPtr& GetMaterial() const { return _material; }
  void SetMaterial(MaterialPtr material) { _material = std::move(material); }
  // Values for this graphic only, read before the material's own.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _propertyBlock; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
  bool HasPropertyBlock() const { return !_propertyBlock.IsEmpty(); }
  // The cache of the material picture (made on first use).
  MaterialPictureComposer& MaterialComposer();

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  MaterialPtr _material;
  MaterialPropertyBlock _propertyBlock;
  std::unique_ptr<MaterialPictureComposer> _materialComposer;
};

}  // namespace tulvi::engine
