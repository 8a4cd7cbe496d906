/*
 * Tests the model behind texture filters and the map that loads textures from disk. The model is
 * run on a stub filter with a single point parameter, which is enough to check setter calls,
 * slider details, labels and the lookup of the installed texture map. The map tests work in
 * temporary folders: they write JPEG files through a subclass that exposes the protected
 * operations, read them back and check size, colour and the cache entry left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "filtering/UpdateableTextureFilter.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "plugin/common/filtering/BaseTextureFilterModel.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"

namespace lumo {
namespace pluginfilter {
namespace texturemodelstest {

using namespace lumo::filtering::scalingtest;
using lumo::filtering::ImagePyramidPtr;
using lumo::imaging::PfRGB8;
using String = BaseTextureFilterModel::String;

// A texture filter with a per-point "strength" and no "diameter".
class StrengthTextureFilter : public lumo::filtering::UpdateableTextureFilter {
public:
    StrengthTextureFilter() : UpdateableTextureFilter(64, false) {
        addSource(String("inputImage"));
        addSource(String("texture"));
        const float zero = 0.0f;
        const float one = 1.0f;
        addHandleParameter(String("strength"), 1, &one, &zero, &one);
    }
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        // Hands back the second source, the texture, untouched; at() throws if fewer than two
        // sources are given.
        return sources.at(1);
    }
    void updateTexture(const ImagePyramidPtr&) override {}
    size_t resultCount() const override { return 0; }
};

class Model : public BaseTextureFilterModel {
public:
    Model()
        : BaseTextureFilterModel(
              lumo::filtering::Filter::makeSharedFilter(new StrengthTextureFilter()), true) {}
};

TEST(BaseTextureFilterModel, PercentTextRoundsHalvesAwayFromZero) {
    // The halves are exact in binary, so 0.125 really is 12.5 percent. Rounding to even would give
    // 12 there, while 0.375 gives 38 under either rule. A small negative value must come out as
    // "0%", without a minus sign.
    const std::pair<double, const char*> cases[] = {{0.5, "50%"},     {0.004, "0%"},
                                                    {-0.004, "0%"},   {0.125, "13%"},
                                                    {-0.125, "-13%"}, {0.375, "38%"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(BaseTextureFilterModel::percentText(c.first).c_str(), c.second) << c.first;
    }
}

TEST(BaseTextureFilterModel, ComboAndSliderParametersCallTheirSetterAtOnce) {
    Model model;
    std::vector<int> combo;
    model.addComboParameter(String("mode"), String("Mode"), {},
                            lumo::util::Function1<void, int>([&](int v) { combo.push_back(v); }));
    // Registering already calls the setter with 0, even though the list of entries is empty, so
    // the filter and the model agree from the start. The later setValue adds exactly one more
    // call.
    EXPECT_EQ(combo, std::vector<int>{0});
    EXPECT_EQ(model.getValue<int>(String("mode"))->get(), 0);
    model.setValue<int>(String("mode"), 2);
    EXPECT_EQ(combo, (std::vector<int>{0, 2}));

    std::vector<float> slider;
    model.addSliderParameter(
        String("strength"), String("Strength"),
        lumo::util::Function1<void, float>([&](float v) { slider.push_back(v); }), 25.0f, 0.0f,
        100.0f);
    EXPECT_EQ(slider, std::vector<float>{25.0f});
    EXPECT_FLOAT_EQ(model.getValue<float>(String("strength"))->get(), 25.0f);
    const lumo::filtermodule::ParameterBase* p = model.findParameter(String("strength"));
    ASSERT_TRUE(p);
    // The default is shown as plain "25", without decimals or a unit, although it is a float.
    EXPECT_STREQ(p->uiinfo().defaultValueAsString.c_str(), "25");
    const auto* info = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sliderMinimum, 0.0f);
    EXPECT_EQ(info->sliderMaximum, 100.0f);
    EXPECT_STREQ(info->unit.c_str(), "");
}

TEST(BaseTextureFilterModel, LabelsOnlyTheParametersThePointsHave) {
    Model model;
    model.setControlPointParameterLabels(String("strength"), String("Texture Strength"),
                                         String("TS"));
    lumo::guiext::ControlPointParameterDescription strength;
    // The description is filled through the second argument and may be used only if the call
    // returns true, hence the ASSERT.
    ASSERT_TRUE(model.findParameterDescription(String("strength"), strength));
    EXPECT_STREQ(strength.ui.label.c_str(), "Texture Strength");
    EXPECT_STREQ(strength.ui.abbreviation.c_str(), "TS");
    EXPECT_EQ(strength.ui.order, 1);
    // The point's value runs on a scale of 0 to 1 and is shown as a percentage, so 0.5 reads
    // "50%".
    EXPECT_STREQ(strength.ui.formatter(0.5f).c_str(), "50%");
    lumo::guiext::ControlPointParameterDescription diameter;
    EXPECT_FALSE(model.findParameterDescription(String("diameter"), diameter));
}

TEST(BaseTextureFilterModel, ReachesTheInstalledTextureMap) {
    struct Holder : lumo::plugin_common::TextureMapHolder {
        lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> map;
        lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> textureMap() override {
            return map;
        }
    } holder;
    holder.map = lumo::plugin_common::createCustomIODynamicTextureMap(String("a"), String("b"));
    // The holder is a local object reached by its address, so it must stay alive for as long as it
    // is installed.
    lumo::plugin_common::TextureMapHolder::install(&holder);
    Model model;
    EXPECT_EQ(model.textureMap().get(), holder.map.get());
    // Uninstalls the holder before it goes out of scope; otherwise later tests could reach a
    // destroyed object.
    lumo::plugin_common::TextureMapHolder::install(nullptr);
}

// The map's operations made reachable for the test.
class OpenMap : public lumo::plugin_common::CustomIODynamicTextureMap {
public:
    using CustomIODynamicTextureMap::CustomIODynamicTextureMap;
    using CustomIODynamicTextureMap::readImage;
    using CustomIODynamicTextureMap::writeJpeg;
};

TEST(CustomIODynamicTextureMap, ReadsImageFilesByContentAndLogsWhatItCannot) {
    TempFolder temp;
    // The name says JPEG but the bytes do not, so the "Unsupported file format." entry shows that
    // the content decides.
    temp.write("notes.jpg", "plain text, not an image");
    OpenMap map(String(temp.path().c_str()), String(temp.path().c_str()));
    LogCapture log;
    lumo::util::SharedPtr<lumo::imaging::ImageSource> image;
    lumo::icc::ColorProfile::Ptr profile;
    map.readImage(OpenMap::Progress(), temp.at("notes.jpg"), image, profile);
    EXPECT_FALSE(image);
    EXPECT_TRUE(log.contains("Unsupported file format."));
    // A file that cannot be opened takes another path than one with the wrong content: it is
    // logged as "Error:", and again no image is set.
    map.readImage(OpenMap::Progress(), temp.at("missing.png"), image, profile);
    EXPECT_FALSE(image);
    EXPECT_TRUE(log.contains("Error:"));

    // A thumbnail written under an upper-case ".JPEG" reads back at its size.
    map.writeJpeg(temp.at("thumb.JPEG"), toImage(randomFlat<PfRGB8>(40, 20, 1), 16));
    EXPECT_FALSE(log.contains("IsJpeg"));
    map.readImage(OpenMap::Progress(), temp.at("thumb.JPEG"), image, profile);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), Vec2i(40, 20));
}

TEST(CustomIODynamicTextureMap, ThumbnailPyramidsFollowTheTexture) {
    TempFolder temp;
    const lumo::plugin_common::WorkingColorSpaceManager::Ptr manager =
        lumo::plugin_common::WorkingColorSpaceManager::create();
    // Only the bundle folder is made here. The test creates no user folder, yet expects the cache
    // file in it at the end.
    std::filesystem::create_directories(temp.file("bundle/textures"));
    OpenMap writer(String(temp.file("user").c_str()), String(temp.file("bundle").c_str()));
    Flat<PfRGB8> texture(600, 300);
    for (size_t i = 0; i < texture.samples.size(); i += 3) {
        // Three clearly different channel values make swapped channels show up in the comparison
        // below.
        texture.samples[i] = 180, texture.samples[i + 1] = 90, texture.samples[i + 2] = 30;
    }
    writer.writeJpeg(temp.at("bundle/textures/dust.jpg"), toImage(texture, 64));
    // A second map on the same two folders does the loading, so it has only the files to go by and
    // no state from the writer.
    const auto map = lumo::plugin_common::createCustomIODynamicTextureMap(
        String(temp.file("user").c_str()), String(temp.file("bundle").c_str()));
    bool ok = false;
    const ImagePyramidPtr pyramid = map->getTexture(String("dust.jpg"), 1, true, false, ok);
    ASSERT_TRUE(ok);
    // Each level is the flat colour at the level's size, within the JPEG's rounding.
    Vec2i size(600, 300);
    for (int i = 0; i < pyramid->levelCount(); ++i) {
        ASSERT_EQ(pyramid->level(i)->size(), size);
        const Flat<PfRGB8> pixels = toFlat<PfRGB8>(pyramid->level(i));
        for (size_t s = 0; s < pixels.samples.size(); s += 3) {
            // JPEG is lossy, so each channel may be off by up to 3 of 255 steps.
            ASSERT_NEAR(pixels.samples[s] / 255.0, 180 / 255.0, 3 / 255.0);
            ASSERT_NEAR(pixels.samples[s + 1] / 255.0, 90 / 255.0, 3 / 255.0);
            ASSERT_NEAR(pixels.samples[s + 2] / 255.0, 30 / 255.0, 3 / 255.0);
        }
        // Halving rounds up, so no row or column is dropped: 600 x 300 goes to 300 x 150, 150 x
        // 75, 75 x 38 and then 38 x 19.
        size = Vec2i((size.x + 1) / 2, (size.y + 1) / 2);
    }
    // The cache entry is named after the MD5 of the texture's file name alone, without its folder,
    // so the name passed to getTexture must be hashed unchanged to find it.
    EXPECT_TRUE(std::filesystem::exists(
        temp.file("user/texture_thumbnail_cache/" + lumo::util::md5Hex("dust.jpg") + ".size")));
}

}  // namespace texturemodelstest
}  // namespace pluginfilter
}  // namespace lumo
