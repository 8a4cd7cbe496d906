// The finishing controls of the tone-mapping model: the vignette sliders and presets, the
// levels-and-curves presets with the five curves forwarded to the filter, and the nine preset
// documents of each list.

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/LacDataParameter.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"

namespace lumo::kelda {

using filtermodule::ParameterBase;
using filtermodule::ParameterDescription;

namespace {

using String = KeldaHDRModel::String;

// These counts size the name and preset tables and bound the index checks, and translatedNames
// accepts arrays of exactly nine. Change them together: a table with too few initialisers still
// compiles, and its last rows are then null or zero.
constexpr int NumOfVignettePresets = 9;
constexpr int NumOfLacPresets = 9;

// Position is the only link between a name and its settings: "Black Frame 1" is index 5 and so
// uses kVignettePresets[5], with strength -30, shape 4.25 and size 50. Reordering one table means
// reordering the other.
constexpr const char* kVignettePresetNames[NumOfVignettePresets] = {
    "Off",           "Lens 1",        "Lens 2",        "Lens 3",       "Lens 4",
    "Black Frame 1", "Black Frame 2", "White Frame 1", "White Frame 2"};
constexpr const char* kLacPresetNames[NumOfLacPresets] = {
    "Neutral",         "Film (EV -1)", "Film (EV +0)", "Film (EV +1)", "Dark Contrast",
    "Bright Contrast", "Vintage 1",    "Vintage 2",    "Vintage 3"};

// Translated once, when the program is loaded.
const std::vector<String>& translatedNames(const char* const (&names)[9]) {
    // One list per name array, keyed by the array's address. Each is filled on the first call for
    // that array and then kept, so a later change of language does not alter it. References into a
    // std::map stay valid when other keys are inserted, so the returned list can be held.
    static std::map<const void*, std::vector<String>> lists;
    std::vector<String>& list = lists[&names];
    if (list.empty()) {
        for (const char* name : names) {
            list.push_back(i18n::translate(String(name)));
        }
    }
    return list;
}

struct VignettePreset {
    float strength, shape, size, centreX, centreY;
};

constexpr VignettePreset kVignettePresets[NumOfVignettePresets] = {
    {0, 3.25f, 60, 0.5f, 0.5f},   {-3, 2.25f, 50, 0.5f, 0.5f},  {-8, 2.25f, 60, 0.5f, 0.5f},
    {-15, 2.25f, 70, 0.5f, 0.5f}, {-20, 2.25f, 80, 0.5f, 0.5f}, {-30, 4.25f, 50, 0.5f, 0.5f},
    {-30, 4.25f, 70, 0.5f, 0.5f}, {30, 4.25f, 50, 0.5f, 0.5f},  {30, 4.25f, 70, 0.5f, 0.5f},
};

// One curve of a preset document, as decimal texts; no node texts means no intermediate
// nodes.
struct Curve {
    // In `low`, `high` and each node pair, x comes first and y second. The texts go into the
    // document unchanged, so a value keeps exactly the digits written here.
    const char* low[2];
    const char* high[2];
    const char* gamma;
    // At most ten nodes: curveText writes ten pairs but stores the full size as the count. Nodes
    // are written in table order without sorting.
    std::vector<std::pair<const char*, const char*>> nodes;
};

// The straight line from (0, 0) to (1, 1), with gamma 0 and no nodes between.
const Curve kNeutral{{"0", "0"}, {"1", "1"}, "0", {}};

struct LacPreset {
    // Both names only fill attributes of the generated document. The list the user sees comes from
    // kLacPresetNames, so editing them here does not rename an entry there.
    const char* name;
    const char* uiname;
    // RGB, SmartBrightness, R, G, B.
    Curve curves[5];
};

// The index is not checked here; applyLacPreset rejects one out of range before it gets this far.
// The curves hold vectors, so unlike the vignette table this one is built at run time, on the
// first call.
const LacPreset& lacPreset(int index) {
    static const LacPreset presets[NumOfLacPresets] = {
        {"DefaultTonemapping",
         "Default Tonemapping",
         {kNeutral, kNeutral, kNeutral, kNeutral, kNeutral}},
        {"Film (EV -1)",
         "Film (EV -1)",
         {{{"0", "0.0166667"},
           {"1", "1"},
           "0.507936",
           {{"0.867854", "0.915254"}, {"0.588559", "0.621469"}}},
          kNeutral,
          kNeutral,
          kNeutral,
          kNeutral}},
        {"Film (EV +0)",
         "Film (EV +0)",
         {{{"0", "0.0166667"},
           {"1", "1"},
           "0",
           {{"0.694444", "0.79096"}, {"0.311111", "0.180791"}}},
          kNeutral,
          kNeutral,
          kNeutral,
          kNeutral}},
        {"Filme (EV +1)",
         "Film (EV +1)",
         {{{"0", "0"},
           {"0.811111", "1"},
           "0.222222",
           {{"0.6691", "0.877778"}, {"0.0898734", "0.0888889"}}},
          kNeutral,
          kNeutral,
          kNeutral,
          kNeutral}},
        {"Dark Contrast",
         "Dark Contrast",
         {{{"0", "0"},
           {"1", "1"},
           "0",
           {{"0.855556", "0.933333"},
            {"0.333333", "0.155556"},
            {"0.622222", "0.505556"},
            {"0.205556", "0.0666667"}}},
          kNeutral,
          kNeutral,
          kNeutral,
          kNeutral}},
        {"Bright Contrast",
         "Bright Contrast",
         {kNeutral,
          {{"0", "0"},
           {"1", "1"},
           "0",
           {{"0.872222", "0.972222"}, {"0.65", "0.816667"}, {"0.15", "0.0611111"}}},
          kNeutral,
          kNeutral,
          kNeutral}},
        {"Vintage 1",
         "Vintage 1",
         {{{"0", "0"}, {"1", "1"}, "0", {{"0.911111", "0.955556"}, {"0.122222", "0.0444444"}}},
          kNeutral,
          {{"0", "0.0555556"},
           {"1", "1"},
           "0",
           {{"0.855556", "0.927778"}, {"0.322222", "0.338889"}}},
          {{"0", "0"}, {"1", "1"}, "0", {{"0.638889", "0.694444"}, {"0.238889", "0.222222"}}},
          {{"0", "0.127778"},
           {"1", "0.855556"},
           "0",
           {{"0.727778", "0.805195"}, {"0.416667", "0.465753"}}}}},
        // The list's "Vintage 2" applies the document named "Vintage 3", and the other way
        // round; the curves follow the list.
        {"Vintage 3",
         "Vintage 3",
         {{{"0", "0"}, {"1", "1"}, "0", {{"0.911111", "0.955556"}, {"0.122222", "0.0444444"}}},
          kNeutral,
          {{"0", "0"}, {"1", "1"}, "0", {{"0.861111", "0.883333"}, {"0.127778", "0.0888889"}}},
          {{"0", "0"}, {"1", "1"}, "0", {{"0.588889", "0.544444"}}},
          {{"0", "0"}, {"1", "1"}, "0", {{"0.9", "0.827778"}, {"0.188889", "0.188889"}}}}},
        {"Vintage 2",
         "Vintage 2",
         {{{"0", "0"}, {"1", "1"}, "0.301587", {{"0.792118", "0.9"}, {"0.226622", "0.205556"}}},
          kNeutral,
          {{"0", "0.0444444"},
           {"1", "1"},
           "0",
           {{"0.638889", "0.563954"}, {"0.238889", "0.215116"}}},
          {{"0", "0"}, {"1", "1"}, "0", {{"0.844444", "0.894444"}, {"0.35", "0.316667"}}},
          {{"0", "0"}, {"1", "0.622222"}, "0", {{"0.8", "0.848214"}}}}},
    };
    return presets[index];
}

// `channel` is the number handed to LevelsAndCurvesPreprocess::channelName and is not the position
// in the table: "lacdataR" stands at position 2 but has channel 1. The preset curves are matched
// by position, so the order here must stay that of LacPreset::curves, or a preset would load its
// curves into the wrong parameters.
struct CurveParameter {
    const char* name;
    int channel;
};

// In the model's creation order.
constexpr CurveParameter kCurves[] = {{"lacdataRGB", 0},
                                      {"lacdataSmartBrightness", 4},
                                      {"lacdataR", 1},
                                      {"lacdataG", 2},
                                      {"lacdataB", 3}};

// The value is inserted as it is. The caller must escape markup in it and choose a `quote` that
// does not occur in it: vignette numbers use the double quote, while curve texts contain double
// quotes themselves and need the single one.
std::string parameterElement(const char* name, const char* uiName, const std::string& value,
                             char quote) {
    return std::string("<parameter name=\"") + name + "\" map2name=\"" + name + "\" uiName=\"" +
           uiName + "\" value=" + quote + value + quote + " visible=\"1\" valueType=\"float\"/>";
}

// Produces one configuration with a single filter element, which is the one applyPresetDocument
// reads at index 0.
std::string document(const char* name, const char* uiname, const std::string& parameters) {
    return std::string("<configuration name=\"") + name + "\" uiname=\"" + uiname +
           "\"> <filter name=\"ToneMappingFilter\"> " + parameters + "</filter> </configuration>";
}

std::string vignetteDocument(int index) {
    const VignettePreset& p = kVignettePresets[index];
    struct Entry {
        const char* name;
        const char* uiName;
        float value;
    };
    std::string parameters;
    for (const Entry& e :
         {Entry{"vigStrength", "Amount", p.strength}, Entry{"vigShape", "Vignette Shape", p.shape},
          Entry{"vigSize", "Size", p.size}, Entry{"vignetteCenterX", "Vignette X", p.centreX},
          Entry{"vignetteCenterY", "Vignette Y", p.centreY}}) {
        char text[32];
        // Six significant digits at most, so a float such as 60 becomes "60" without trailing
        // zeros, and the 32 bytes are ample for a result of this format.
        std::snprintf(text, sizeof text, "%g", double(e.value));
        parameters += parameterElement(e.name, e.uiName, text, '"') + " ";
    }
    return document("", "", parameters);
}

// The angle brackets are escaped because this small XML text travels inside an attribute of
// another one; reading the attribute turns them back. The double quotes stay bare, which is why
// lacDocument wraps the value in single quotes.
std::string key(const std::string& name, const std::string& value) {
    return "&lt;key name=\"" + name + "\" value=\"" + value + "\"/&gt;";
}

// The curve's text form, escaped for an attribute: all ten node pairs, zero past the count.
std::string curveText(const Curve& c) {
    std::string text = "&lt;Lac_serialization&gt;";
    text += key("lowNodeX", c.low[0]) + key("lowNodeY", c.low[1]);
    text += key("highNodeX", c.high[0]) + key("highNodeY", c.high[1]);
    text += key("gamma", c.gamma) + key("intNodeCount", std::to_string(c.nodes.size()));
    for (size_t i = 0; i < 10; ++i) {
        // For the RGB curve of "Film (EV -1)" the count is 2: intNodeX0 is 0.867854, intNodeY1 is
        // 0.621469, and pairs 2 to 9 are written as "0". The count above, not the zeros, tells
        // which pairs are real.
        const bool set = i < c.nodes.size();
        text += key("intNodeX" + std::to_string(i), set ? c.nodes[i].first : "0");
        text += key("intNodeY" + std::to_string(i), set ? c.nodes[i].second : "0");
    }
    return text + "&lt;/Lac_serialization&gt;";
}

std::string lacDocument(int index) {
    const LacPreset& p = lacPreset(index);
    std::string parameters;
    // kCurves and `curves` are walked with one index, so both need the same length and order.
    for (size_t i = 0; i < std::size(kCurves); ++i) {
        parameters +=
            parameterElement(kCurves[i].name, "Adjust curve", curveText(p.curves[i]), '\'') + " ";
    }
    return document(p.name, p.uiname, parameters);
}

ParameterDescription presetList(const char* label, const std::vector<String>& names) {
    ParameterDescription d;
    d.label = i18n::translate(String(label));
    d.controlType = 3;
    // An entry's position becomes the index the preset callback receives, so the names must arrive
    // in table order.
    for (const String& name : names) {
        d.entries.emplace_back(name, String(), String(), 0.0f);
    }
    return d;
}

}  // namespace

void KeldaHDRModel::addVignetteParameters() {
    // Both parameters share this callback. The first is the user's choice; the second, ending in
    // "_intern", remembers the preset applied last, so that applyVignettePreset can tell a new
    // choice from a repeated one.
    const auto apply = util::Function1<void, int>([this](int i) { applyVignettePreset(i); });
    addIntParameter(String("vignettePreset"), apply, 0,
                    presetList("Vignette", translatedNames(kVignettePresetNames)));
    addIntParameter(String("vignettePreset_intern"), apply, 0, ParameterDescription());
    const String group("Vignette");
    if (ParameterBase* p = addToGroup(
            addFilterParameter(String("vigStrength"), i18n::translate(String("Amount")), String()),
            group)) {
        p->uiinfo().displayScale = 1.0f;
    }
    if (ParameterBase* p =
            addToGroup(addFilterParameter(String("vigShape"),
                                          i18n::translate(String("Vignette Shape")), String()),
                       group)) {
        // The lower end is slightly above zero, so the slider cannot reach a shape of exactly 0.
        p->uiinfo().sliderMinimum = 2.0e-5f;
        p->uiinfo().sliderMaximum = 100.0f;
        p->uiinfo().leftLabel = i18n::translate(String("Circle"));
        p->uiinfo().rightLabel = i18n::translate(String("Rectangle"));
    }
    if (ParameterBase* p = addToGroup(
            addFilterParameter(String("vigSize"), i18n::translate(String("Size")), String()),
            group)) {
        p->uiinfo().displayScale = 1.0f;
    }
    // The centre is mirrored without a group, so neither the "Vignette" reset nor the
    // developer-panel list includes it. The presets do write it, as 0.5 and 0.5.
    addFilterParameter(String("vignetteCenterX"), String("Vignette X"), String());
    addFilterParameter(String("vignetteCenterY"), String("Vignette Y"), String());
}

void KeldaHDRModel::addLevelsAndCurvesParameters() {
    const auto apply = util::Function1<void, int>([this](int i) { applyLacPreset(i); });
    // The blank at the end of the label is part of the text looked up for translation; without it
    // a different key would be asked for.
    addIntParameter(String("lacPreset"), apply, 0,
                    presetList("Levels & Curves ", translatedNames(kLacPresetNames)));
    addIntParameter(String("lacPreset_intern"), apply, 0, ParameterDescription());
    ParameterDescription curve;
    curve.label = i18n::translate(String("Adjust Curve"));
    for (const CurveParameter& c : kCurves) {
        // Name and channel are copied into locals and captured by value, since the callback runs
        // long after the loop has ended.
        const String name(c.name);
        const int channel = c.channel;
        addParameter(new pluginfilter::LacDataParameter(name, curve));
        // The value can only be looked up once addParameter has registered the curve. The
        // connection is kept so that the destructor can end it, because the slot captures `this`.
        _connections.push_back(getValue(name)->changed().connect(
            util::Function0<void>([this, channel, name] { onLacDataChanged(channel, name); })));
    }
}

void KeldaHDRModel::applyVignettePreset(int index) {
    if (index < 0 || index >= NumOfVignettePresets) {
        LUMO_FAIL("index < NumOfVignettePresets");
        return;
    }
    const String last("vignettePreset_intern");
    // Nothing happens when the index is already the applied one. Both parameters start at 0, so
    // the default "Off" loads no document until another preset has been chosen, and choosing the
    // current preset again does not undo sliders moved since.
    if (intValue(last) == index) {
        return;
    }
    // The temporary string lives until the call returns, so the pointer is good for the whole of
    // applyPresetDocument but must not be kept.
    applyPresetDocument(vignetteDocument(index).c_str());
    // Recorded after the document is applied. This parameter has the same callback, and a call
    // made through it with the new value stored ends at the comparison above.
    setValue<int>(last, index);
}

void KeldaHDRModel::applyLacPreset(int index) {
    if (index < 0 || index >= NumOfLacPresets) {
        LUMO_FAIL("index < NumOfLacPresets");
        return;
    }
    const String last("lacPreset_intern");
    // Same rule as for the vignette: from "Neutral" (0) to "Dark Contrast" (4) the comparison
    // fails, document 4 is applied and 4 is remembered.
    if (intValue(last) == index) {
        return;
    }
    applyPresetDocument(lacDocument(index).c_str());
    setValue<int>(last, index);
}

void KeldaHDRModel::applyPresetDocument(const char* text) {
    plugin_common::FilterModuleXMLConfiguration config;
    // A text that does not parse and one without a filter end the same way, with a report and the
    // model unchanged. The test also guarantees that index 0 below exists.
    if (!config.deserialize(String(text, text::MrmCopy)) || config.filterCount() == 0) {
        LUMO_FAIL("config.filterCount() > 0");
        return;
    }
    // The application's serializer when there is one; the framework's own otherwise.
    const auto app = plugin_common::ApplicationController::getInstance();
    // Without an application object the pointer starts out empty, and the next step then creates a
    // serializer.
    plugin_common::BaseFilterModuleSerializer::Ptr serializer =
        app ? app->filterModuleSerializer : plugin_common::BaseFilterModuleSerializer::Ptr();
    if (!serializer) {
        serializer = plugin_common::BaseFilterModuleSerializer::create();
    }
    // Loading goes into the model rather than straight to the filter, so the parameters shown to
    // the user take on the preset's values.
    serializer->deserializeModel(*this, config, 0, false, true);
}

void KeldaHDRModel::onLacDataChanged(int channel, const String& curveName) {
    // The cast gives null both for a missing value and for one of another type, so either is
    // reported before the filter is locked.
    const auto* value = dynamic_cast<const pluginfilter::LacDataValue*>(getValue(curveName));
    if (!value) {
        LUMO_FAIL("value");
        return;
    }
    // The filter publishes its curve stage's parameters under "lac" and the channel's name.
    const String prefix =
        String("lac") + filtering::LevelsAndCurvesPreprocess::channelName(channel);
    // The write lock is a temporary that lasts for the whole statement, so one curve's parameters
    // are set under a single lock.
    filtering::setCurveParameters(*getFilter()->writeLock(), prefix, value->get());
}

}  // namespace lumo::kelda
