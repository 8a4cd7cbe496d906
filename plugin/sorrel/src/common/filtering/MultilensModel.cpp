/*
 * Presents the multi-lens filter as a set of parameters: layout, border, three controls for the
 * variation between lenses, and scale, rotation and position for every pairing of sub-image and
 * layout. Most of them write straight to the filter, but "vignette", "jitter" and "random_seed" go
 * through applyLensVariation, which turns them into separate tone settings per sub-image. The
 * variation is pseudo-random yet repeatable, because it depends on nothing but those three values.
 */
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"

#include <algorithm>
#include <cstdlib>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/text/convert.h"
#include "filters/Multilens.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;
using lumo::i18n::translate;

namespace {

// Only generic parameter views show these; the module has a control of its own.
const char* const kLayoutCaptions[MultilensModel::kLayouts] = {
    "[developer] 3x1", "[developer] 1x3", "[developer] 4x1", "[developer] 1x4", "[developer] 2x2"};

// Default slider positions (x, y) of each sub-image, by layout.
const float kPositions[MultilensModel::kLayouts][MultilensModel::kSubImages][2] = {
    {{100, 50}, {50, 50}, {0, 50}, {0, 0}},
    {{50, 100}, {50, 50}, {50, 0}, {0, 0}},
    {{100, 50}, {66.6667f, 50}, {33.3333f, 50}, {0, 50}},
    {{50, 100}, {50, 66.6667f}, {50, 33.3333f}, {50, 0}},
    {{50, 50}, {50, 50}, {50, 50}, {50, 50}}};

constexpr int kSeedCount = 5;

// One step of a linear congruential generator. The unsigned arithmetic wraps modulo 2^32, so
// overflow is well defined and the sequence is the same on every platform.
uint32_t next(uint32_t s) {
    return s * 1103515245U + 12345U;
}

// Maps the low 16 bits of `s` linearly onto -offset to range - offset, both ends included. With
// 200 and 100, 0 gives -100 and 65535 gives 100.
float spread(uint32_t s, float range, float offset) {
    return float(s % 65536U) / 65535.0f * range - offset;
}

// Translates the text first and fills in the number afterwards, so one translation serves all
// sub-images. The translated string is held in a local because the stream is given its character
// pointer.
String numbered(const char* text, int number) {
    const String translated = translate(String(text));
    return lumo::text::FormatStream(translated.c_str())
        .add(lumo::text::itostr(number, 10))
        .string();
}

}  // namespace

// Forms the name of a setting that exists per sub-image and layout: "posX", 2 and 4 give
// "posX2_4".
String multilensKey(const char* base, int subImage, int layout) {
    return String(base) + lumo::text::itostr(subImage, 10) + "_" + lumo::text::itostr(layout, 10);
}

// Draws four numbers per sub-image from one running sequence, in the order brightness, contrast,
// saturation, vignette. Changing that order or adding a draw would alter the look of every stored
// seed. For seed 0 the first state is 12345, so the first brightness is 12345 / 65535 * 200 - 100
// = -62.3 times `strength`.
void lensVariations(uint32_t seed, float strength, float vignette,
                    LensVariation (&out)[MultilensModel::kSubImages]) {
    uint32_t s = seed;
    for (LensVariation& lens : out) {
        s = next(s);
        lens.brightness = spread(s, 200.0f, 100.0f) * strength;
        s = next(s & 0x7FFFFFFFU);
        lens.contrast = spread(s, 200.0f, 100.0f) * strength;
        s = next(s & 0x7FFFFFFFU);
        lens.saturation = spread(s, 200.0f, 100.0f) * strength;
        s = next(s & 0x7FFFFFFFU);
        // The vignette varies around the chosen amount by at most a fifth: 35 at strength 0.5
        // lands between 31.5 and 38.5. A base of 100 could reach 120, hence the upper limit, while
        // a base of 0 stays 0 for all lenses.
        const float v = (spread(s, 0.4f, 0.2f) * strength + 1.0f) * vignette;
        lens.vignette = v < 0.0f ? 0.0f : std::min(v, 100.0f);
        s &= 0x7FFFFFFFU;
    }
}

MultilensModel::MultilensModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::Multilens(true)),
                  true) {
    const lumo::filtering::SharedFilter filter = getFilter();

    lumo::filtermodule::ParameterDescription layout;
    int32_t typeIndex = -1;
    {
        const auto locked = filter->readLock();
        typeIndex = locked->parameterIndex(String("type"));
        const auto* p = locked->parameterInfo(typeIndex);
        layout.name = p->name;
        layout.components = p->components;
        for (int c = 0; c < 4; ++c) {
            layout.values[c] = p->values[c];
            layout.minimum[c] = p->minValue[c];
            layout.maximum[c] = p->maxValue[c];
            layout.defaultValue[c] = p->defaultValue[c];
        }
    }
    layout.label = translate(String("Layout"));
    // The position of a caption is the value written to "type", so kLayoutCaptions, kPositions and
    // the layout numbers in the parameter names must share one order.
    for (const char* caption : kLayoutCaptions) {
        layout.entries.push_back(lumo::filtermodule::ParameterDescription::Entry(
            String(caption), String(), String(), 0.0f));
    }
    addIntParameter(String("type"), lumo::util::Function1<void, int>([filter, typeIndex](int v) {
                        const float value = float(v);
                        filter->writeLock()->setParameter(typeIndex, 1, &value);
                    }),
                    0, layout);

    // Entry 0 white is the filter's 2, 1 black its 1, 2 none its 0.
    auto* border = new lumo::filtermodule::ComboBoxControlInfo();
    border->label = translate(String("Border Color"));
    border->applyOnHighlight = true;
    for (const char* entry : {"white", "black", "none"}) {
        border->items.push_back({String(entry), String(), String()});
    }
    auto* borderType = new lumo::filtermodule::Parameter<int>(String("borderType"), border, 0);
    // The slot hangs on the parameter's own value, so the raw pointer it captures is used only
    // while that parameter exists.
    borderType->value()->changed().connect(lumo::util::Function0<void>([borderType, filter] {
        filter->writeLock()->setParameter(String("borderType"),
                                          float(std::abs(borderType->value()->get() - 2)));
    }));
    borderType->uiinfo().defaultValueAsString = String("0");
    addParameter(borderType);
    // The slot above runs only on a change, so the filter is given the value for the initial entry
    // 0 directly: |0 - 2| = 2, white.
    filter->writeLock()->setParameter(String("borderType"), 2.0f);

    const SliderRow width[] = {
        {"borderWidth", "Border Width", "Narrow", "Wide", nullptr, 0, 100, 50}};
    addSliders(*this, width, 1);

    // Shared by the three variation controls: a change to any of them recomputes the settings of
    // all lenses.
    const lumo::util::Function0<void> vary([this] { applyLensVariation(); });
    const std::pair<const char*, const char*> spreads[] = {{"vignette", "Vignette"},
                                                           {"jitter", "Variation Strength"}};
    const float spreadDefaults[] = {35.0f, 50.0f};
    for (int k = 0; k < 2; ++k) {
        lumo::filtermodule::SliderControlInfo* info =
            makeSliderInfo(translate(String(spreads[k].second)), String("BsSlider"), 0.0f, 100.0f,
                           spreadDefaults[k]);
        // Makes the value range equal to the slider range, so the stored value is the plain 0 to
        // 100 that applyLensVariation reads.
        info->valueMinimum = 0.0f;
        info->valueMaximum = 100.0f;
        auto* p = new lumo::filtermodule::Parameter<float>(String(spreads[k].first), info,
                                                           spreadDefaults[k]);
        p->value()->changed().connect(vary);
        p->uiinfo().defaultValueAsString =
            lumo::text::dtostr(spreadDefaults[k], lumo::text::LsCLocale);
        addParameter(p);
    }
    auto* seedInfo = new DiscreteSliderControlInfo();
    seedInfo->label = translate(String("Variation Type"));
    seedInfo->caption = seedInfo->label;
    seedInfo->minimumPosition = 1;
    seedInfo->maximumPosition = kSeedCount;
    // Positions shown as 1 to 5 are stored as 0 to 4, so the default position 1 is seed 0,
    // matching the "0" given as default string below.
    seedInfo->valueOffset = -1;
    seedInfo->defaultPosition = 1;
    auto* seed = new lumo::filtermodule::Parameter<int>(String("random_seed"), seedInfo,
                                                        seedInfo->defaultValue());
    seed->value()->changed().connect(vary);
    seed->uiinfo().defaultValueAsString = String("0");
    addParameter(seed);

    for (int i = 0; i < kSubImages; ++i) {
        for (int j = 0; j < kLayouts; ++j) {
            // Layout 4 is the 2x2 grid, whose sub-images start at half scale; the layouts in a
            // single row or column start at 100.
            const float start = j == 4 ? 50.0f : 100.0f;
            const String scale = multilensKey("scaleFactor", i, j);
            lumo::filtermodule::SliderControlInfo* info = makeSliderInfo(
                numbered("Scale Subimage %*", i + 1), String(), start, 400.0f, start);
            if (lumo::filtermodule::ParameterBase* p = addSliderParameter(*this, scale, info)) {
                // The slider starts at the sub-image's natural scale, above the filter's minimum.
                auto* slider = const_cast<lumo::filtermodule::SliderControlInfo*>(
                    static_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo()));
                slider->valueMinimum = start / 100.0f;
                // Read only after valueMinimum has been raised, since the default value is to
                // reflect the new range. It is then stored both as the default string and as the
                // current value.
                const float value = slider->defaultValue().first;
                p->uiinfo().defaultValueAsString = lumo::text::dtostr(value, lumo::text::LsCLocale);
                setValue<float>(scale, value);
            }
            const String angle = multilensKey("angle", i, j);
            const String x = multilensKey("posX", i, j);
            const String y = multilensKey("posY", i, j);
            const String angleLabel = numbered("Rotation Subimage %*", i + 1);
            // The rows hold bare character pointers, so the strings built above must stay alive
            // until addSliders returns. In kPositions the layout comes first and the sub-image
            // second, the reverse of the order in the names.
            const SliderRow geometry[] = {
                {angle.c_str(), angleLabel.c_str(), angleLabel.c_str(), "", kDegreeUnit, 0, 360, 0},
                {x.c_str(), x.c_str(), x.c_str(), "", nullptr, 0, 100, kPositions[j][i][0]},
                {y.c_str(), y.c_str(), y.c_str(), "", nullptr, 0, 100, kPositions[j][i][1]},
            };
            addSliders(*this, geometry, 3);
        }
    }
    // No change has been signalled yet, so the filter gets its first set of lens settings here,
    // once all parameters exist.
    applyLensVariation();
}

void MultilensModel::applyLensVariation() {
    // Yields 0 for a parameter that is not there, and otherwise its value limited to the given
    // range without a message.
    const auto read = [this](const char* name, float low, float high) {
        const auto* value = hasParam(String(name)) ? getValue<float>(String(name)) : nullptr;
        return value ? std::min(std::max(value->get(), low), high) : 0.0f;
    };
    const float vignette = read("vignette", 0.0f, 100.0f);
    const float strength = read("jitter", 0.0f, 100.0f) * 0.01f;
    int seed = 0;
    if (hasParam(String("random_seed"))) {
        const int stored = getValue<int>(String("random_seed"))->get();
        // An out-of-range seed is pulled to the nearest valid one and logged: 7 becomes 4, -1
        // becomes 0.
        seed = std::min(std::max(stored, 0), kSeedCount - 1);
        if (seed != stored) {
            LUMO_LOGF(WARNING, "Multilens: variation type %* is not one of 0 to 4, taking %*") %
                stored % seed;
        }
    }
    LensVariation lenses[kSubImages];
    lensVariations(uint32_t(seed), strength, vignette, lenses);
    // One write lock spans the settings of all sub-images, so no reader can see some lenses with
    // new values and others with old ones.
    const auto locked = getFilter()->writeLock();
    for (int n = 0; n < kSubImages; ++n) {
        const String number = lumo::text::itostr(n, 10);
        locked->setParameter(String("brightness") + number, lenses[n].brightness);
        locked->setParameter(String("contrast") + number, lenses[n].contrast);
        locked->setParameter(String("saturation") + number, lenses[n].saturation);
        locked->setParameter(String("vignette") + number, lenses[n].vignette);
    }
}

}  // namespace sorrel
}  // namespace lumo
