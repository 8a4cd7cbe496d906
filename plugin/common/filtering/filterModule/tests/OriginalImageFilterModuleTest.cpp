/*
 * Checks the module that hands its input through unchanged: its identifier, its single source and
 * empty parameter list, pixel equality of result and input, and its return from a stored list. The
 * first two cases use the module alone; the last goes through the serializer of a test controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/testing/Samples.h"
#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"

namespace original_image_module_test {

namespace pc = lumo::plugin_common;
namespace kit = lumo::filtering::kit;
using lumo::imaging::PfRGB8;

TEST(OriginalImageFilterModule, CarriesItsIdentifierAndOneSource) {
    pc::OriginalImageFilterModule module;
    EXPECT_EQ(std::string(module.name().identifier.c_str()), "OriginalImageFilter");
    const auto model = module.model();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->sourceCount(), 1u);
    EXPECT_EQ(std::string(model->getSourceName(0).c_str()), "inputImage");
    EXPECT_TRUE(model->parameterList().empty());
}

TEST(OriginalImageFilterModule, TheResultIsTheInputItself) {
    const kit::Flat<PfRGB8> pixels = kit::randomFlat<PfRGB8>(300, 200, 5);
    // Neither size divides the image evenly: 300 leaves 44 over with both, and 200 leaves 8 with
    // tiles of 64, so partly filled edge tiles are covered.
    for (const int tile : {64, 256}) {
        SCOPED_TRACE(tile);
        const auto input = kit::toImage(pixels, tile);
        pc::OriginalImageFilterModule module;
        const auto result = module.model()->getFilter()->readLock()->createResultImage({input});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->size(), input->size());
        EXPECT_EQ(result->pixelFormat(), PfRGB8);
        EXPECT_EQ(kit::toFlat<PfRGB8>(result).samples, pixels.samples);
    }
}

TEST(OriginalImageFilterModule, AStoredListRestoresIt) {
    lumo::plugin_common::serializertest::TestController registry;
    // The create function has to be registered under the module's identifier before reading,
    // because the serializer makes modules by that name.
    registry.filterModuleManager().registerCreateFunction(
        [] { return lumo::filtermodule::IFilterModule::Ptr(new pc::OriginalImageFilterModule); },
        lumo::filtermodule::String(pc::OriginalImageFilterModule::kIdentifier));
    const auto serializer = registry.filterModuleSerializer();
    const auto stored = serializer->serializeModuleList(
        {lumo::filtermodule::IFilterModule::Ptr(new pc::OriginalImageFilterModule)}, true);
    const auto restored = serializer->deserializeModuleList(stored, true);
    ASSERT_EQ(restored.size(), 1u);
    // The cast proves that the concrete module type came back, not just some module of that name.
    EXPECT_NE(dynamic_cast<pc::OriginalImageFilterModule*>(restored.front().get()), nullptr);
}

}  // namespace original_image_module_test
