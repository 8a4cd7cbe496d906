/*
 * Wraps a new KeldaHDRFilter and fills the model with parameters that mirror the filter's by name,
 * filing most of them under a group as they are added. The constructor's order matters, because
 * its last step, the developer-panel selector, reads the finished group map. Later, the finishing
 * switch and a control point's inking or activation come in through callbacks and decide whether
 * the vignette and curves stages run. The group map also serves the resets, by single group or for
 * the whole finishing section. Methods here lock the filter themselves, except
 * updateFinishingForInking, which is handed a filter its caller has already locked.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/filtering/BaseTextureFilterModel.h"
#include "plugin/common/filtering/LacDataParameter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRFilter.h"

namespace lumo::kelda {

using filtermodule::ParameterBase;
using filtermodule::ParameterDescription;
using i18n::translate;

namespace {

using String = KeldaHDRModel::String;

String tr(const char* text) {
    return translate(String(text));
}

// A mirrored parameter shown from `low` to `high`.
void showRange(ParameterBase* p, float low, float high) {
    // A null parameter is passed over, so the result of addToGroup can be handed in unchecked.
    // Only the ends of the slider are set; the parameter's value is not touched.
    if (p) {
        p->uiinfo().sliderMinimum = low;
        p->uiinfo().sliderMaximum = high;
    }
}

// `name` is the filter parameter's own name and `group` the key it is filed under in `_groups`. A
// null `label` marks a row that addInternalParameters must not mirror itself.
struct Mirrored {
    const char* name;
    const char* label;
    const char* group;
};

// The main sliders after the style controls, each shown from -100 to 100.
constexpr Mirrored kTonality[] = {
    {"ec", "Exposure", "Tonality"},
    {"strengthModifierDark", "Shadows", "Tonality"},
    {"strengthModifierBright", "Highlights", "Tonality"},
    {"contrast", "Contrast", "Tonality"},
    {"blacks", "Blacks", "Tonality"},
    {"whites", "Whites", "Tonality"},
    {"structureStrength", "Structure", "Tonality"},
    {"saturation", "Saturation", "Color"},
    {"temperature", "Temperature", "Color"},
    {"tint", "Tint", "Color"},
};

// Internal controls, labelled as written and never stored. The tile-size selectors sit among
// them (null labels mark their places).
constexpr Mirrored kInternal[] = {
    {"ulfInfluence", "Depth impression", "Misc."},
    {"surreal", "Surreal", "Misc."},
    {"debug", "Debug", "Misc."},
    {"showPureHDR", "Show Pure HDR", "Misc."},
    {"whitePoint", "Old Whites", "Misc."},
    {"blackPoint", "Old Blacks", "Misc."},
    {"showClippedShadows", "Show Lost Shadows", "Misc."},
    {"showClippedHighlights", "Show Lost Highlights", "Misc."},
    {"bawLowerPercentile", "B/W lower Percentile", "Misc."},
    {"bawUpperPercentile", "B/W upper Percentile", "Misc."},
    {"blurRadiusParam", "Blur Radius", "LSC & Blur"},
    {"lscRadiusParam", "LSC Radius", "LSC & Blur"},
    {"lscHistToTransferFunctionMode", "LSC HTTF Mode", "LSC & Blur"},
    {"weightReflum", "LSC-Blur Weight", "LSC & Blur"},
    {"structureRadiusParam", "Structure Radius", "Structure"},
    {"structureHistToTransferFunctionMode", "Structure HTTF Mode", "Structure"},
    {"sinterRadiusParam", "Sinter Radius", "Sinter"},
    {"sinterStrength", "Sinter Excitement", "Sinter"},
    {"lemmingsParam", "Sinter Lemmings", "Sinter"},
    {"lscTileChunkDimMinusOne", nullptr, "LSC & Blur"},
    {"structureTileChunkDimMinusOne", nullptr, "Structure"},
    {"sinterTileChunkDimMinusOne", nullptr, "Sinter"},
    {"ulfGradientLengthThreshold", "ULF gradient length", "Depth (ULF)"},
    {"ulfCrossScaleStrength", "ULF CrossScale strength", "Depth (ULF)"},
    {"ulfCrossScaleIterations", "ULF CrossScale iterations", "Depth (ULF)"},
    {"crossScaleA", "CS a (lower slope)", "CrossScale"},
    {"crossScaleB", "CS b (lower barrier)", "CrossScale"},
    {"crossScaleC", "CS c (upper slope)", "CrossScale"},
    {"crossScaleD", "CS d (upper barrier)", "CrossScale"},
    {"crossScaleSelector", "CS selector (left upper, right lower)", "CrossScale"},
    {"crossScaleE", "CS e (strength)", "CrossScale"},
    {"crossScaleF", "CS f (cutoff)", "CrossScale"},
    {"crossScaleG", "CS g (sensitivity)", "CrossScale"},
    {"crossScaleH", "CS h (details)", "CrossScale"},
    {"crossScaleI", "CS i (halos)", "CrossScale"},
    {"crossScaleStrength", "Cross Scale strength", "CrossScale"},
    {"globalInking", "Inking mode", "Misc."},
    {"disableAllControlPoints", "Selective Adjustments", "Misc."},
    {"cpGlobalStrength", "Global Strength", "CP Debug"},
    {"cpDistanceStrength", "Distance Strength", "CP Debug"},
    {"cpLumStrength", "Luminance Strength", "CP Debug"},
    {"cpChromaStrength", "Chroma Strength", "CP Debug"},
};

// Relabels the first entries of a mirrored integer parameter's list.
void relabel(ParameterBase* p, std::initializer_list<const char*> labels) {
    if (!p) {
        return;
    }
    auto& entries = p->uiinfo().entries;
    size_t i = 0;
    for (const char* label : labels) {
        // Too many labels are reported and end the loop, with the earlier entries already renamed.
        // Too few are fine: the entries past the last label keep their text.
        if (i >= entries.size()) {
            LUMO_FAIL("i < entries.size()");
            return;
        }
        entries[i++].label = String(label);
    }
}

// One row per control-point slider, applied by setupControlPointDescriptions. `signedText` picks
// the text centred on 0.5 instead of the plain percentage. A false `steps`, `flag` or `noOrder`
// leaves the corresponding part of the filter's own description as it was.
struct PointSlider {
    const char* name;
    const char* title;
    const char* shortLabel;  // null: the title's first character
    bool signedText;
    bool steps;
    bool flag;
    bool noOrder;
};

constexpr PointSlider kPointSliders[] = {
    {"diameter", "Diameter", nullptr, false, false, false, false},
    {"ec", "Exposure", "Ex", true, true, false, false},
    {"contrast", "Contrast", "Co", true, true, false, false},
    {"saturation", "Saturation", "Sa", true, true, false, false},
    {"structure", "Structure", "St", true, true, false, false},
    {"temperature", "Temperature", "Te", true, true, true, false},
    {"tint", "Tint", "Ti", true, true, true, false},
    {"blacks", "Blacks", "Bk", true, true, true, false},
    {"whites", "Whites", "Wh", true, true, true, false},
    {"styleStrength", "Method Strength", "MS", true, true, true, false},
    {"detailStrength", "Detail Strength", "De", true, true, true, true},
    {"dramaStrength", "Drama Strength", "Dr", true, true, true, true},
};

// The groups the developer-panel selector leaves out: the side panel shows them itself.
constexpr const char* kShownGroups[] = {"Tone Compression", "Tonality",        "Color",
                                        "Vignette",         "Levels & Curves", "Graduated ND"};

// The curves are added without a group, so resetGroup cannot reach them through `_groups` and
// needs their names here. They must match the names addLevelsAndCurvesParameters uses.
constexpr const char* kCurves[] = {"lacdataRGB", "lacdataSmartBrightness", "lacdataR", "lacdataG",
                                   "lacdataB"};

// The first character of a UTF-8 text, with its continuation bytes.
String firstCharacter(const String& text) {
    // An empty text gives n = 0 and so an empty result. Otherwise the first byte is always taken,
    // and bytes of the form 10xxxxxx after it are added: for "Ü" (C3 9C) the second byte masks to
    // 80, so n becomes 2 and the character is not cut in half.
    size_t n = text.length() > 0 ? 1 : 0;
    while (n < text.length() && (static_cast<unsigned char>(text.data()[n]) & 0xC0) == 0x80) {
        ++n;
    }
    return String(std::string(text.data(), n));
}

void checkUnitRange(float value) {
    // Written as a negated test so that NaN, which fails both comparisons, is reported too.
    if (!(value >= 0.0f && value <= 1.0f)) {
        LUMO_FAIL("value >= 0.0 && value <= 1.0");
    }
}

}  // namespace

KeldaHDRModel::KeldaHDRModel(const filtering::ImagePtr& input)
    : FilterModel(filtering::Filter::makeSharedFilter(new KeldaHDRFilter(input)), true) {
    // The tone parameters come first because addInternalParameters and the later steps append to
    // the same `_groups` lists, and a group's order is the order of these calls.
    addToneParameters();
    addInternalParameters();
    setupControlPointDescriptions();
    addVignetteParameters();
    addLevelsAndCurvesParameters();
    addGraduatedNDParameters();
    _connections.push_back(parameterChanged.connect(
        [this](const Ptr&, const String& name) { onControlPointParameterChanged(name); }));
    // The description is built by a lambda called on the spot. updateFinishingForInking looks this
    // parameter up by the same name, so the two strings must stay equal.
    addBoolParameter(String("finishingFilterState"),
                     util::Function1<void, bool>([this](bool on) { onFinishingStateChanged(on); }),
                     true, [] {
                         ParameterDescription d;
                         d.label = tr("Finishing");
                         return d;
                     }());
    // Has to stay last: it copies the group names once, and a group first created after it would
    // not be listed.
    addDeveloperPanelSelector();
}

KeldaHDRModel::~KeldaHDRModel() {
    // The slots hold a raw `this`. Disconnecting in the destructor's body ends them while
    // `_groups` and the other members still exist.
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
}

ParameterBase* KeldaHDRModel::addToGroup(ParameterBase* parameter, const String& groupName) {
    if (!parameter) {
        return nullptr;
    }
    // Set for each parameter that goes through here, so a caller that wants it off must clear it
    // after this call, as addToneParameters does for two sliders.
    parameter->uiinfo().sliderKindFromName = true;
    _groups[groupName].push_back(parameter);
    return parameter;
}

void KeldaHDRModel::addToneParameters() {
    const String compression("Tone Compression");
    showRange(addToGroup(addFilterParameter(String("strength"), tr("Tone Compression"), String()),
                         compression),
              -100, 100);
    addToGroup(addDepthSelector(), compression);
    addToGroup(addMethodStrength(), compression);
    addToGroup(addDetailSelector(), compression);
    addToGroup(addDramaSelector(), compression);
    for (const Mirrored& m : kTonality) {
        ParameterBase* p =
            addToGroup(addFilterParameter(String(m.name), tr(m.label), String()), String(m.group));
        showRange(p, -100, 100);
    }
    // Must follow the loop above, since addToGroup has just switched the setting on for both.
    for (const char* plain : {"contrast", "saturation"}) {
        if (ParameterBase* p = findParameter(String(plain))) {
            p->uiinfo().sliderKindFromName = false;
        }
    }
}

void KeldaHDRModel::addInternalParameters() {
    for (const Mirrored& m : kInternal) {
        // The first null-labelled row triggers the creation of all three selectors; the other two
        // rows are only skipped. Moving or renaming the "lscTileChunkDimMinusOne" row therefore
        // moves or loses all three.
        if (!m.label) {
            // The three tile-size selectors, made together at the first one's place.
            if (String(m.name) == String("lscTileChunkDimMinusOne")) {
                addTileChunkSelectors();
            }
            continue;
        }
        ParameterBase* p = addToGroup(addFilterParameter(String(m.name), String(m.label), String()),
                                      String(m.group));
        if (!p) {
            continue;
        }
        p->uiinfo().serializable = false;
        // This parameter is filed a second time, under "Debug", so it gets a developer panel of
        // its own there and is reset with either group.
        if (String(m.name) == String("debug")) {
            _groups[String("Debug")].push_back(p);
            p->uiinfo().tooltip = String(
                " 0-10: Brightness changes\n11-20: LSC\n21-30: Blur\n31-40: Long-wave "
                "gradients (ULF)\n41-45: Structure\n46-49: Sinter\n50-100: HDR image");
        }
    }
    relabel(findParameter(String("showPureHDR")), {"Off", "Honey-drenched", "32-bit Preview"});
    relabel(findParameter(String("globalInking")), {"User controlled", "Off", "On"});
    relabel(findParameter(String("disableAllControlPoints")), {"Off", "On"});
    // The loop gave this one its label untranslated, like its neighbours; here the translated text
    // replaces it.
    if (ParameterBase* p = findParameter(String("disableAllControlPoints"))) {
        p->uiinfo().label = tr("Selective Adjustments");
    }
}

void KeldaHDRModel::setupControlPointDescriptions() {
    for (const PointSlider& row : kPointSliders) {
        guiext::ControlPointParameterDescription description;
        // A slider the filter does not describe is skipped, and the remaining rows are still
        // applied.
        if (!findParameterDescription(String(row.name), description)) {
            continue;
        }
        // Starts from a copy of the existing description, so whatever the row does not set
        // survives the call to setParameterDescription.
        guiext::ControlPointParameterUi ui = description.ui;
        const String title = tr(row.title);
        ui.label = title;
        ui.abbreviation = row.shortLabel ? tr(row.shortLabel) : firstCharacter(title);
        ui.formatter = row.signedText ? util::Function1<String, float>(&signedPercentText)
                                      : util::Function1<String, float>(&percentText);
        if (row.steps) {
            // Steps are in the stored 0 to 1 range, while the signed text doubles the distance
            // from 0.5: a small step of 0.005 shows as 1%, a large one of 0.05 as 10%.
            ui.smallStep = 0.005f;
            ui.largeStep = 0.05f;
        }
        if (row.flag) {
            ui.flag = true;
        }
        if (row.noOrder) {
            ui.order = -1;
        }
        setParameterDescription(String(row.name), ui);
    }
}

void KeldaHDRModel::addGraduatedNDParameters() {
    const String group("Graduated ND");
    // The leading blank separates the number from the unit; it stays outside the translated text.
    const String stops = String(" ") + tr("Stops");
    for (const char* name : {"gndAlpha0", "gndAlpha1"}) {
        ParameterBase* p = addToGroup(
            addFilterParameter(
                String(name), tr(name == String("gndAlpha0") ? "Upper Tonality" : "Lower Tonality"),
                String()),
            group);
        showRange(p, -3, 3);
        if (p) {
            p->uiinfo().decimals = 2;
            p->uiinfo().unit = stops;
        }
    }
    showRange(addToGroup(addFilterParameter(String("gndBlend"), tr("Blend"), String()), group), 0,
              100);
    showRange(
        addToGroup(addFilterParameter(String("gndVerticalShift"), tr("Vertical Shift"), String()),
                   group),
        -100, 100);
    ParameterBase* rotation =
        addToGroup(addFilterParameter(String("gndRotation"), tr("Rotation"), String()), group);
    showRange(rotation, -90, 90);
    if (rotation) {
        // The degree sign, written as its two UTF-8 bytes so that the result does not depend on
        // the source file's encoding.
        rotation->uiinfo().unit = String("\xc2\xb0");
    }
}

void KeldaHDRModel::addDeveloperPanelSelector() {
    ParameterDescription d;
    d.label = String("Additional Controls");
    d.serializable = false;
    // Entries follow the map's key order, not the order in which groups were created. The selected
    // index counts the listed groups only, so it cannot be used as a position in `_groups`.
    for (const auto& group : _groups) {
        bool shown = false;
        for (const char* name : kShownGroups) {
            shown = shown || group.first == String(name);
        }
        if (!shown) {
            d.entries.emplace_back(group.first, String(), String(), 0.0f);
        }
    }
    // The callback does nothing: the choice lives in the model's value alone and does not reach
    // the filter.
    addIntParameter(String("stackedLayoutComboBox"), util::Function1<void, int>([](int) {}), 0, d);
}

void KeldaHDRModel::onFinishingStateChanged(bool on) {
    // Asked before the write lock is taken, because isInkingActive takes a read lock on the same
    // filter. Switching off needs no such check and skips the scan.
    if (on && isInkingActive()) {
        return;
    }
    const auto locked = getFilter()->writeLock();
    auto& filter = static_cast<KeldaHDRFilter&>(*locked);
    filter.setVignetteActive(on);
    filter.setLevelsAndCurvesActive(on);
    filter.setGndActive(on);
}

void KeldaHDRModel::onControlPointParameterChanged(const String& name) {
    // Only these two names can change what isInkingActive answers, so other edits avoid a scan of
    // all control points.
    if (name != String("inking") && name != String("activated")) {
        return;
    }
    // The scan and its read lock are finished before the write lock below is requested; the result
    // is then passed on as a plain value.
    const bool inking = isInkingActive();
    const auto locked = getFilter()->writeLock();
    updateFinishingForInking(inking, *locked);
}

bool KeldaHDRModel::isInkingActive() const {
    const auto locked = getFilter()->readLock();
    const filtering::Filter& filter = *locked;
    for (auto it = filter.handlesBegin(); it != filter.handlesEnd(); ++it) {
        // Index 0 is the first component of the parameter's value. Both conditions must hold on
        // the same control point: one with inking alone and another merely activated do not count.
        if (filter.handleParameterValues(*it, String("inking"))[0] == 1.0f &&
            filter.handleParameterValues(*it, String("activated"))[0] == 1.0f) {
            return true;
        }
    }
    return false;
}

// The caller passes a filter it already holds for writing, and no lock is taken here. The cast
// relies on the constructor, which puts a KeldaHDRFilter into the model.
void KeldaHDRModel::updateFinishingForInking(bool inkingActive, filtering::Filter& filter) {
    auto& hdr = static_cast<KeldaHDRFilter&>(filter);
    if (inkingActive) {
        hdr.setLevelsAndCurvesActive(false);
        hdr.setVignetteActive(false);
        return;
    }
    const String state("finishingFilterState");
    // The stages come back only if the switch exists, has a value and is on. In the other cases
    // they are left as they are, so the end of inking does not override a user who switched
    // finishing off.
    if (hasParam(state) && getValue<bool>(state) && getValue<bool>(state)->get()) {
        hdr.setLevelsAndCurvesActive(true);
        hdr.setVignetteActive(true);
    }
}

void KeldaHDRModel::resetGroup(const String& groupName) {
    const auto reset = [](ParameterBase* p) {
        if (p) {
            p->resetToDefault();
        }
    };
    const auto resetAll = [&](const String& name) {
        const auto it = _groups.find(name);
        if (it != _groups.end()) {
            for (ParameterBase* p : it->second) {
                reset(p);
            }
        }
    };
    // A real group wins over the pseudo-group, and a name that is neither does nothing.
    if (_groups.count(groupName)) {
        resetAll(groupName);
    } else if (groupName == String("Finishing")) {
        // The preset goes back before its sliders, so that anything applying it writes is followed
        // by the sliders' own defaults. The slider resets are needed as well: with preset 0
        // already applied, applyVignettePreset returns early and would leave moved sliders where
        // they are. The levels-and-curves preset and its curves follow the same order.
        reset(findParameter(String("vignettePreset")));
        resetAll(String("Vignette"));
        reset(findParameter(String("lacPreset")));
        for (const char* curve : kCurves) {
            reset(findParameter(String(curve)));
        }
        resetAll(String("Graduated ND"));
    }
}

void KeldaHDRModel::setVignetteCenter(const math::GenVec<double, 2>& point) {
    setValue<float>(String("vignetteCenterX"), static_cast<float>(point.x));
    setValue<float>(String("vignetteCenterY"), static_cast<float>(point.y));
}

void KeldaHDRModel::setFilterParameter(const String& name, float value) {
    // The lock is a temporary and is held until the end of this statement.
    getFilter()->writeLock()->setParameter(name, value);
}

int KeldaHDRModel::intValue(const String& name) {
    const auto* value = getValue<int>(name);
    // A null value reads as 0, which for the presets' remembered index is also the first entry of
    // the list.
    return value ? value->get() : 0;
}

KeldaHDRModel::String KeldaHDRModel::percentText(float value) {
    checkUnitRange(value);
    return pluginfilter::BaseTextureFilterModel::percentText(double(value));
}

KeldaHDRModel::String KeldaHDRModel::signedPercentText(float value) {
    checkUnitRange(value);
    // Maps 0 to 1 onto -1 to 1 before formatting: 0.25 gives (0.25 - 0.5) * 2 = -0.5, shown as
    // "-50%", and 0.5 gives 0.
    return pluginfilter::BaseTextureFilterModel::percentText((double(value) - 0.5) * 2.0);
}

}  // namespace lumo::kelda
