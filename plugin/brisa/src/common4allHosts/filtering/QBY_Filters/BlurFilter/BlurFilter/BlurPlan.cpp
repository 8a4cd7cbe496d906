/*
 * Decides how strongly and by which method a level is blurred, and how much margin that takes.
 * planBlur() gets sigma from blurSigma() and compares it with rising thresholds; above 40,
 * largeSigmaMethod() has the say. The border comes from the library function belonging to the
 * chosen method, so method and border must be changed together. Nothing is stored between calls,
 * so equal parameters and sizes lead to equal plans.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurPlan.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ClampedParameter.h"
#include "lbase/blur/lbGaussianBlur.h"
#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/blur/lbGaussianBlurYoungVanVlietCascade.h"

using lumo::filtering::FilterData;

namespace {

// The border a library call writes, or 0 after reporting its failure.
template <class Call>
int32_t checkedBorder(Call call) {
    int32_t border = 0;
    if (call(&border) != LB_ERROR_NONE) {
        LUMO_FAIL("rc == LB_ERROR_NONE");
        return 0;
    }
    return border;
}

void planDirect(BlurPlan& plan) {
    plan.method = BlurMethod::Direct;
    plan.border = checkedBorder(
        [&](int32_t* border) { return lbGaussianBlurGetRequiredBorder(border, plan.sigma); });
}

void planBox(BlurPlan& plan) {
    plan.method = BlurMethod::Box;
    plan.border = checkedBorder([&](int32_t* border) {
        return lbGaussianBlurGetRequiredBorderBoxFilter(border, plan.sigma);
    });
}

}  // namespace

double blurSigma(const FilterData& data, const lumo::math::Vec2i& size) {
    if (lumo::filtering::truncatedParameter(data, FilterData::String("useAbsoluteRadius")) != 0) {
        return lumo::filtering::clampedParameter(data, FilterData::String("absoluteRadius"));
    }
    // The squares are summed in 64 bits because 50000 x 50000 already gives 5,000,000,000, too
    // much for 32. A 300 x 400 level has a diagonal of 500, so a radius of 0.1 yields sigma 50.
    const int64_t squared = int64_t(size.x) * size.x + int64_t(size.y) * size.y;
    const float diagonal = std::sqrt(float(squared));
    return double(lumo::filtering::clampedParameter(data, FilterData::String("blurRadius"))) *
           double(diagonal);
}

int largeSigmaMethod(const FilterData& data) {
    const float* values = data.parameterValues(FilterData::String("largeSigmaMethod"));
    // The negated range test also sends NaN to the default 2. Values in range are truncated, so
    // 3.7 selects method 3.
    if (!values || !(values[0] >= 0.0f && values[0] < 4.0f)) {
        return 2;
    }
    return int(values[0]);
}

BlurPlan planBlur(const FilterData& data, const lumo::math::Vec2i& size) {
    BlurPlan plan;
    plan.sigma = blurSigma(data, size);
    // So weak a blur keeps the plan as constructed, with only sigma filled in.
    if (plan.sigma < 0.01) {
        return plan;
    }
    if (plan.sigma < 0.5) {
        planDirect(plan);
        return plan;
    }
    if (plan.sigma <= 40.0) {
        plan.method = BlurMethod::Recursive;
        plan.border = checkedBorder([&](int32_t* border) {
            return lbGaussianBlurGetRequiredBorderYoungVanVliet(border, plan.sigma);
        });
        return plan;
    }
    switch (largeSigmaMethod(data)) {
        case 0:
            planDirect(plan);
            return plan;
        case 3: {
            // Past the cascade's last pass the box approximation takes over.
            uint64_t passes = 0;
            // Both results go to locals first, so a failing call leaves the plan untouched for
            // planBox(). The step count must come first, as the border call takes it as an
            // argument.
            int32_t border = 0;
            if (lbGaussianBlurGetStepCountYoungVanVlietCascade(
                    &passes, plan.sigma, kCascadeFirstSigma, kCascadeLastSigma) == LB_ERROR_NONE &&
                lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(
                    passes, &border, plan.sigma, kCascadeFirstSigma, kCascadeLastSigma) ==
                    LB_ERROR_NONE) {
                plan.method = BlurMethod::Cascade;
                plan.passes = passes;
                plan.border = border;
                return plan;
            }
            planBox(plan);
            return plan;
        }
        // Methods 1 and 2 both end here.
        default:
            planBox(plan);
            return plan;
    }
}
