#pragma once

#include <initializer_list>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace pluginfilter {

// What the analog effects' graphs share.

// The diagonal on which the effects' blur radii are given in pixels: a radius of k pixels is
// k / kReferenceDiagonal of the rendered level's diagonal.
constexpr float kReferenceDiagonal = 4635.8618f;

// A blur stage of `graph` whose "blurRadius" is `radius` times the diagonal of the level being
// rendered, fed by `producer`, or by the graph's input 0 when it is empty.
lumo::filtering::SharedFilter addBlurStage(
    lumo::filtering::CombinedFilter& graph, float radius,
    const lumo::filtering::SharedFilter& producer = lumo::filtering::SharedFilter());

// Declares `graph`'s own "blurRadius" slider (0 to 1, default `initial`), which sets the radius
// of its stage `blur` through `radius`, now and on every change.
void addBlurSlider(lumo::filtering::CombinedFilter& graph,
                   const lumo::filtering::SharedFilter& blur, float initial,
                   float (*radius)(float));

// Maps each of `names`, in order, onto the parameter of the same name of `target`.
void mapParameters(lumo::filtering::CombinedFilter& graph,
                   const lumo::filtering::SharedFilter& target,
                   std::initializer_list<const char*> names);

// An effect graph of a blur stage over the input and a base filter that reads the input
// ("inputImage") and its blurred copy ("blurredImage"); `mapped` are the base parameters the
// graph exposes, in order.
class BlurredEffectFilterCPU : public lumo::filtering::CombinedFilter {
public:
    // A blur of 20 pixels on a diagonal of 4635.862 (a 6000 x 4000 level's is 7211), scaling
    // with the diagonal.
    static constexpr float kBlurRadius = 0.0043141926f;

    ~BlurredEffectFilterCPU() override;

protected:
    BlurredEffectFilterCPU(lumo::filtering::Filter* base,
                           std::initializer_list<const char*> mapped);

    // Declares the graph's own "blurRadius" slider over its blur stage (see below).
    void addBlurSlider(float initial, float (*radius)(float));

private:
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _base;
};

// A graph of one base filter over the input, exposing the base parameters `mapped` in order.
class SingleStageFilterCPU : public lumo::filtering::CombinedFilter {
public:
    ~SingleStageFilterCPU() override;

protected:
    SingleStageFilterCPU(lumo::filtering::Filter* base, std::initializer_list<const char*> mapped);

private:
    lumo::filtering::SharedFilter _base;
};

}  // namespace pluginfilter
}  // namespace lumo
