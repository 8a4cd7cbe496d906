#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "imaging/ImagingException.h"
#include "plugin/brisa/src/common4allHosts/filterModule/DuplexModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/InfraredFilmModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/InkModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filterModule/OldPhotoModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/PaperTonerModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/PolaroidTransferModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/SolarizationModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Ink.h"

namespace lumo {
namespace pluginfilter {
namespace analogmodels {
namespace {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

struct Shown {
    const char* name;
    const char* label;
    float initial;
};

// A choice list as the combo box numbers it: the value of each entry (a spacer row before every
// group), its label, the group it starts and its key.
struct Row {
    int value;
    const char* label;
    const char* caption;
    const char* key;
};

struct ModelCase {
    const char* effect;
    std::function<std::unique_ptr<FilterModel>()> make;
    std::vector<Shown> parameters;
    std::vector<Row> choices;
};

using modeltest::maker;

std::vector<Row> numbered(const char* prefix, int count, int first = 0) {
    static std::vector<std::string> texts;
    texts.reserve(1000);
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        texts.push_back(std::to_string(i + 1));
        const char* label = texts.back().c_str();
        texts.push_back(std::string(prefix) + std::to_string(i + 1));
        rows.push_back({first + i, label, nullptr, texts.back().c_str()});
    }
    return rows;
}

std::vector<ModelCase> cases() {
    std::vector<Row> solarization = numbered("Solarization-Popup", 12, 1);
    for (size_t i = 6; i < 12; ++i) {
        solarization[i].value += 1;
        solarization[i].label = solarization[i - 6].label;
    }
    solarization[0].caption = "Color";
    solarization[6].caption = "Black and White";
    std::vector<Row> infrared = numbered("", 9, 1);
    const std::vector<Row> labels = infrared;
    const char* const irKeys[] = {
        "InfraredFilm-PopupBW1", "InfraredFilm-PopupBW2", "InfraredFilm-PopupBW3",
        "InfraredFilm-PopupBW4", "InfraredFilm-PopupC1",  "InfraredFilm-PopupC2",
        "InfraredFilm-PopupC3",  "InfraredFilm-PopupC4",  "InfraredFilm-PopupC5"};
    for (size_t i = 0; i < 9; ++i) {
        infrared[i].key = irKeys[i];
        if (i >= 4) {
            infrared[i].value += 1;
            infrared[i].label = labels[i - 4].label;
        }
    }
    infrared[0].caption = "Black and White";
    infrared[4].caption = "Color";
    std::vector<Row> oldPhoto = numbered("", 12, 1);
    static const std::string oldKeys[] = {
        "OldPhoto-PopupBW1", "OldPhoto-PopupBW2", "OldPhoto-PopupBW3", "OldPhoto-PopupBW4",
        "OldPhoto-PopupBW5", "OldPhoto-PopupBW6", "OldPhoto-PopupC1",  "OldPhoto-PopupC2",
        "OldPhoto-PopupC3",  "OldPhoto-PopupC4",  "OldPhoto-PopupC5",  "OldPhoto-PopupC6"};
    for (size_t i = 0; i < 12; ++i) {
        oldPhoto[i].key = oldKeys[i].c_str();
        if (i >= 6) {
            oldPhoto[i].value += 1;
            oldPhoto[i].label = oldPhoto[i - 6].label;
        }
    }
    oldPhoto[0].caption = "Black and White";
    oldPhoto[6].caption = "Color";
    const float red = 200.0f / 255.0f;
    const float green = 140.0f / 255.0f;
    const float blue = 80.0f / 255.0f;
    return {
        {"Solarization",
         maker<SolarizationModel>(),
         {{"method", "Method", 1},
          {"saturation", "Saturation", 0.5f},
          {"time", "Elapsed Time", 0.5f}},
         solarization},
        {"Duplex",
         maker<DuplexModel>(),
         {{"strength", "Strength", 0.7f},
          {"diffusion", "Diffusion", 0.7f},
          {"saturation", "Saturation", 0.6f},
          {"contrast", "Contrast", 0},
          {"advancedColor_Red", "Red Color", red},
          {"advancedColor_Green", "Green Color", green},
          {"advancedColor_Blue", "Blue Color", blue},
          {"protect_shadows", "Shadows", 0},
          {"protect_hilights", "Highlights", 0}},
         {}},
        {"Infrared Film",
         maker<InfraredFilmModel>(),
         {{"colorstyle", "Method", 1},
          {"lightenHighlights", "Lighten Highlights", 0.33f},
          {"brightness", "Brightness", 0.4f},
          {"contrast", "Contrast", 0.5f},
          {"protect_shadows", "Shadows", 0},
          {"protect_hilights", "Highlights", 0}},
         infrared},
        {"Ink",
         maker<InkModel>(),
         {{"colorstyle", "Color Set", 0},
          {"strength", "Strength", 0.8f},
          {"protect_shadows", "Shadows", 0},
          {"protect_hilights", "Highlights", 0}},
         numbered("Ink-Popup", 11)},
        {"Old Photo",
         maker<OldPhotoModel>(),
         {{"style", "Style", 1},
          {"grain", "Grain", 0.5f},
          {"brightness", "Brightness", 0.37f},
          {"protect_shadows", "Shadows", 0.2f},
          {"protect_hilights", "Highlights", 0.2f}},
         oldPhoto},
        {"Polaroid Transfer",
         maker<PolaroidTransferModel>(),
         {{"border", "Border", 0},
          {"texture", "Texture", 0.34f},
          {"outerColor", "Outer Color", 0},
          {"saturation", "Saturation", 0.7f},
          {"smear", "Smear", 0.69f},
          {"tearOff", "Tear Off", 0},
          {"protect_shadows", "Shadows", 0},
          {"protect_hilights", "Highlights", 0}},
         {}},
        {"Polaroid noise pass", maker<Polaroid_Pre1Model>(), {}, {}},
        {"Polaroid border pass", maker<Polaroid_Pre2Model>(), {{"border", "Border", 0}}, {}},
        {"Paper Toner",
         maker<PaperTonerModel>(),
         {{"method", "Paper Tone", 6},
          {"strength", "Strength", 0.5f},
          {"texture", "Texture", 0},
          {"protect_shadows", "Shadows", 0},
          {"protect_hilights", "Highlights", 0}},
         numbered("PaperToner-Popup", 8)},
    };
}

float filterValue(const FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// Every model over its filter: its parameters in panel order with their labels, initial values
// and the filter's ranges; each choice list as the combo box numbers it; a change of every
// parameter reaches the filter.
TEST(AnalogModels, EveryModelMirrorsItsFilter) {
    for (const ModelCase& mc : cases()) {
        SCOPED_TRACE(mc.effect);
        const std::unique_ptr<FilterModel> model = mc.make();
        const std::vector<ParameterBase*>& list = model->parameterList();
        ASSERT_EQ(list.size(), mc.parameters.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const Shown& shown = mc.parameters[i];
            SCOPED_TRACE(shown.name);
            EXPECT_STREQ(list[i]->name().c_str(), shown.name);
            EXPECT_STREQ(list[i]->label().c_str(), shown.label);
            EXPECT_TRUE(list[i]->uiinfo().tooltip.empty());
            EXPECT_EQ(filterValue(*model, shown.name), shown.initial);
            const auto filter = model->getFilter()->readLock();
            const auto* info = filter->parameterInfo(filter->parameterIndex(String(shown.name)));
            if (list[i]->uiinfo().entries.empty()) {
                EXPECT_EQ(model->getValue<float>(String(shown.name))->get(), shown.initial);
                EXPECT_EQ(list[i]->uiinfo().minimum[0], info->minValue[0]);
                EXPECT_EQ(list[i]->uiinfo().maximum[0], info->maxValue[0]);
                EXPECT_EQ(list[i]->uiinfo().displayScale, 100.0f);
            } else {
                EXPECT_EQ(model->getValue<int>(String(shown.name))->get(), int(shown.initial));
            }
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const char* name = mc.parameters[i].name;
            if (list[i]->uiinfo().entries.empty()) {
                model->setValue<float>(String(name), 0.25f);
                EXPECT_EQ(filterValue(*model, name), 0.25f) << name;
            }
        }
        if (mc.choices.empty()) {
            continue;
        }
        const ParameterBase* choice = list[0];
        const auto& entries = choice->uiinfo().entries;
        ASSERT_EQ(entries.size(), mc.choices.size());
        int row = -1;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Row& expected = mc.choices[i];
            row += entries[i].text1.empty() ? 1 : 2;
            EXPECT_EQ(row, expected.value) << i;
            EXPECT_STREQ(entries[i].label.c_str(), expected.label) << i;
            EXPECT_STREQ(entries[i].text1.c_str(), expected.caption ? expected.caption : "") << i;
            EXPECT_STREQ(entries[i].text2.c_str(), expected.key) << i;
        }
        model->setValue<int>(choice->name(), mc.choices.back().value);
        EXPECT_EQ(filterValue(*model, mc.parameters[0].name), float(mc.choices.back().value));
    }
}

// A name the filter lacks fails the model with that name, instead of a model short of it.
TEST(AnalogModels, AMissingFilterParameterFailsWithItsName) {
    FilterModel model(InkFilter::create(true), true);
    const auto expectMissing = [](const std::function<void()>& add, const char* name) {
        try {
            add();
            ADD_FAILURE() << "no failure for " << name;
        } catch (const lumo::imaging::ImagingException& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    };
    expectMissing(
        [&] {
            addMirrored(model, {{"strength", "Strength"}, {"grain", "Grain"}});
        },
        "grain");
    expectMissing([&] { addChoice(model, "style", "Style", {{"1", nullptr, "key"}}); }, "style");
    EXPECT_EQ(model.parameterList().size(), 1u);
}

}  // namespace
}  // namespace analogmodels
}  // namespace pluginfilter
}  // namespace lumo
