/*
 * Keeps zoom stages sorted from largest to smallest and finds them by exact factor, by nearness or
 * by neighbour. The neighbour lookups rely on that order, which addStage maintains.
 */
#include "plugin/common/gui/ZoomAndPan/ZoomFactorList.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"

namespace lumo::plugin_common {

ZoomFactorList::ZoomFactorList(bool defaults) {
    if (!defaults) {
        return;
    }
    const struct {
        const char* label;
        double factor;
    } stages[] = {{"400 %", 4.0}, {"200 %", 2.0},    {"100 %", 1.0},    {"50 %", 0.5},
                  {"25 %", 0.25}, {"12.5 %", 0.125}, {"6.25 %", 0.0625}};
    for (const auto& s : stages) {
        _zoomStages.push_back(Stage{i18n::translate(String(s.label)), s.factor});
    }
    _defaultIndex = 2;
}

void ZoomFactorList::addStage(const String& label, double factor) {
    // Stops at the first factor not larger than the new one, so one comparison finds a duplicate.
    // 0.3 goes between 0.5 and 0.25.
    auto it = _zoomStages.begin();
    while (it != _zoomStages.end() && it->factor > factor) {
        ++it;
    }
    if (it != _zoomStages.end() && it->factor == factor) {
        return;
    }
    _zoomStages.insert(it, Stage{label, factor});
}

size_t ZoomFactorList::indexOf(double factor) const {
    for (size_t i = 0; i < _zoomStages.size(); ++i) {
        if (_zoomStages[i].factor == factor) {
            return i;
        }
    }
    LUMO_LOGF(DEBUG, "Bad Zoom Stage");
    LUMO_FAIL("false");
    return 0;
}

size_t ZoomFactorList::nearestIndex(double factor) const {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(factor > 0) || !std::isfinite(factor)) {
        return 0;
    }
    size_t best = 0;
    double bestDistance = HUGE_VAL;
    for (size_t i = 0; i < _zoomStages.size(); ++i) {
        // Compares ratios, not differences: 0.72 is nearer to 1.0 (0.33) than to 0.5 (0.36),
        // though plain subtraction would choose 0.5.
        const double distance = std::abs(std::log(_zoomStages[i].factor / factor));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double ZoomFactorList::nextLarger(double factor) const {
    const size_t i = indexOf(factor);
    return _zoomStages.empty() ? factor : _zoomStages[i == 0 ? 0 : i - 1].factor;
}

double ZoomFactorList::nextSmaller(double factor) const {
    const size_t i = indexOf(factor);
    return _zoomStages.empty() ? factor
                               : _zoomStages[i + 1 < _zoomStages.size() ? i + 1 : i].factor;
}

double ZoomFactorList::step(double current, double fit, bool zoomIn) const {
    ZoomFactorList stops(*this);
    stops.addStage(String("fit"), fit);
    stops.addStage(String("current"), current);
    return zoomIn ? stops.nextLarger(current) : stops.nextSmaller(current);
}

}  // namespace lumo::plugin_common
