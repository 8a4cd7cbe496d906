// The style controls of the tone-mapping model: the depth, detail and drama choices write
// fixed rows of internal parameters and tell the filter the chosen style; the method strength
// mixes the detail and drama strengths.

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FastString.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"

namespace lumo::kelda {

using filtermodule::ParameterBase;
using filtermodule::ParameterDescription;

namespace {

using String = KeldaHDRModel::String;

// One row per entry of the "Depth" list, in the same order. The two tile values are stored one
// below the chunk dimension they select, so the 2 in the "Strong" row stands for a dimension of 3.
struct DepthRow {
    float ulfInfluence;
    int lscTiles;
    int sinterTiles;
};

constexpr DepthRow kDepthSettings[] = {{0.0f, 0, 0}, {0.33f, 1, 1}, {0.67f, 1, 1}, {1.0f, 2, 2}};

// Columns in the order of kDetailColumns.
constexpr float kDetailSettings[][10] = {
    {0, 0.7f, 0.9f, 1, 0.12f, 0.5f, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0.5f, 0.2f, 0.58f, 0.28f, 0.6f},
    {1, 0, 0, 0, 0, 0.35f, 0.18f, 0.65f, 1, 0.75f},
    {1, 0, 0, 0, 0, 0.5f, 0.15f, 0.7f, 1, 0.85f},
    {1, 0, 0, 0, 0, 0.4f, 0.23f, 0.9f, 0.52f, 0.06f},
};
// Position ties each name to a column of kDetailSettings: "crossScaleE" is column 5, counted from
// 0. applyDetailChoice loops over these names and indexes the row with the same number, so a name
// added here needs a column there, or the loop reads past the row.
constexpr const char* kDetailColumns[] = {
    "crossScaleSelector", "crossScaleA", "crossScaleB", "crossScaleC", "crossScaleD",
    "crossScaleE",        "crossScaleF", "crossScaleG", "crossScaleH", "crossScaleI"};

// When withSinter is false, applyDramaChoice skips the last three values, so their zeros do not
// reach the sinter parameters.
struct DramaRow {
    float blurRadius;
    float lscRadius;
    float weightReflum;
    bool withSinter;
    float sinterRadius;
    float sinterStrength;
    float lemmings;
};

// Row 6 has no choice in the list; a stored 6 still applies it.
constexpr DramaRow kDramaSettings[] = {
    {0.8f, 0.12f, 0.5f, false, 0, 0, 0},
    {0.5f, 0.5f, 0.25f, false, 0, 0, 0},
    {0.8f, 0.75f, 0.25f, false, 0, 0, 0},
    {0.5f, 0.5f, 0.25f, true, 0.25f, 0.5f, 0.7f},
    {0.5f, 0.5f, 0.25f, true, 0.9f, 1, 0.4f},
    {0.5f, 0.5f, 0.25f, true, 0.25f, 1, 0.4f},
    {0, 0, 0, false, 0, 0, 0},
};

// The callbacks use the chosen value as a row index, so the names must stay in the order of the
// rows in the matching settings table.
ParameterDescription choices(const char* label, std::initializer_list<const char*> names) {
    ParameterDescription d;
    d.label = i18n::translate(String(label));
    d.controlType = 2;
    for (const char* name : names) {
        d.entries.emplace_back(i18n::translate(String(name)), String(), String(), 0.0f);
    }
    return d;
}

}  // namespace

// The initial 2 is "Normal". Its row {0.67, 1, 1} agrees with the initial 1 of the LSC and sinter
// selectors in addTileChunkSelectors, so a change to one default needs the other checked.
ParameterBase* KeldaHDRModel::addDepthSelector() {
    return addIntParameter(String("depthRadioButtons"),
                           util::Function1<void, int>([this](int i) { applyDepthChoice(i); }), 2,
                           choices("Depth", {"Off", "Subtle", "Normal", "Strong"}));
}

ParameterBase* KeldaHDRModel::addMethodStrength() {
    ParameterDescription d;
    d.label = i18n::translate(String("Method Strength"));
    d.controlType = 1;
    // The parameter runs from 0 to 1 but its slider from 0 to 100. The initial 0.5 is in the
    // parameter's own range.
    d.minimum[0] = 0.0f;
    d.maximum[0] = 1.0f;
    d.sliderMinimum = 0.0f;
    d.sliderMaximum = 100.0f;
    return addFloatParameter(
        String("styleStrength"),
        util::Function1<void, float>([this](float s) { onStyleStrengthChanged(s); }), 0.5f, d);
}

ParameterBase* KeldaHDRModel::addDetailSelector() {
    return addIntParameter(
        String("detailRadioButtons"),
        util::Function1<void, int>([this](int i) { applyDetailChoice(i); }), 1,
        choices("Detail", {"Soft", "Realistic", "Accentuated", "Detailed", "Grungy"}));
}

ParameterBase* KeldaHDRModel::addDramaSelector() {
    return addIntParameter(
        String("dramaRadioButtons"),
        util::Function1<void, int>([this](int i) { applyDramaChoice(i); }), 1,
        choices("Drama", {"Flat", "Natural", "Deep", "Dingy", "Sharp", "Grainy"}));
}

// The labels run from "1" to "8" while the values run from 0 to 7, hence the names ending in
// MinusOne. applyTileChunkDim adds the one back before the filter gets the number.
void KeldaHDRModel::addTileChunkSelectors() {
    ParameterDescription d;
    for (int n = 1; n <= 8; ++n) {
        d.entries.emplace_back(text::itostr(n, 10), String(), String(), 0.0f);
    }
    d.serializable = false;
    struct Selector {
        const char* name;
        const char* filterParameter;
        int initial;
        const char* group;
    };
    for (const Selector& s :
         {Selector{"lscTileChunkDimMinusOne", "lscTileChunkDim", 1, "LSC & Blur"},
          Selector{"structureTileChunkDimMinusOne", "structureTileChunkDim", 0, "Structure"},
          Selector{"sinterTileChunkDimMinusOne", "sinterTileChunkDim", 1, "Sinter"}}) {
        // The callback takes its own copy of this string, because it runs after the loop has ended
        // and s is gone.
        const String filterParameter(s.filterParameter);
        addToGroup(addIntParameter(String(s.name),
                                   util::Function1<void, int>([this, filterParameter](int v) {
                                       applyTileChunkDim(filterParameter, v);
                                   }),
                                   s.initial, d),
                   String(s.group));
    }
}

// Writes the chunk sizes to the selector parameters and not to the filter parameters, so the
// selectors hold the values that the depth choice set. An index outside the table is reported and
// changes nothing.
void KeldaHDRModel::applyDepthChoice(int index) {
    if (index < 0 || index >= int(std::size(kDepthSettings))) {
        LUMO_FAIL("0");
        return;
    }
    const DepthRow& row = kDepthSettings[index];
    setValue<float>(String("ulfInfluence"), row.ulfInfluence);
    setValue<int>(String("lscTileChunkDimMinusOne"), row.lscTiles);
    setValue<int>(String("sinterTileChunkDimMinusOne"), row.sinterTiles);
}

void KeldaHDRModel::applyTileChunkDim(const String& filterParameter, int value) {
    setFilterParameter(filterParameter, float(value + 1));
}

void KeldaHDRModel::applyDetailChoice(int index) {
    if (index < 0 || index >= int(std::size(kDetailSettings))) {
        LUMO_FAIL("index < sizeof(detailSettings) / sizeof(detailSettings[0])");
        return;
    }
    // The whole row goes in before the strengths are mixed, because it includes crossScaleE, which
    // onStyleStrengthChanged then replaces. In the reverse order the fixed 0.35 of "Accentuated"
    // would overwrite the mixed value.
    for (size_t column = 0; column < std::size(kDetailColumns); ++column) {
        setValue<float>(String(kDetailColumns[column]), kDetailSettings[index][column]);
    }
    // A missing strength counts as 0. The new index is not passed on: the mix reads
    // "detailRadioButtons" itself, so that parameter must already hold the new choice here.
    const auto* strength = getValue<float>(String("styleStrength"));
    onStyleStrengthChanged(strength ? strength->get() : 0.0f);
    setFilterParameter(String("detailState"), float(index));
}

void KeldaHDRModel::applyDramaChoice(int index) {
    if (index < 0 || index >= int(std::size(kDramaSettings))) {
        LUMO_FAIL("index < sizeof(dramaSettings) / sizeof(dramaSettings[0])");
        return;
    }
    const DramaRow& row = kDramaSettings[index];
    setValue<float>(String("blurRadiusParam"), row.blurRadius);
    setValue<float>(String("lscRadiusParam"), row.lscRadius);
    setValue<float>(String("weightReflum"), row.weightReflum);
    // Rows 3 to 5 set the sinter parameters. The other rows leave them at whatever they held
    // before.
    if (row.withSinter) {
        setValue<float>(String("sinterRadiusParam"), row.sinterRadius);
        setValue<float>(String("sinterStrength"), row.sinterStrength);
        setValue<float>(String("lemmingsParam"), row.lemmings);
    }
    // The mix depends on the drama choice too, so both strengths are worked out again although the
    // method strength itself has not moved.
    const auto* strength = getValue<float>(String("styleStrength"));
    onStyleStrengthChanged(strength ? strength->get() : 0.0f);
    setFilterParameter(String("dramaState"), float(index));
}

// Runs when the strength moves and at the end of both the detail and the drama choice, so it reads
// the two choices afresh instead of relying on its caller.
void KeldaHDRModel::onStyleStrengthChanged(float strength) {
    const int detail = intValue(String("detailRadioButtons"));
    const int drama = intValue(String("dramaRadioButtons"));
    // A negative choice is raised to 0 before the cast; as a uint32_t, -1 would become 4294967295.
    const std::pair<float, float> values = KeldaHDRStyleMethods::styleStrengths(
        uint32_t(std::max(detail, 0)), uint32_t(std::max(drama, 0)), strength);
    setValue<float>(String("crossScaleE"), values.first);
    setValue<float>(String("surreal"), values.second);
    setFilterParameter(String("styleStrength"), strength);
}

}  // namespace lumo::kelda
