#pragma once
// Graphic: the base of UI components that draw inside their rectangle (Image, RawImage, Text). A
// graphic with raycastTarget is what pointers hit (GraphicRaycaster). Its colour is multiplied with its
// canvas groups' alpha when drawn.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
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

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
};

}  // namespace tulvi::engine
