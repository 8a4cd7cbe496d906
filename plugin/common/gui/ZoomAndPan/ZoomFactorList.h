#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The zoom stages offered to the user, largest factor first, no factor twice. Factors are in
// the display units of the controller's zoom (they include the display scale).
class ZoomFactorList {
public:
    using String = text::FastString<char>;
    struct Stage {
        String label;
        double factor;
    };

    // Empty, or with `defaults` the stages from "400 %" down to "6.25 %" with "100 %" as the
    // default.
    explicit ZoomFactorList(bool defaults);

    // Inserted in factor order; a factor already present keeps its stage and label.
    void addStage(const String& label, double factor);
    size_t size() const { return _zoomStages.size(); }
    const Stage& stage(size_t index) const { return _zoomStages[index]; }
    size_t defaultIndex() const { return _defaultIndex; }
    void setDefaultIndex(size_t index) { _defaultIndex = index; }

    // The stage of exactly `factor`; for any other factor the report "Bad Zoom Stage" and 0.
    size_t indexOf(double factor) const;
    // The stage whose factor is nearest to `factor` on a logarithmic scale, the larger on a
    // tie; 0 for an empty list or a factor that is not a positive number.
    size_t nearestIndex(double factor) const;
    // The factor of the stage before or after the one of exactly `factor`, staying at the
    // first or the last stage.
    double nextLarger(double factor) const;
    double nextSmaller(double factor) const;

    // One zoom step in or out from `current` with `fit` as one more stop: the next stage or
    // fit in that direction, stopping at the ends.
    double step(double current, double fit, bool zoomIn) const;

private:
    std::vector<Stage> _zoomStages;
    size_t _defaultIndex = 0;
};

}  // namespace lumo::plugin_common
