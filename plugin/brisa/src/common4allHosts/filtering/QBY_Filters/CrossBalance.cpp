/*
 * Holds a constant table of six looks and feeds the chosen one, with a strength, to a pair of
 * filter stages. Both parameters reach the stages through parameterChanged: selectValue replaces
 * the whole look, and CrossBalanceStrength only sets how far its curves are faded in. The
 * constructor calls parameterChanged for each default, so the stages match the parameters from the
 * start.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossBalance.h"

#include "filtering/ParameterTable.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

namespace {

// Saturations (red, yellow, green, cyan, blue, magenta) and the nodes of RGB, R, G and B; every
// curve keeps the end points (0, 0) and (1, 1).
const FilmLook kConversions[6] = {{{0, 0, 0, 0, 0, 0},
                                   {0, 0, 0, 0, 0, 0},
                                   {{0, 0, 1, 1, 2, {0.1375f, 0.10625f, 0.81875f, 0.8625f}},
                                    {0, 0, 1, 1, 1, {0.5f, 0.56875f}},
                                    {0, 0, 1, 1, 1, {0.49375f, 0.43125f}},
                                    {0, 0, 1, 1, 1, {0.50625f, 0.3375f}}}},
                                  {{0, 0, 0, 0, 0, 0},
                                   {0, 0, 0, 0, 0, 0},
                                   {{0, 0, 1, 1, 2, {0.1625f, 0.10625f, 0.775f, 0.84375f}},
                                    {0, 0, 1, 1, 1, {0.49375f, 0.6125f}},
                                    {0, 0, 1, 1, 1, {0.49375f, 0.3875f}},
                                    {0, 0, 1, 1, 1, {0.49375f, 0.26875f}}}},
                                  {{0, 0, 0, 0, 0, 0},
                                   {-0.05f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f},
                                   {{0, 0, 1, 1, 2, {0.20625f, 0.175f, 0.83752f, 0.8875f}},
                                    {0, 0, 1, 1, 2, {0.18125f, 0.34375f, 0.4875f, 0.6875f}},
                                    {0, 0, 1, 1, 2, {0.3f, 0.15625f, 0.5f, 0.34375f}},
                                    {0, 0, 1, 1, 2, {0.49375f, 0.1875f, 0.79375f, 0.49375f}}}},
                                  {{0, 0, 0, 0, 0, 0},
                                   {0, 0, 0, 0, 0, 0},
                                   {{0, 0, 1, 1, 2, {0.20625f, 0.15625f, 0.8375f, 0.9f}},
                                    {0, 0, 1, 1, 1, {0.50625f, 0.4625f}},
                                    {0, 0, 1, 1, 1, {0.5f, 0.55f}},
                                    {0, 0, 1, 1, 1, {0.49375f, 0.59375f}}}},
                                  {{0, 0, 0, 0, 0, 0},
                                   {-0.03f, -0.03f, -0.03f, -0.03f, -0.03f, -0.03f},
                                   {{0, 0, 1, 1, 2, {0.20625f, 0.15625f, 0.8375f, 0.9f}},
                                    {0, 0, 1, 1, 1, {0.51875f, 0.38125f}},
                                    {0, 0, 1, 1, 1, {0.5f, 0.5875f}},
                                    {0, 0, 1, 1, 2, {0.18125f, 0.33125f, 0.49375f, 0.725f}}}},
                                  {{0, 0, 0, 0, 0, 0},
                                   {-0.06f, -0.06f, -0.08f, -0.1f, -0.08f, -0.06f},
                                   {{0, 0, 1, 1, 2, {0.2125f, 0.2125f, 0.8125f, 0.81875f}},
                                    {0, 0, 1, 1, 1, {0.53125f, 0.275f}},
                                    {0, 0, 1, 1, 2, {0.18125f, 0.325f, 0.5125f, 0.725f}},
                                    {0, 0, 1, 1, 2, {0.15f, 0.32f, 0.5f, 0.7625f}}}}};

}  // namespace

// Returns a reference into the constant table, valid for the whole run. The index is not checked,
// so the caller must keep it within 0 to 5; parameterChanged gets that from presetIndex.
const FilmLook& crossBalanceConversion(int index) {
    return kConversions[index];
}

// The stages are built on this filter before the body runs, which the parameterChanged calls below
// rely on.
CrossBalanceFilter::CrossBalanceFilter(bool cacheTiles)
    : CombinedFilter(0, cacheTiles), _stages(*this, {}) {
    const lumo::filtering::ParameterSpec select[] = {{"selectValue", 4.0f, 0.0f, 5.0f, true}};
    lumo::filtering::addParameters(*this, select);
    // The default 4 picks the fifth entry: saturation -0.03 in all six sectors, red lowered at its
    // node from 0.51875 to 0.38125 and blue raised from 0.49375 to 0.725.
    parameterChanged(parameterIndex(String("selectValue")));
    const lumo::filtering::ParameterSpec strength[] = {{"CrossBalanceStrength", 0.7f, 0.0f, 1.0f}};
    lumo::filtering::addParameters(*this, strength);
    // The default 0.7 arrives at the stages as 70.
    parameterChanged(parameterIndex(String("CrossBalanceStrength")));
}

CrossBalanceFilter::~CrossBalanceFilter() = default;

lumo::filtering::SharedFilter CrossBalanceFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new CrossBalanceFilter(cacheTiles));
}

// Runs the base behaviour first, then compares the parameter's name with the two this filter
// declares; any other name ends there.
void CrossBalanceFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    if (name == String("selectValue")) {
        // presetIndex brings the value into 0 to 5 before the table is read, so 7 takes entry 5
        // and 2.7 takes entry 2.
        _stages.apply(kConversions[presetIndex(v, 5)]);
    } else if (name == String("CrossBalanceStrength")) {
        // The parameter runs from 0 to 1, while the stages are given percent.
        _stages.setStrength(v * 100.0f);
    }
}

}  // namespace brisa
}  // namespace lumo
