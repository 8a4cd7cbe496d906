/*
 * Holds a constant table of film looks and sets a pair of filter stages to the one that "Method"
 * selects. Both the defaults applied in the constructor and later changes go through
 * parameterChanged(), which sends a method by way of applyMethod() and lacCurve() to
 * _stages.apply(), and a strength to _stages.setStrength(). The stages therefore carry the state:
 * a method number without a preset leaves them with the look applied before. The parameters have
 * to be registered before parameterChanged() is called for them, as it looks up their name and
 * value by index.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing2.h"

#include "filtering/ParameterTable.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

namespace {

// A straight line from (0, 0) to (1, 1) without nodes, for a curve that a preset leaves neutral.
// In all these entries the node count is in x, y pairs, not in floats: {0, 0, 1, 1, 2, {0.15f,
// 0.1f, 0.75f, 0.81875f}} has the nodes (0.15, 0.1) and (0.75, 0.81875), so a count of 2 goes with
// four numbers. The four curves of a look stand in the order rgb, red, green, blue, which the
// accessors of LacCurve rely on by index.
constexpr PresetCurve kIdentity = {0, 0, 1, 1, 0, {}};

// Curves: lower end, upper end, node count, nodes. Film types: sensitivities, saturations.
const LacCurve kPresets[] = {
    {1,
     "B01",
     {{0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {{0, 0, 1, 1, 2, {0.15f, 0.1f, 0.75f, 0.81875f}},
       {0.125f, 0, 0.8375f, 0.825f, 1, {0.5125f, 0.38125f}},
       {0, 0, 1, 1, 2, {0.18125f, 0.21875f, 0.74375f, 0.6875f}},
       {0, 0.125f, 0.88125f, 0.975f, 2, {0.21875f, 0.2625f, 0.525f, 0.76875f}}}}},
    {2,
     "B02",
     {{0, 0, 0, 0, 0, 0},
      {0.08f, 0.04f, 0, 0, 0, 0},
      {{0, 0, 1, 1, 2, {0.20625f, 0.15f, 0.76875f, 0.81875f}},
       {0, 0, 1, 1, 2, {0.275f, 0.16785f, 0.83125f, 0.86875f}},
       {0, 0, 1, 1, 1, {0.46875f, 0.50625f}},
       {0, 0.06875f, 1, 0.90625f, 3, {0.0625f, 0.18125f, 0.31875f, 0.44375f, 0.875f, 0.78125f}}}}},
    {3,
     "B04",
     {{0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {kIdentity,
       {0, 0, 1, 1, 2, {0.53125f, 0.375f, 0.875f, 0.9375f}},
       {0, 0, 1, 0.8375f, 2, {0.44375f, 0.29375f, 0.8f, 0.725f}},
       {0, 0.16875f, 1, 0.90625f, 1, {0.51875f, 0.575f}}}}},
    {4,
     "B05",
     {{0, 0, 0, 0, 0, 0},
      {-0.03f, -0.03f, -0.03f, -0.03f, -0.04f, -0.04f},
      {{0, 0, 1, 1, 2, {0.20625f, 0.18125f, 0.7875f, 0.84375f}},
       {0, 0, 1, 1, 1, {0.5375f, 0.475f}},
       {0, 0, 1, 0.84375f, 1, {0.55625f, 0.50625f}},
       {0, 0, 1, 0.96875f, 3, {0.1625f, 0.2875f, 0.3625f, 0.54375f, 0.8375f, 0.81875f}}}}},
    {5,
     "B10",
     {{0, 0, 0, 0, 0, 0},
      {0.02f, 0, 0, -0.02f, -0.02f, 0},
      {{0, 0, 1, 1, 2, {0.21875f, 0.2f, 0.8375f, 0.9f}},
       {0, 0, 1, 0.63125f, 1, {0.55f, 0.225f}},
       {0, 0, 1, 1, 1, {0.6f, 0.44375f}},
       {0, 0, 1, 1, 1, {0.5375f, 0.74375f}}}}},
    {6,
     "C04",
     {{0, 0, 0, 0, 0, 0},
      {0.02f, 0.02f, 0, 0.02f, 0.02f, 0.02f},
      {{0, 0, 1, 1, 2, {0.45625f, 0.40625f, 0.59375f, 0.6875f}},
       {0, 0, 1, 1, 1, {0.525f, 0.475f}},
       {0, 0, 1, 1, 1, {0.4875f, 0.49375f}},
       {0, 0.0875f, 1, 0.79375f, 2, {0.14375f, 0.25f, 0.675f, 0.6625f}}}}},
    {7,
     "G05",
     {{0, 0, 0, 0, 0, 0},
      {0, 0.02f, 0.03f, 0.02f, 0, 0},
      {{0, 0, 1, 1, 1, {0.7125f, 0.6625f}},
       {0, 0, 1, 1, 1, {0.68125f, 0.5875f}},
       {0, 0.0125f, 1, 0.825f, 2, {0.11875f, 0.25625f, 0.31875f, 0.5f}},
       {0, 0, 1, 0.7875f, 1, {0.69375f, 0.65625f}}}}},
    {8,
     "L02",
     {{0, 0, 0, 0, 0, 0},
      {-0.03f, -0.03f, -0.03f, -0.03f, -0.03f, -0.03f},
      {{0, 0, 1, 1, 3, {0.18125f, 0.15625f, 0.28125f, 0.30625f, 0.80625f, 0.93125f}},
       kIdentity,
       kIdentity,
       {0, 0.0875f, 1, 0.9125f, 2, {0.14375f, 0.25f, 0.675f, 0.6625f}}}}},
    {9,
     "L03",
     {{0, 0, 0, 0, 0, 0},
      {-0.03f, -0.03f, -0.03f, -0.03f, -0.03f, -0.03f},
      {{0, 0, 1, 1, 3, {0.19375f, 0.15625f, 0.28125f, 0.30625f, 0.86875f, 0.98125f}},
       kIdentity,
       kIdentity,
       {0, 0, 1, 1, 1, {0.53125f, 0.60625f}}}}},
    {10,
     "L08",
     {{0, 0, -0.01f, 0, 0, 0},
      {0.07f, 0.05f, 0.04f, 0.04f, 0.04f, 0.06f},
      {{0, 0, 1, 1, 4, {0.09375f, 0.0875f, 0.175f, 0.325f, 0.34375f, 0.75f, 0.51875f, 0.9125f}},
       {0, 0, 1, 1, 1, {0.6f, 0.55625f}},
       {0, 0, 1, 1, 1, {0.6f, 0.60625f}},
       {0, 0.0375f, 1, 0.38125f, 2, {0.06875f, 0.125f, 0.44375f, 0.3375f}}}}},
    {11,
     "LB04",
     {{0.24f, -0.22f, -0.42f, -0.35f, -0.06f, 0.25f},
      {0.04f, 0.02f, -0.02f, -0.02f, -0.02f, 0.02f},
      {{0, 0, 1, 1, 2, {0.225f, 0.3125f, 0.8625f, 0.95f}},
       {0, 0, 1, 1, 1, {0.63125f, 0.55625f}},
       kIdentity,
       {0, 0, 1, 1, 1, {0.28125f, 0.5f}}}}},
    {12,
     "LT04",
     {{0.24f, -0.22f, -0.42f, -0.35f, -0.06f, 0.25f},
      {0.04f, 0.02f, -0.02f, -0.02f, -0.02f, 0.02f},
      {{0, 0, 1, 1, 2, {0.49375f, 0.65625f, 0.8375f, 0.94375f}},
       {0, 0, 1, 1, 1, {0.61875f, 0.5125f}},
       {0, 0, 1, 1, 2, {0.4125f, 0.45f, 0.74375f, 0.80625f}},
       {0, 0, 1, 0.5875f, 2, {0.1f, 0.18125f, 0.6875f, 0.5625f}}}}},
    {13,
     "T04",
     {{0, 0, 0, 0, 0, 0},
      {-0.03f, -0.03f, -0.03f, -0.03f, -0.04f, 0.04f},
      {{0, 0, 1, 1, 2, {0.1625f, 0.0875f, 0.8f, 0.9f}},
       {0, 0, 1, 1, 2, {0.3f, 0.25f, 0.8375f, 0.825f}},
       {0, 0, 1, 1, 2, {0.175f, 0.25f, 0.88125f, 0.81875f}},
       {0, 0.125f, 1, 0.7875f, 2, {0.05625f, 0.21875f, 0.76875f, 0.61875f}}}}},
    {15,
     "C01",
     {{0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {{0, 0, 1, 1, 2, {0.25625f, 0.225f, 0.74375f, 0.8375f}},
       {0, 0, 1, 1, 3, {0.39375f, 0.28125f, 0.5f, 0.4875f, 0.65625f, 0.7625f}},
       {0, 0, 1, 0.91875f, 3, {0.2875f, 0.1625f, 0.44375f, 0.4375f, 0.6125f, 0.73125f}},
       {0, 0.125f, 1, 1, 2, {0.3625f, 0.1f, 0.7125f, 0.7875f}}}}},
    {16,
     "L05",
     {{0, 0, 0, 0, 0, 0},
      {-0.04f, -0.04f, -0.04f, -0.04f, -0.04f, -0.04f},
      {{0, 0, 1, 1, 2, {0.225f, 0.125f, 0.6f, 0.775f}},
       kIdentity,
       {0, 0, 1, 1, 1, {0.525f, 0.55625f}},
       {0, 0.03125f, 1, 0.75f, 1, {0.3375f, 0.34375f}}}}},
    {17,
     "L07",
     {{0, 0, 0, 0, 0, 0},
      {-0.04f, -0.04f, -0.04f, -0.04f, -0.04f, -0.04f},
      {{0, 0, 1, 1, 2, {0.09375f, 0.0875f, 0.20625f, 0.3375f}},
       {0, 0, 1, 1, 1, {0.59375f, 0.525f}},
       {0, 0, 1, 1, 1, {0.6f, 0.60625f}},
       {0, 0.0375f, 1, 0.60625f, 2, {0.06875f, 0.125f, 0.45625f, 0.4125f}}}}},
    {18,
     "T01",
     {{0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {{0, 0, 1, 1, 2, {0.18125f, 0.16875f, 0.80625f, 0.81875f}},
       {0, 0, 1, 1, 1, {0.5375f, 0.5f}},
       {0, 0, 1, 1, 1, {0.5625f, 0.59375f}},
       {0, 0.0375f, 1, 0.85625f, 2, {0.06875f, 0.125f, 0.875f, 0.75f}}}}},
    {19,
     "Y02",
     {{0, 0, 0, 0, 0, 0},
      {0.03f, 0.02f, -0.04f, -0.04f, -0.04f, -0.04f},
      {{0, 0, 1, 1, 2, {0.125f, 0.06875f, 0.9375f, 0.96875f}},
       kIdentity,
       {0, 0, 1, 1, 1, {0.50625f, 0.5625f}},
       {0, 0, 1, 0.65f, 1, {0.25625f, 0.25625f}}}}},
    {20,
     "Y06",
     {{0.24f, -0.22f, -0.42f, -0.35f, 0.06f, 0.25f},
      {0.03f, 0.03f, 0, 0, 0, 0.03f},
      {kIdentity,
       {0, 0, 1, 1, 1, {0.65f, 0.54375f}},
       {0, 0, 1, 1, 1, {0.5f, 0.3875f}},
       {0, 0, 1, 0.45f, 2, {0.09375f, 0.125f, 0.4f, 0.35625f}}}}}};

}  // namespace

// Searches by the stored number instead of indexing the table, because the numbers have a gap: 13
// is followed by 15, so method 15 sits at index 13 and method 20 at index 18. Entries may thus be
// added or moved freely as long as each number stays unique; of two equal ones the first would
// win. The result points into the constant table, so the caller must not delete it.
const LacCurve* lacCurve(int method) {
    for (const LacCurve& preset : kPresets) {
        if (preset.method == method) {
            return &preset;
        }
    }
    // Null is an ordinary answer here, not a failure, and a caller has to test for it before
    // reading the look.
    return nullptr;
}

// The base is built before _stages, which takes a reference to this filter and the names of the
// two protections. Each parameter is then registered and at once reported as changed by hand, so
// that the stages start out with the defaults. Inside the constructor the virtual call resolves to
// this class's own parameterChanged(), which needs _stages to exist already; as a member it does
// by the time the body runs.
CrossProcessing2Filter::CrossProcessing2Filter(bool cacheTiles)
    : CombinedFilter(0, cacheTiles), _stages(*this, {"protect_shadows", "protect_hilights"}) {
    // The default of 2 selects the preset "B02". The upper limit of 20 is the highest number in
    // the table and is repeated in applyMethod(), so a preset with a higher number needs both
    // changed.
    const lumo::filtering::ParameterSpec method[] = {{"Method", 2.0f, 0.0f, 20.0f, true}};
    lumo::filtering::addParameters(*this, method);
    parameterChanged(parameterIndex(String("Method")));
    const lumo::filtering::ParameterSpec strength[] = {
        {"CrossProcessingStrength", 0.33f, 0.0f, 1.0f}};
    lumo::filtering::addParameters(*this, strength);
    // Brings the default of 0.33 to the curves as a strength of about 33 percent. Without this
    // call the stages would not be told of the default here.
    parameterChanged(parameterIndex(String("CrossProcessingStrength")));
}

CrossProcessing2Filter::~CrossProcessing2Filter() = default;

lumo::filtering::SharedFilter CrossProcessing2Filter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new CrossProcessing2Filter(cacheTiles));
}

// The base class handles every change first; the two names below then get their extra step.
// Parameters are told apart by name, so their index may shift without harm. Any other parameter,
// the protections included, ends here after the base call.
void CrossProcessing2Filter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    // Read before the name is tested, so each parameter reported here needs at least one value.
    const float v = parameterValues(pidx)[0];
    if (name == String("Method")) {
        applyMethod(v);
    } else if (name == String("CrossProcessingStrength")) {
        // The parameter runs from 0 to 1 and the stages take percent: 0.5 becomes 50.
        _stages.setStrength(v * 100.0f);
    }
}

// presetIndex() turns the float into a whole number within the list, which lacCurve() then looks
// up. Going from method 5 to 14 finds no preset and skips apply(), so the look of "B10" stays in
// force.
void CrossProcessing2Filter::applyMethod(float method) {
    // 0 and 14 are the list's group spacers.
    if (const LacCurve* preset = lacCurve(presetIndex(method, 20))) {
        _stages.apply(preset->look);
    }
}

}  // namespace brisa
}  // namespace lumo
