#pragma once
// Shaders the engine itself registers (on the first shader lookup or definition).
//   BLIT            "_MainTex" sampled as is, replacing the target.
//   UNLIT_TEXTURE   "_MainTex" x "_Color" x vertex colour, alpha blended.
//   UNLIT_COLOR     "_Color" x vertex colour, alpha blended.
namespace tulvi::engine {

struct BuiltinShaders {
  static constexpr const char* BLIT = "Tulvi/Blit";
  static constexpr const char* UNLIT_TEXTURE = "Tulvi/Unlit/Texture";
  static constexpr const char* UNLIT_COLOR = "Tulvi/Unlit/Color";

  // Called by the shader registry; registering twice changes nothing.
  static void Register();
};

}  // namespace tulvi::engine
