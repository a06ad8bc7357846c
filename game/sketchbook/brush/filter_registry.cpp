/*
 * Builds filter objects from the JSON entries of a brush asset. A factory looked up by type name
 * makes a filter with its own defaults and overwrites them through FilterFields, whose readers
 * hand back the given fallback when a field is missing, null or of the wrong kind. A wrong kind
 * also clears ok(), yet the built-in factories still return a filter, so the caller has to check
 * ok() after building. The links between filters (nextFilter, yes, no) are not set here. All
 * factories live in one process-wide map.
 */
#include "game/sketchbook/brush/filter_registry.h"

#include <map>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/sketchbook/brush/filters/linear_interpolator.h"
#include "game/sketchbook/brush/filters/property_binders.h"
#include "game/sketchbook/brush/filters/randomizers.h"
#include "game/sketchbook/brush/filters/spline_interpolator.h"
#include "game/sketchbook/brush/filters/stroke_filters.h"
#include "game/sketchbook/brush/render/material_filters.h"
#include "game/sketchbook/brush/render/render_filters.h"

namespace tulvi::game::sketchbook {

using nlohmann::json;

// The gate behind the readers: each passes the json type test it needs as a member pointer. Null
// means "use the fallback", for an absent field as well as a wrong one, but only the wrong one
// marks the entry bad.
const json* FilterFields::Field(const char* name, bool (json::*is)() const noexcept, const char* kind) {
  // Has must come first: operator[] on a const json object may not be used with a key that is
  // absent.
  if (!Has(name)) return nullptr;
  const json& value = _entry[name];
  if (!(value.*is)()) {
    Bad(name, kind);
    return nullptr;
  }
  return &value;
}

void FilterFields::Bad(const char* name, const char* why) {
  engine::Log::Error("{0}: field \"{1}\" must be {2}", _where, name, why);
  // Reading goes on after an error, so one load can log several bad fields of an entry. Nothing
  // sets the flag back to true.
  _ok = false;
}

float FilterFields::Float(const char* name, float fallback) {
  // is_number accepts whole numbers too, so 5 and 5.0 both pass.
  const json* v = Field(name, &json::is_number, "a number");
  return v ? v->get<float>() : fallback;
}

int FilterFields::Int(const char* name, int fallback) {
  // A value written as 5.0 is a floating-point number in JSON and is refused. Enum reads through
  // here, so enum fields are stored as numbers, not names.
  const json* v = Field(name, &json::is_number_integer, "a whole number");
  return v ? v->get<int>() : fallback;
}

bool FilterFields::Bool(const char* name, bool fallback) {
  const json* v = Field(name, &json::is_boolean, "true or false");
  return v ? v->get<bool>() : fallback;
}

engine::Vector2 FilterFields::Vector2(const char* name, engine::Vector2 fallback) {
  const json* v = Field(name, &json::is_array, "[x, y]");
  if (!v) return fallback;
  // Field has checked only that this is an array. One bad element drops both, so the result is
  // never half asset and half fallback.
  if (v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    Bad(name, "[x, y]");
    return fallback;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

FilterFields FilterFields::Object(const char* name) {
  const json* v = Field(name, &json::is_object, "an object");
  // A missing object reads as an empty one, so its fields all take their fallbacks. The result
  // refers to this object's json or its _empty and must not outlive it; its errors are flagged on
  // itself alone until the caller passes it to Absorb.
  FilterFields nested(v ? *v : _empty, _where + "." + name);
  return nested;
}

SpacingProperty FilterFields::Spacing(const char* name) {
  SpacingProperty spacing;
  FilterFields f = Object(name);
  // Without the field the result is Fixed with value 0. That loads without an error, but
  // LinearInterpolator refuses it when a stroke is drawn.
  spacing.propertyType = f.Enum("propertyType", BrushPropertyType::Fixed);
  spacing.value = f.Float("value", 0);
  Absorb(f);
  return spacing;
}

engine::MaterialPtr FilterFields::Material(const char* name) {
  const json* v = Field(name, &json::is_object, "a material");
  if (!v) return nullptr;
  if (!v->contains("shader") || !(*v)["shader"].is_string()) {
    Bad(name, "a material with a \"shader\" name");
    return nullptr;
  }
  // A new material for each field read, so two filters naming the same shader do not share
  // property values.
  auto material = std::make_shared<engine::Material>((*v)["shader"].get<std::string>());
  material->name = _where + "." + name;
  if (v->contains("properties") && (*v)["properties"].is_object()) {
    // The kind of the JSON value picks the setter, not the shader's own declaration: "_X": 1 sets
    // a float, "_X": [1, 0, 0, 1] a vector, and a string is loaded as a texture.
    for (const auto& [property, value] : (*v)["properties"].items()) {
      if (value.is_string()) {
        material->SetTexture(property, engine::Resources::Load<engine::Texture2D>(value.get<std::string>()));
      } else if (value.is_number()) {
        material->SetFloat(property, value.get<float>());
      } else if (value.is_array() && value.size() == 4) {
        material->SetVector(property, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                       value[3].get<float>()});
      } else {
        // Reached by booleans, nulls, objects and arrays of another length, such as [1, 2]. The
        // loop carries on and the material is still returned, but the entry is now bad.
        Bad(name, "a material whose properties are texture paths, numbers or [x, y, z, w]");
      }
    }
  }
  return material;
}

namespace {

using Registry = std::map<std::string, FilterFactory, std::less<>>;

template <class T>
void PointTypeOf(T& f, FilterFields& fields) {
  // The fallback is Both rather than f.pointType, so a default that a filter class sets for itself
  // would be overwritten here.
  f.pointType = fields.Enum("pointType", PointType::Both);
}

template <class T>
FilterFactory Plain() {
  return [](FilterFields&) { return std::make_unique<T>(); };
}

template <class T>
FilterFactory WithPointType() {
  return [](FilterFields& fields) {
    auto f = std::make_unique<T>();
    PointTypeOf(*f, fields);
    return f;
  };
}

template <class T, class F>
FilterFactory Reading(F read) {
  // The reader is copied into the factory, which outlives Builtins. It must therefore not capture
  // locals by reference.
  return [read](FilterFields& fields) {
    auto f = std::make_unique<T>();
    read(*f, fields);
    return f;
  };
}

// The "min" and "max" records of a velocity binder: {"<value>": .., "velocity": ..}.
template <class T, class P>
void ReadVelocityPairs(T& f, FilterFields& x, const char* valueName, float P::*value) {
  // The list needs one pair type, so min and max must be members of the same type; the member
  // pointer selects which value is filled. For example {"min": {"scale": 0.5}} sets min.scale and
  // leaves min.velocity and all of max at their defaults.
  for (auto [key, prop] : {std::pair{"min", &f.min}, std::pair{"max", &f.max}}) {
    FilterFields o = x.Object(key);
    prop->*value = o.Float(valueName, prop->*value);
    prop->velocity = o.Float("velocity", prop->velocity);
    x.Absorb(o);
  }
}

template <class T>
FilterFactory Spaced() {
  return Reading<T>([](T& f, FilterFields& fields) { f.spacing = fields.Spacing("spacing"); });
}

// The keys are the type names written in brush assets. Changing one makes the assets that use it
// fail to find their filter, whereas renaming the class behind it does not.
Registry Builtins() {
  Registry r;
  r["CloneLastBasePointToPoints"] = Plain<CloneLastBasePointToPoints>();
  r["DrawFirstPoint"] = Plain<DrawFirstPoint>();
  r["IgnorePositionsCloseThanSpacing"] = Spaced<IgnorePositionsCloseThanSpacing>();
  r["RemoveAllTempPoints"] = Plain<RemoveAllTempPoints>();
  r["RemoveAppliedPointsExceptLast"] = WithPointType<RemoveAppliedPointsExceptLast>();
  r["RemoveDuplicateLastInputPositions"] = Plain<RemoveDuplicateLastInputPositions>();
  r["SetFixedAlpha"] = Reading<SetFixedAlpha>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    // The filter's current value serves as the fallback here and in most readers below, which
    // keeps the default in the class.
    f.alpha = x.Float("alpha", f.alpha);
  });
  r["SetLastBasePointStatus"] = Reading<SetLastBasePointStatus>([](auto& f, FilterFields& x) {
    f.pointStatus = x.Enum("pointStatus", f.pointStatus);
    f.pointState = x.Enum("pointState", f.pointState);
  });
  r["SetLastPointReadyToApply"] = Plain<SetLastPointReadyToApply>();
  r["SetReadyAllPointsExceptLast"] = Plain<SetReadyAllPointsExceptLast>();
  r["AlignAlongPath"] = Reading<AlignAlongPath>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.angleAdd = x.Float("angleAdd", f.angleAdd);
  });
  r["FloodFillFilter"] = Plain<FloodFillFilter>();
  // Has no fields of its own to read, as yes and no are links.
  r["IsDefaultColorOpaque"] = Plain<IsDefaultColorOpaque>();
  r["LinearInterpolator"] = Spaced<LinearInterpolator>();
  r["SplineInterpolator"] = Spaced<SplineInterpolator>();

  r["JitterPosition"] = Reading<JitterPosition>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.offset = x.Float("offset", f.offset);
  });
  // Generic, so one reader serves both types below; each needs members named scaleMax and
  // scaleMin.
  auto scaleRange = [](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.scaleMax = x.Float("scaleMax", f.scaleMax);
    f.scaleMin = x.Float("scaleMin", f.scaleMin);
  };
  r["JitterScale"] = Reading<JitterScale>(scaleRange);
  r["RandomScale"] = Reading<RandomScale>(scaleRange);
  r["MoveToRandomOffset"] = Reading<MoveToRandomOffset>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.radius = x.Float("radius", f.radius);
    f.multiplyToBrushSize = x.Bool("multiplyToBrushSize", f.multiplyToBrushSize);
  });
  r["RandomRotation"] = Reading<RandomRotation>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.minAngle = x.Float("minAngle", f.minAngle);
    f.maxAngle = x.Float("maxAngle", f.maxAngle);
  });
  r["RandomColor"] = WithPointType<RandomColor>();
  r["RandomHue"] = WithPointType<RandomHue>();
  r["RandomClippingMaskOnBeginning"] = Plain<RandomClippingMaskOnBeginning>();
  r["RandomTileTexOffsetOnBeginning"] = WithPointType<RandomTileTexOffsetOnBeginning>();

  r["BindColorToLineConfig"] = WithPointType<BindColorToLineConfig>();
  r["BindColorToDefaultCanvasColor"] = WithPointType<BindColorToDefaultCanvasColor>();
  r["BindColorToScale"] = Reading<BindColorToScale>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.changeType = x.Enum("changeType", f.changeType);
  });
  r["BindHueOffsetToVelocity"] = Reading<BindHueOffsetToVelocity>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    ReadVelocityPairs(f, x, "hue", &VelocityHueProp::hue);
  });
  r["BindScaleToLineConfig"] = WithPointType<BindScaleToLineConfig>();
  r["BindScaleToVelocity"] = Reading<BindScaleToVelocity>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    ReadVelocityPairs(f, x, "scale", &VelocityScaleProp::scale);
  });
  r["BindMainTexToLineConfig"] = WithPointType<BindMainTexToLineConfig>();
  r["BindSizeToSourceTexture"] = WithPointType<BindSizeToSourceTexture>();

  r["RenderSwatch"] = Reading<RenderSwatch>([](auto& f, FilterFields& x) {
    f.IsRecoverMaterial = x.Bool("IsRecoverMaterial", false);
    // A material left out of the asset arrives as null.
    f.recoverMaterial = x.Material("recoverMaterial");
    f.regionMaterial = x.Material("regionMaterial");
  });
  r["RenderSwatchEraser"] = Reading<RenderSwatchEraser>([](auto& f, FilterFields& x) {
    f.normalMaterial = x.Material("normalMaterial");
    f.regionMaterial = x.Material("regionMaterial");
  });
  r["RenderSwatchWithPointMaterial"] = Reading<RenderSwatchWithPointMaterial>([](auto& f, FilterFields& x) {
    f.IsRecoverMaterial = x.Bool("IsRecoverMaterial", false);
    f.recoverMaterial = x.Material("recoverMaterial");
  });
  r["RenderSwatchCommandBuffer"] = Plain<RenderSwatchCommandBuffer>();
  r["RenderSwatchStampMaterial"] = Plain<RenderSwatchStampMaterial>();

  r["SetMaterial"] = Reading<SetMaterial>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.material = x.Material("material");
  });
  r["SetDifferentMaterials"] = Reading<SetDifferentMaterials>([](auto& f, FilterFields& x) {
    f.firstPointMaterial = x.Material("firstPointMaterial");
    f.remainingPointsMaterial = x.Material("remainingPointsMaterial");
  });
  r["BindTileTexToLineConfig"] = WithPointType<BindTileTexToLineConfig>();
  r["BindTileTexToStartImage"] = Plain<BindTileTexToStartImage>();
  r["SyncTextureRatioWithCanvas"] = Reading<SyncTextureRatioWithCanvas>([](auto& f, FilterFields& x) {
    PointTypeOf(f, x);
    f.textureNameInShader = x.Enum("textureNameInShader", f.textureNameInShader);
    f.horizontalScale = x.Float("horizontalScale", f.horizontalScale);
    f.verticalScale = x.Float("verticalScale", f.verticalScale);
  });
  return r;
}

Registry& Filters() {
  // Built on first use, so a Register call during static initialization elsewhere still finds the
  // built-ins in place and can replace them.
  static Registry registry = Builtins();
  return registry;
}

}  // namespace

void FilterRegistry::Register(std::string type, FilterFactory factory) {
  Filters()[std::move(type)] = std::move(factory);
}

const FilterFactory* FilterRegistry::Find(std::string_view type) {
  // The map's std::less<> lets find compare a string_view without building a string. Map nodes do
  // not move, so the returned pointer stays good while further types are added; registering the
  // same type again changes the function it points to.
  auto& r = Filters();
  auto it = r.find(type);
  return it == r.end() ? nullptr : &it->second;
}

}  // namespace tulvi::game::sketchbook
