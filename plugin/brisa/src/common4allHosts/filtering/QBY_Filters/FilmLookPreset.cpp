#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

#include "filters/LevelsAndCurvesChannel.h"

namespace lumo {
namespace brisa {

using lumo::filtering::LevelsAndCurvesData;
using String = lumo::filtering::FilterData::String;

LevelsAndCurvesData PresetCurve::data() const {
    LevelsAndCurvesData::Point points[4];
    for (int k = 0; k < n; ++k) {
        points[k] = LevelsAndCurvesData::Point(nodes[2 * k], nodes[2 * k + 1]);
    }
    return LevelsAndCurvesData(LevelsAndCurvesData::Point(lx, ly),
                               LevelsAndCurvesData::Point(ux, uy), points, uint64_t(n), 0.0f);
}

void applyFilmLook(const lumo::filtering::SharedFilter& filmTypes,
                   const lumo::filtering::SharedFilter& curves, const FilmLook& look) {
    static const char* const kHues[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};
    const auto types = filmTypes->writeLock();
    const auto tone = curves->writeLock();
    for (int k = 0; k < 6; ++k) {
        types->setParameter(String("sensitivity") + kHues[k], look.sensitivity[k]);
    }
    for (int k = 0; k < 6; ++k) {
        types->setParameter(String("saturation") + kHues[k], look.saturation[k]);
    }
    types->setParameter(String("brightness"), 0.0f);
    types->setParameter(String("contrastslider"), 0.0f);
    for (int channel = 0; channel < 4; ++channel) {
        lumo::filtering::setCurveChannel(*tone, channel, look.curves[channel].data());
    }
}

void writeFilmType(lumo::filtering::Filter& curves, const FilmTypeCurves& type) {
    for (int channel = 0; channel < 5; ++channel) {
        const ChannelPoints& points = type.channels[channel];
        if (points.count == 0) {
            lumo::filtering::resetCurveChannel(curves, channel);
        } else {
            lumo::filtering::setCurvePoints(curves, channel, points.points, size_t(points.count));
        }
    }
}

int presetIndex(float v, int last) {
    if (!(v >= 0.0f)) {
        return 0;
    }
    return v >= float(last) ? last : int(v);
}

}  // namespace brisa
}  // namespace lumo
