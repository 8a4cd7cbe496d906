#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "filters/CombinedFilter.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/testing/Reference.h"
#include "imaging/ImagePyramid.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPoints.h"

namespace lumo {
namespace sorrel {
namespace texturecptest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::ImagePyramid;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 29;
constexpr int kH = 23;

struct Kind {
    const char* name;
    std::function<SharedFilter()> graph;
    std::function<SharedFilter()> sampler;
};

std::vector<ImagePyramidPtr> inputs() {
    Flat<PfRGBA8> texture = pattern<PfRGBA8>(21, 17);
    for (size_t i = 0; i < texture.samples.size(); ++i) {
        texture.samples[i] = uint8_t(255 - texture.samples[i]);
    }
    return {ImagePyramid::create({toImage<PfRGB8>(pattern<PfRGB8>(kW, kH), 8)}),
            ImagePyramid::create({toImage<PfRGBA8>(texture, 8)})};
}

std::vector<uint8_t> render(const SharedFilter& filter) {
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(inputs());
    return toFlat<PfRGB8>(lumo::filtering::computeImage(result->level(0))).samples;
}

void setSize(const SharedFilter& filter) {
    auto locked = filter->writeLock();
    locked->setParameter(String("originalWidth"), float(kW));
    locked->setParameter(String("originalHeight"), float(kH));
}

TEST(TextureSamplerWithControlPoints, PointsWeakenTheTextureAroundThem) {
    const Kind kinds[] = {
        {"multi-scale", [] { return makeMultiscaleTextureWithControlPoints(false); },
         [] {
             return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscale(false));
         }},
        {"bordered", [] { return makeBorderTextureWithControlPoints(false); },
         [] {
             return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerBlendBorder(false));
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const SharedFilter graph = kind.graph();
        const SharedFilter sampler = kind.sampler();
        setSize(graph);
        setSize(sampler);
        const std::vector<uint8_t> textured = render(sampler);
        const std::vector<uint8_t> photo = pattern<PfRGB8>(kW, kH).samples;
        ASSERT_NE(textured, photo);
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 0.0f);
        EXPECT_EQ(render(graph), textured);

        // A point of strength 1 leaves the texture whole.
        const int64_t id = graph->writeLock()->addHandle();
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 1.0f);
        EXPECT_EQ(render(graph), textured);

        // Strength 0: the photo shows near the point, the texture far from it.
        {
            auto locked = graph->writeLock();
            locked->setHandleParameter(id, String("center"), 0.2f, 0.2f);
            locked->setHandleParameter(id, String("diameter"), 0.3f);
            locked->setHandleParameter(id, String("strength"), 0.0f);
        }
        const std::vector<uint8_t> weakened = render(graph);
        const size_t near = (size_t(kH / 5) * kW + kW / 5) * 3;
        const size_t far = (size_t(kH - 1) * kW + kW - 1) * 3;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(weakened[near + c], photo[near + c], 2);
        }
        EXPECT_NE(weakened, textured);
        EXPECT_NEAR(weakened[far], textured[far], 40);

        graph->writeLock()->removeHandle(id);
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 0.0f);
        EXPECT_EQ(render(graph), textured);
    }
}

}  // namespace texturecptest
}  // namespace sorrel
}  // namespace lumo
