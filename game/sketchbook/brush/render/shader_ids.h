#pragma once
// The brush shaders' property names, each turned into an id the first time it is asked for.
#include "engine/render/shader.h"

namespace tulvi::game::sketchbook {

#define TULVI_BRUSH_PROPERTY(NAME)                                          \
  static int NAME() {                                                       \
    static const int id = engine::Shader::PropertyToID("_" #NAME);        \
    return id;                                                              \
  }

struct ShaderIds {
  TULVI_BRUSH_PROPERTY(MainTex)
  TULVI_BRUSH_PROPERTY(TileTex)
  TULVI_BRUSH_PROPERTY(RegionTex)
  TULVI_BRUSH_PROPERTY(RecoverTex)
  TULVI_BRUSH_PROPERTY(ClippingMask)
  TULVI_BRUSH_PROPERTY(OriginX)
  TULVI_BRUSH_PROPERTY(OriginY)
  TULVI_BRUSH_PROPERTY(InputColor)
};

#undef TULVI_BRUSH_PROPERTY

}  // namespace tulvi::game::sketchbook
