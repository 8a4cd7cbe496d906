/*
 * Turns preset tables into curves-stage settings and switches a running graph from one preset to
 * another. Both stage classes keep two copies of their filters: apply writes the preset into the
 * copy not shown, releases its locks, flips `_shown` and only then points the graph at the new
 * copy. Strength is not part of a preset, so it is written to both copies and survives a switch.
 * FilmTypeCurvesStage needs connect before apply, since its graph pointer starts out null.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"

namespace lumo {
namespace brisa {

using lumo::filtering::LevelsAndCurvesData;
using String = lumo::filtering::FilterData::String;

LevelsAndCurvesData PresetCurve::data() const {
    // Room for four nodes, matching the eight floats of `nodes`, so `n` must not exceed 4. The
    // floats are x, y pairs: node 1 is nodes[2] and nodes[3].
    LevelsAndCurvesData::Point points[4];
    for (int k = 0; k < n; ++k) {
        points[k] = LevelsAndCurvesData::Point(nodes[2 * k], nodes[2 * k + 1]);
    }
    return LevelsAndCurvesData(LevelsAndCurvesData::Point(lx, ly),
                               LevelsAndCurvesData::Point(ux, uy), points, uint64_t(n), 0.0f);
}

FilmLookStages::FilmLookStages(lumo::filtering::CombinedFilter& graph,
                               std::initializer_list<const char*> forwarded)
    : _graph(graph) {
    graph.addSource(String("inputImage"));
    for (int pair = 0; pair < 2; ++pair) {
        _filmTypes[pair] = pluginfilter::FilmTypesFilter::create(true);
        _curves[pair] = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::LevelsAndCurvesFilter2(true));
    }
    // Both pairs are wired and receive the forwarded parameters at all times, so the hidden one is
    // ready to be shown without reconnecting its inputs.
    for (int pair = 0; pair < 2; ++pair) {
        graph.connectInput(_filmTypes[pair], String("inputImage"), 0);
        graph.connect(_curves[pair], String("inputImage"), _filmTypes[pair]);
        for (const char* name : {"originalWidth", "originalHeight"}) {
            graph.mapParameter(String(name), _filmTypes[pair]);
        }
        for (const char* name : forwarded) {
            graph.mapParameter(String(name), _filmTypes[pair]);
        }
    }
    for (int pair = 0; pair < 2; ++pair) {
        for (const char* name : {"originalWidth", "originalHeight"}) {
            graph.mapParameter(String(name), _curves[pair]);
        }
    }
    graph.setResultFilter(_curves[_shown]);
}

void FilmLookStages::setStrength(float percent) {
    for (const lumo::filtering::SharedFilter& curves : _curves) {
        curves->writeLock()->setParameter(String("strength"), percent);
    }
}

void FilmLookStages::apply(const FilmLook& look) {
    static const char* const kHues[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};
    const int next = 1 - _shown;
    {
        // Both locks are held until the whole look is written and are released at the end of this
        // block, before the graph is switched to the pair.
        const auto types = _filmTypes[next]->writeLock();
        const auto tone = _curves[next]->writeLock();
        for (int k = 0; k < 6; ++k) {
            types->setParameter(String("sensitivity") + kHues[k], look.sensitivity[k]);
        }
        for (int k = 0; k < 6; ++k) {
            types->setParameter(String("saturation") + kHues[k], look.saturation[k]);
        }
        types->setParameter(String("brightness"), 0.0f);
        types->setParameter(String("contrastslider"), 0.0f);
        // Only channels 0 to 3 are written; a fifth channel keeps what the stage already had.
        for (int channel = 0; channel < 4; ++channel) {
            lumo::filtering::setCurveChannel(*tone, channel, look.curves[channel].data());
        }
    }
    _shown = next;
    _graph.setResultFilter(_curves[_shown]);
}

FilmTypeCurvesStage::FilmTypeCurvesStage() {
    for (lumo::filtering::SharedFilter& curves : _curves) {
        curves = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::LevelsAndCurvesFilter2(true));
    }
}

void FilmTypeCurvesStage::connect(lumo::filtering::CombinedFilter& graph,
                                  const lumo::filtering::SharedFilter& producer,
                                  const lumo::filtering::SharedFilter& consumer) {
    // Kept for show(), which later calls of apply use to redirect the consumer or the result.
    _graph = &graph;
    _consumer = consumer;
    for (const lumo::filtering::SharedFilter& curves : _curves) {
        graph.connect(curves, String("inputImage"), producer);
        graph.mapParameter(String("originalWidth"), curves);
        graph.mapParameter(String("originalHeight"), curves);
    }
    show();
}

void FilmTypeCurvesStage::apply(const FilmTypeCurves& type) {
    const int next = 1 - _shown;
    {
        const auto curves = _curves[next]->writeLock();
        for (int channel = 0; channel < 5; ++channel) {
            const ChannelPoints& points = type.channels[channel];
            // An empty channel has to be reset explicitly, because these curves still hold the
            // film type that was written to them two calls earlier.
            if (points.count == 0) {
                lumo::filtering::resetCurveChannel(*curves, channel);
            } else {
                lumo::filtering::setCurvePoints(*curves, channel, points.points,
                                                size_t(points.count));
            }
        }
    }
    _shown = next;
    show();
}

void FilmTypeCurvesStage::setStrength(float percent) {
    for (const lumo::filtering::SharedFilter& curves : _curves) {
        curves->writeLock()->setParameter(String("strength"), percent);
    }
}

void FilmTypeCurvesStage::show() {
    if (_consumer) {
        _graph->connect(_consumer, String("inputImage"), _curves[_shown]);
    } else {
        _graph->setResultFilter(_curves[_shown]);
    }
}

int presetIndex(float v, int last) {
    // Written as a negation so that NaN, for which every comparison is false, also gives 0.
    if (!(v >= 0.0f)) {
        return 0;
    }
    // The upper bound is tested before the conversion, so a huge value never reaches the cast to
    // int. With `last` 11, 3.9 gives 3 and 50 gives 11.
    return v >= float(last) ? last : int(v);
}

}  // namespace brisa
}  // namespace lumo
