/*
 * Drives the double exposure model through its named parameters and checks what reaches its
 * filter, its texture preview and the rendered pixels. A Library supplies the texture map, with a
 * temporary user folder and a resource folder, and has to exist before a texture name is set.
 * Result pyramids are created once and computed again after a parameter change, so the tests also
 * cover how a change travels into an image handed out earlier. The filter's double_exposure_type
 * value tells which stage is active: 0 without a loaded texture, 1 with one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "filtering/ComputeImage.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filters/TextureSamplerWrapper.h"
#include "filters/testing/Samples.h"
#include "imaging/ImagingException.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/sorrel/src/common/filtering/DoubleExposureModel.h"

namespace lumo {
namespace sorrel {
namespace doubleexposuretest {

using lumo::filtering::kit::randomFlat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::filtermodule::String;
using lumo::imaging::ImagePyramid;
using lumo::imaging::PfRGB16;

// Reads the value from the filter and not from the model, so a match shows that the model passed
// it on. The result is indexed at once, so the name must be one the filter has; for a parameter
// with several components this is the first.
float filterValue(DoubleExposureModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// The application's texture map over the textures the build draws.
struct Library : lumo::plugin_common::TextureMapHolder {
    // The map takes its own files from the temporary user folder and the shipped ones from the
    // resources argument, which a test can replace with a folder it filled itself.
    explicit Library(const std::string& resources = ORVANE_SORREL_RESOURCES)
        : map(lumo::plugin_common::createCustomIODynamicTextureMap(String(user.path().c_str()),
                                                                   String(resources.c_str()))) {
        // Registers this object as the texture map holder; the destructor withdraws it, so the
        // registration does not outlast the test that made it.
        install(this);
    }
    ~Library() override { install(nullptr); }
    lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> textureMap() override {
        return map;
    }

    // Must stay declared above the map: members are initialised in declaration order, and the
    // map's initialiser reads this folder's path. Destruction runs backwards, so the map's
    // reference is released before the folder goes.
    TempFolder user;
    lumo::plugin_common::WorkingColorSpaceManager::Ptr colours =
        lumo::plugin_common::WorkingColorSpaceManager::create();
    lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> map;
};

TEST(DoubleExposureModel, ParametersStartAtTheSliderDefaults) {
    // Declared before the model, so it is built first and destroyed last, and the model has a
    // holder for its whole life.
    Library library;
    DoubleExposureModel model;
    std::vector<std::string> names;
    for (const auto* p : model.parameterList()) {
        names.push_back(p->name().c_str());
    }
    // The comparison covers the order as well as the names. double_exposure_type and
    // input_or_result are missing from this list although the filter has both, as the values below
    // show.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "TextureFileName", "TextureType", "TextureConvertToWorkingColorSpace",
                         "TextureUseThumbnail", "centerX", "centerY", "protectCenter",
                         "zoomStrength", "rotateStrength", "scaleFactor", "angle", "posX", "posY",
                         "exposure", "exposure_balance"}));
    const struct {
        const char* name;
        float value;
    } values[] = {{"centerX", 0.6f},
                  {"centerY", 0.6f},
                  {"protectCenter", 15},
                  {"zoomStrength", 100},
                  {"rotateStrength", 0},
                  {"scaleFactor", 1},
                  {"angle", 0},
                  {"posX", 0.5f},
                  {"exposure", 125},
                  {"exposure_balance", 50},
                  {"double_exposure_type", 0},
                  {"input_or_result", 1}};
    for (const auto& v : values) {
        EXPECT_FLOAT_EQ(filterValue(model, v.name), v.value) << v.name;
    }
    EXPECT_EQ(model.getValue<int>(String("TextureType"))->get(), 1);
    const auto* x = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(
        model.findParameter(String("posX"))->controlInfo());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->decimals, 3);
    EXPECT_EQ(std::string(x->label.c_str()), "posX");
    // This switch has its own setter instead of a listed parameter; false arrives in the filter as
    // 0, where the start value is 1.
    model.setInputOrResult(false);
    EXPECT_EQ(filterValue(model, "input_or_result"), 0.0f);
    model.setValue<float>(String("rotateStrength"), 100.0f);
    EXPECT_EQ(filterValue(model, "rotateStrength"), 100.0f);
}

TEST(DoubleExposureModel, ATextureThatLoadsSwitchesToTheSecondExposure) {
    Library library;
    DoubleExposureModel model;
    // The test has no working colour space to convert into.
    model.setValue<int>(String("TextureConvertToWorkingColorSpace"), 0);
    const ImagePyramid::Ptr photo =
        ImagePyramid::createSingle(toImage<PfRGB16>(randomFlat<PfRGB16>(48, 32, 4), 16));
    // No texture yet: the zoom and rotate stage.
    const ImagePyramid::Ptr first = model.createResultImagePyramid(photo);
    ASSERT_TRUE(first);
    EXPECT_EQ(filterValue(model, "double_exposure_type"), 0.0f);
    // Samples are kept from before the texture is set, because the same pyramid is computed again
    // afterwards and compared with them.
    const auto before = toFlat<PfRGB16>(lumo::filtering::computeImage(first->level(0))).samples;

    // A texture of the library reaches the image already handed out.
    model.setValue<String>(String("TextureFileName"), String("leak__06.tif"));
    EXPECT_EQ(filterValue(model, "double_exposure_type"), 1.0f);
    ASSERT_TRUE(model.texturePreview());
    EXPECT_GE(model.texturePreview()->size().x, 50);
    // No new result pyramid is made here: computing the old one again has to pick up the changed
    // filter.
    const auto after = toFlat<PfRGB16>(lumo::filtering::computeImage(first->level(0))).samples;
    EXPECT_NE(after, before);

    // A name without a file falls back to the blur stage and clears the preview.
    model.setValue<String>(String("TextureFileName"), String("no_such_texture.jpg"));
    EXPECT_EQ(filterValue(model, "double_exposure_type"), 0.0f);
    EXPECT_FALSE(model.texturePreview());

    // The model blends onto one photo, so a list of two pyramids is refused with an exception.
    EXPECT_THROW(model.createResultImagePyramid(std::vector<ImagePyramid::Ptr>{photo, photo}),
                 lumo::imaging::ImagingException);
}

// Covers the lower end of texture sizes: a single pixel cannot be reduced further, so the preview
// has to be 1 by 1, and the texture still counts as loaded.
TEST(DoubleExposureModel, ATinyTextureIsItsOwnPreview) {
    TempFolder resources;
    std::filesystem::create_directories(resources.file("textures"));
    orvane::imagefile::ImageFile dot;
    dot.type = orvane::imagefile::FileType::Jpeg;
    dot.width = dot.height = 1;
    // One pixel with three channels, so three samples of 200.
    dot.samples.assign(3, 200);
    orvane::imagefile::writeImageFile(dot, resources.file("textures/dot.jpg"));
    // Comes after the file is written, so the texture is already in place when the map is created
    // over this folder.
    Library library(resources.path());
    DoubleExposureModel model;
    model.setValue<int>(String("TextureConvertToWorkingColorSpace"), 0);
    const ImagePyramid::Ptr photo =
        ImagePyramid::createSingle(toImage<PfRGB16>(randomFlat<PfRGB16>(20, 20, 4), 16));
    const ImagePyramid::Ptr result = model.createResultImagePyramid(photo);
    model.setValue<String>(String("TextureFileName"), String("dot.jpg"));
    ASSERT_TRUE(model.texturePreview());
    EXPECT_EQ(model.texturePreview()->size(), lumo::math::Vec2i(1, 1));
    EXPECT_EQ(filterValue(model, "double_exposure_type"), 1.0f);
    // The output keeps the photo's width of 20 and does not take on the texture's width of 1.
    EXPECT_EQ(toFlat<PfRGB16>(lumo::filtering::computeImage(result->level(0))).width, 20);
}

}  // namespace doubleexposuretest
}  // namespace sorrel
}  // namespace lumo
