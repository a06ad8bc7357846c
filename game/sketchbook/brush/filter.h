#pragma once
// The chain protocol: a brush's filters run one after another on the stroke of one input point. A
// FilterWithNextNode runs its body, then (when the body returns true) the rest of the chain, then its
// finalizer in every case, so finalizers run in reverse chain order after rendering.
//
// Filters are parts of a brush asset, shared by every stroke drawn with that brush; they keep no stroke
// state between calls except caches said so.
#include "game/sketchbook/brush/point.h"

namespace tulvi::game::sketchbook {

class BrushContext;

class Filter {
 public:
  virtual ~Filter() = default;
  virtual void Apply(BrushContext& context) = 0;
  // The filters this one may hand the stroke to (for the asset loader's link checks).
  virtual void ForEachLink(void (*visit)(void* state, Filter* next), void* state) const = 0;
};

class FilterWithNextNode : public Filter {
 public:
  Filter* nextFilter = nullptr;

  void Apply(BrushContext& context) final;
  // False ends the chain for this input point (the finalizers already entered still run).
  virtual bool FilterBody(BrushContext& context) = 0;
  virtual void FilterFinalizer(BrushContext&) {}
  void RunNextFilter(BrushContext& context);
  void ForEachLink(void (*visit)(void*, Filter*), void* state) const override { visit(state, nextFilter); }
};

// Branches on the canvas's background colour: yes when it is opaque, no otherwise.
class IsDefaultColorOpaque : public Filter {
 public:
  Filter* yes = nullptr;
  Filter* no = nullptr;

  void Apply(BrushContext& context) override;
  void ForEachLink(void (*visit)(void*, Filter*), void* state) const override {
    visit(state, yes);
    visit(state, no);
  }
};

// The base of filters that edit the not-yet-drawn points of the lists chosen by pointType.
class PointTypeFilter : public FilterWithNextNode {
 public:
  PointType pointType = PointType::Both;
};

}  // namespace tulvi::game::sketchbook
