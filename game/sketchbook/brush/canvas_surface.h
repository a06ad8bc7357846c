#pragma once
// CanvasSurface: what the brush engine draws on. A component on the canvas object (its position is the
// canvas centre; the canvas is 996 x 544 world units, one unit per texel) holding the page's textures,
// the back and preview layers and the undo history.
//
//   auto* canvas = go->AddComponent<CanvasSurface>();
//   canvas->defaultBgColor = engine::Color::White();
//   canvas->SetPage(region, origin, start);  // clears the canvas; the history starts with that clear
//   ... strokes through an InputController ...
//   canvas->Undo();  canvas->Redo();  canvas->ClearCanvas();
//   canvas->GetBackLayer().RenderTexture();  // the paint, to show or save
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material_property_block.h"
#include "game/sketchbook/brush/canvas_layers.h"

namespace tulvi::game::sketchbook {

class UndoManager;

class CanvasSurface : public engine::Component {
 public:
  static constexpr float WIDTH = BackLayer::WIDTH, HEIGHT = BackLayer::HEIGHT;
  static engine::Vector2 Size() { return {WIDTH, HEIGHT}; }

  CanvasSurface();
  ~CanvasSurface() override;

  // Settings (set before SetPage).
  engine::Color defaultBgColor{0, 0, 0, 1};  // colour of an empty canvas
  float brushOffset = 50;                    // depth of swatches in front of the canvas
  float backLayerOffset = 100;               // depth of the back layer
  int inputThresholdMargin = 300;            // margin around the canvas in which touches still count
  int historySize = 5;                       // undo snapshots

  // The active page's textures (996 x 544); each may be empty (no region: strokes are not clipped).
  engine::TexturePtr regionTexture, originTexture, startTexture;

  // Makes the page active: the textures, the layers (made on first use), a fresh undo history, a
  // cleared canvas.
  void SetPage(engine::TexturePtr region, engine::TexturePtr origin, engine::TexturePtr start = nullptr);
  bool HasPage() const { return _undo != nullptr; }

  // The canvas centre in the world.
  engine::Vector3 Position() const;
  // Whether p lies within the canvas enlarged by the margin on every side.
  bool IsWithinInputRect(const engine::Vector2& p) const;
  // Canvas UV (0..1) of a world position, in double precision.
  engine::Vector2 WorldToUV(const engine::Vector2& p) const;

  BackLayer& GetBackLayer() { return _back; }
  const BackLayer& GetBackLayer() const { return _back; }
  PreviewLayer& GetPreviewLayer() { return _preview; }
  // Null before the first SetPage.
  UndoManager* GetUndoManager() { return _undo.get(); }

  // Clears the paint and adds a clear step to the history, unless the current step already is one and
  // force is false. True when it cleared (the scene then removes its stickers).
  bool ClearCanvasInternal(bool force);
  void ClearCanvas() { ClearCanvasInternal(true); }
  void Undo();
  void Redo();
  bool HasUndo() const;
  bool HasRedo() const;

 private:
  BackLayer _back;
  PreviewLayer _preview;
  std::unique_ptr<UndoManager> _undo;
};

}  // namespace tulvi::game::sketchbook
