#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TextureSamplerMultiscale.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace samplerfronttest {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::toFlat;
using scalingtest::toImage;
namespace im = lumo::imaging;
using Image8 = Flat<im::PfRGB8>;
using Texture8 = Flat<im::PfRGBA8>;

const Vec2i kImageSize(29, 23);

Image8 imageLevel(Vec2i size, double phase) {
    Image8 flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                flat.at(x, y, c) =
                    uint8_t(128 + 100 * std::sin(0.43 * x - 0.29 * y + phase + 1.3 * c));
            }
        }
    }
    return flat;
}

Texture8 textureLevel(Vec2i size) {
    Texture8 flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                flat.at(x, y, c) = uint8_t(128 + 110 * std::cos(0.71 * x + 0.53 * y + 2.1 * c));
            }
            flat.at(x, y, 3) = uint8_t(x < size.x / 3 ? 90 : 255);
        }
    }
    return flat;
}

// Two image levels and three texture levels, fresh images for every computation.
struct Inputs {
    std::vector<Image8> image{imageLevel(kImageSize, 0.2), imageLevel(Vec2i(15, 12), 0.9)};
    std::vector<Texture8> texture{textureLevel(Vec2i(21, 17)), textureLevel(Vec2i(11, 9)),
                                  textureLevel(Vec2i(6, 5))};

    std::vector<ImagePyramidPtr> pyramids() const {
        std::vector<im::Image::Ptr> imageLevels;
        for (const Image8& level : image) {
            imageLevels.push_back(toImage<im::PfRGB8>(level, 8));
        }
        std::vector<im::Image::Ptr> textureLevels;
        for (const Texture8& level : texture) {
            textureLevels.push_back(toImage<im::PfRGBA8>(level, 8));
        }
        return {ImagePyramid::create(imageLevels), ImagePyramid::create(textureLevels)};
    }
};

struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

void apply(const SharedFilter& filter, const Settings& settings) {
    const auto locked = filter->writeLock();
    locked->setParameter(Filter::String("originalWidth"), float(kImageSize.x));
    locked->setParameter(Filter::String("originalHeight"), float(kImageSize.y));
    for (const Setting& s : settings) {
        locked->setParameter(Filter::String(s.name), s.value);
    }
}

std::vector<Image8> levels(const ImagePyramidPtr& result, size_t count) {
    std::vector<Image8> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(toFlat<im::PfRGB8>(computeImage(result->level(i))));
    }
    return out;
}

std::vector<Image8> render(const SharedFilter& filter, const Inputs& inputs) {
    return levels(filter->writeLock()->createResultImagePyramid(inputs.pyramids()),
                  inputs.image.size());
}

SharedFilter makeFront() {
    return Filter::makeSharedFilter(new TextureSamplerMultiscale(false));
}

// Makes the front use its GPU-side (true) or CPU-side sampler.
void switchTo(const SharedFilter& holder, bool gpuSide) {
    const auto locked = holder->writeLock();
    static_cast<TextureSamplerMultiscale*>(locked.get())->switchImplementation(gpuSide);
}

int32_t referenceIndex(const SharedFilter& holder) {
    return static_cast<const TextureSamplerMultiscale*>(holder->readLock().get())
        ->referenceSourceIndex();
}

bool same(const std::vector<Image8>& a, const std::vector<Image8>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].samples != b[i].samples) {
            return false;
        }
    }
    return true;
}

const Settings kTable[] = {
    {},
    {{"scaleMode", 1}, {"angle", 33}, {"borderMode", 2}},
    {{"scaleMode", 2}, {"scaleFactor", 0.4f}, {"borderMode", 0}, {"blendMode", 3}},
    {{"posMode", 4}, {"sub_center_x", 0.3f}, {"borderMode", 4}, {"strength", -60}},
    {{"scaleMode", 2},
     {"scaleFactor", 2.7f},
     {"angle", 90},
     {"borderMode", 3},
     {"blendMode", 11},
     {"strength", 45}},
};

// Whichever side is in use, the front shows its sampler's pixels at every level.
TEST(TextureSamplerMultiscaleFront, BothSidesGiveTheSamplersPixels) {
    const Inputs inputs;
    for (size_t i = 0; i < std::size(kTable); ++i) {
        SCOPED_TRACE(i);
        const SharedFilter sampler =
            Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
        apply(sampler, kTable[i]);
        const std::vector<Image8> want = render(sampler, inputs);

        const SharedFilter holder = makeFront();
        apply(holder, kTable[i]);
        switchTo(holder, false);
        EXPECT_TRUE(same(render(holder, inputs), want));
        switchTo(holder, true);
        EXPECT_TRUE(same(render(holder, inputs), want));
    }
}

TEST(TextureSamplerMultiscaleFront, MirrorsTheSamplersSourcesAndParameters) {
    const SharedFilter holder = makeFront();
    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    const auto f = holder->readLock();
    const auto s = sampler->readLock();
    EXPECT_EQ(f->sourceName(0), Filter::String("inputImage"));
    EXPECT_EQ(f->sourceName(1), Filter::String("texture"));
    EXPECT_EQ(f->maxHandleCount(), 0u);
    ASSERT_EQ(f->parameterCount(), s->parameterCount());
    for (int32_t i = 0; i < int32_t(s->parameterCount()); ++i) {
        EXPECT_EQ(f->parameterName(i), s->parameterName(i));
        EXPECT_EQ(f->parameterValues(i)[0], s->parameterValues(i)[0]);
    }
}

// A live result follows the front's parameters on both sides.
TEST(TextureSamplerMultiscaleFront, ParametersReachBothSamplers) {
    const Inputs inputs;
    const SharedFilter holder = makeFront();
    apply(holder, {});
    const ImagePyramidPtr live = holder->writeLock()->createResultImagePyramid(inputs.pyramids());
    apply(holder, kTable[2]);
    const std::vector<Image8> onCPU = levels(live, inputs.image.size());
    switchTo(holder, true);
    EXPECT_EQ(holder->readLock()->parameterValues(Filter::String("blendMode"))[0], 3.0f);
    EXPECT_TRUE(same(levels(live, inputs.image.size()), onCPU));

    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    apply(sampler, kTable[2]);
    EXPECT_TRUE(same(onCPU, render(sampler, inputs)));
}

// Strength 0 shows every input level unchanged; any other value, negative ones
// included, shows the sampler again. Other parameters leave the bypass alone.
TEST(TextureSamplerMultiscaleFront, ZeroStrengthBypassesTheSampler) {
    const Inputs inputs;
    const SharedFilter holder = makeFront();
    apply(holder, {});
    EXPECT_EQ(referenceIndex(holder), -1);
    const ImagePyramidPtr live = holder->writeLock()->createResultImagePyramid(inputs.pyramids());
    const std::vector<Image8> sampled = levels(live, inputs.image.size());
    ASSERT_FALSE(same(sampled, inputs.image));

    struct Step {
        const char* name;
        float value;
        int32_t reference;
    };
    const Step steps[] = {
        {"strength", 0.0f, 0},  {"strength", 0.0f, 0},    {"angle", 45.0f, 0},
        {"strength", -0.0f, 0}, {"strength", -30.0f, -1}, {"borderMode", 2.0f, -1},
        {"strength", 0.0f, 0},  {"strength", 100.0f, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name + std::string(" ") + std::to_string(step.value));
        holder->writeLock()->setParameter(Filter::String(step.name), step.value);
        EXPECT_EQ(referenceIndex(holder), step.reference);
        const std::vector<Image8> shown = levels(live, inputs.image.size());
        if (step.reference == 0) {
            EXPECT_TRUE(same(shown, inputs.image));
        } else {
            EXPECT_FALSE(same(shown, inputs.image));
        }
    }
    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    apply(sampler, {{"angle", 45.0f}, {"borderMode", 2.0f}});
    EXPECT_TRUE(same(levels(live, inputs.image.size()), render(sampler, inputs)));
}

}  // namespace samplerfronttest
}  // namespace filtering
}  // namespace lumo
