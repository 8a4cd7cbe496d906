#pragma once

#include <initializer_list>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// One tone curve of a built-in look: its lower end (lx, ly), its upper end (ux, uy) and `n`
// nodes (x, y) in the order they are added.
struct PresetCurve {
    float lx, ly, ux, uy;
    int n;
    float nodes[8];

    lumo::filtering::LevelsAndCurvesData data() const;
};

// A look of the film-types stage followed by a curves stage: the six sensitivities and the six
// saturations (red, yellow, green, cyan, blue, magenta) of the film-types filter, its brightness
// and contrast at 0, and the curves of the channels "RGB", "R", "G" and "B".
struct FilmLook {
    float sensitivity[6];
    float saturation[6];
    PresetCurve curves[4];
};

// The film-types and curves stages of a look over input 0 of `graph`, held twice. A renderer
// reads each stage's settings as they are when it starts on that stage, so a look written into
// the stages it renders could be seen half applied; a new look is written into the pair the
// graph does not show, under both of its write locks, and the graph then shows that pair,
// which it does at once for every result image.
class FilmLookStages {
public:
    // Declares the source "inputImage" of `graph`; both pairs fed by it, the size forwarded to all
    // four stages and the parameters `forwarded` to both film-types stages under their own names.
    FilmLookStages(lumo::filtering::CombinedFilter& graph,
                   std::initializer_list<const char*> forwarded);

    void apply(const FilmLook& look);
    // The curves' "strength" in percent, on both pairs.
    void setStrength(float percent);

    // The pair shown.
    const lumo::filtering::SharedFilter& filmTypes() const { return _filmTypes[_shown]; }
    const lumo::filtering::SharedFilter& curves() const { return _curves[_shown]; }

private:
    lumo::filtering::CombinedFilter& _graph;
    lumo::filtering::SharedFilter _filmTypes[2];
    lumo::filtering::SharedFilter _curves[2];
    int _shown = 0;
};

// The points of one channel of a film type, point 0 (the upper end) first, then the lower end
// and the nodes in the order they are written; none for the identity.
struct ChannelPoints {
    int count;
    float points[6][2];
};

// The curves of the channels "RGB", "R", "G", "B" and "SmartBrightness" of one film type.
struct FilmTypeCurves {
    ChannelPoints channels[5];
};

// The levels-and-curves stage of a look with film types, held twice for the same reason as the
// stages above: a film type is written into the curves not shown (all five channels, so that
// the curves depend on the type alone), and the graph then reads those.
class FilmTypeCurvesStage {
public:
    FilmTypeCurvesStage();

    // Both curves fed by `producer` in `graph`, the size forwarded to them; `consumer` reads the
    // curves shown, or they are the graph's result when it is empty.
    void connect(lumo::filtering::CombinedFilter& graph,
                 const lumo::filtering::SharedFilter& producer,
                 const lumo::filtering::SharedFilter& consumer = lumo::filtering::SharedFilter());

    void apply(const FilmTypeCurves& type);
    // "strength" in percent, on both.
    void setStrength(float percent);

    // The curves shown.
    const lumo::filtering::SharedFilter& curves() const { return _curves[_shown]; }

private:
    void show();

    lumo::filtering::CombinedFilter* _graph = nullptr;
    lumo::filtering::SharedFilter _consumer;
    lumo::filtering::SharedFilter _curves[2];
    int _shown = 0;
};

// The preset number that a stored value `v` selects among 0 to `last`: its integer part,
// values outside the table taking its nearest end and a value that is not a number the first.
int presetIndex(float v, int last);

}  // namespace brisa
}  // namespace lumo
