/*
 * Checks three filters that each wrap a directional blur and differ in where the blur directions
 * come from: strengths, vectors or an input image. The tests read the radius that a front passes
 * on to its inner blur. They also compare the front's pixels with the same result built by hand
 * from a directions filter and the CPU blur. Every rendering is repeated with the inner blur
 * switched between its GPU and CPU side, and both must agree exactly. Results are compared on two
 * pyramid levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/DirectionalBlur.h"
#include "filters/DirectionalBlurFronts.h"
#include "filters/DirectionalBlurSwitch.h"
#include "filters/DirectionsForBlurFilter.h"
#include "filters/DirectionsFromVectors.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace blurfronttest {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::toFlat;
using scalingtest::toImage;
namespace im = lumo::imaging;
using Image16 = Flat<im::PfRGB16>;
using String = Filter::String;

// Both sides are odd, so halving has to round: the second level is 21 by 14.
const Vec2i kSize(41, 27);

struct Value {
    const char* name;
    float value;
};
using Values = std::vector<Value>;

Image16 stripes(Vec2i size) {
    Image16 flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The values run from 2768 to 62768, so the conversion to 16 bits can't wrap.
                // Adding c shifts the wave in each channel, so mixed-up channels would show.
                flat.at(x, y, c) = uint16_t(32768 + 30000 * std::sin(0.9 * x + 0.4 * y + c));
            }
        }
    }
    return flat;
}

// A direction image with the same displacement everywhere, stored as the blur reads it.
Flat<im::PfRGB32F> uniformDirections(Vec2i size, float dx, float dy) {
    // Displacements are stored scaled and shifted by the same constant: -1 becomes 0 and no
    // movement becomes c, not 0. A displacement of 0.6 is stored as about 0.797.
    const float c = 0.49803921580314636f;
    Flat<im::PfRGB32F> flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            flat.at(x, y, 0) = c * dx + c;
            flat.at(x, y, 1) = c * dy + c;
            flat.at(x, y, 2) = 0.0f;
        }
    }
    return flat;
}

ImagePyramidPtr imagePyramid() {
    return ImagePyramid::create({toImage<im::PfRGB16>(stripes(kSize), 16),
                                 toImage<im::PfRGB16>(stripes(Vec2i(21, 14)), 16)});
}

void set(const SharedFilter& filter, const Values& values) {
    const auto locked = filter->writeLock();
    for (const Value& v : values) {
        locked->setParameter(String(v.name), v.value);
    }
}

float get(const SharedFilter& filter, const char* name) {
    return filter->readLock()->parameterValues(String(name))[0];
}

// The cast is unchecked, so only a combined filter may be passed. What comes back is the front's
// own inner blur, so later changes made through the front can be read from it.
SharedFilter blurOf(const SharedFilter& front) {
    return static_cast<const CombinedFilter*>(front->readLock().get())->resultFilter();
}

std::vector<Image16> levelsOf(const ImagePyramidPtr& result) {
    std::vector<Image16> out;
    for (int i = 0; i < 2; ++i) {
        out.push_back(toFlat<im::PfRGB16>(computeImage(result->level(i))));
    }
    return out;
}

// Both lists come from levelsOf and so have two entries each, which the indexing of b relies on.
bool sameLevels(const std::vector<Image16>& a, const std::vector<Image16>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].samples != b[i].samples) {
            return false;
        }
    }
    return a.size() == b.size();
}

// The blur's CPU filter run by hand over the image and a direction pyramid.
std::vector<Image16> blurByHand(const ImagePyramidPtr& image, const ImagePyramidPtr& directions,
                                float radius) {
    const SharedFilter blur = Filter::makeSharedFilter(new DirectionalBlurCPU(false));
    set(blur, {{"radius", radius},
               {"originalWidth", float(kSize.x)},
               {"originalHeight", float(kSize.y)}});
    // The blur expects its inputs as two blocks of multiScaleLevels entries, first the image and
    // then the directions, so each pyramid is repeated to fill its block.
    std::vector<ImagePyramidPtr> sources(multiScaleLevels, image);
    sources.insert(sources.end(), multiScaleLevels, directions);
    return levelsOf(blur->writeLock()->createResultImagePyramid(sources));
}

ImagePyramidPtr directionsByHand(Filter* filter, const Values& values,
                                 const ImagePyramidPtr& image) {
    const SharedFilter directions = Filter::makeSharedFilter(filter);
    {
        const auto locked = directions->writeLock();
        for (const Value& v : values) {
            // The same value list is also given to the front, which has parameters of its own. The
            // radius of the vector front, for example, is skipped here and reaches the blur by
            // hand instead.
            if (locked->hasParameter(String(v.name))) {
                locked->setParameter(String(v.name), v.value);
            }
        }
    }
    return directions->writeLock()->createResultImagePyramid({image});
}

// The front's result, then again with its blur switched to the other side.
std::vector<Image16> renderBothSides(const SharedFilter& front,
                                     const std::vector<ImagePyramidPtr>& sources) {
    set(front, {{"originalWidth", float(kSize.x)}, {"originalHeight", float(kSize.y)}});
    // The original size is set before rendering, with the same numbers that blurByHand uses;
    // otherwise the two results could not be compared.
    const ImagePyramidPtr result = front->writeLock()->createResultImagePyramid(sources);
    const std::vector<Image16> first = levelsOf(result);
    const SharedFilter blur = blurOf(front);
    {
        const auto locked = blur->writeLock();
        auto* sw = static_cast<DirectionalBlur*>(locked.get());
        // Only the inner blur is switched. The result pyramid made before the switch is then
        // computed again, and it must give the same samples bit for bit.
        sw->switchImplementation(!sw->usesGPUImplementation());
    }
    EXPECT_TRUE(sameLevels(levelsOf(result), first)) << "switching sides changed the pixels";
    return first;
}

// Each strength moves the blur's radius; the centre and its protection do not.
TEST(DirectionalBlurByParameters, TheRadiusFollowsTheStrengths) {
    const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByParameters(true));
    EXPECT_EQ(get(blurOf(front), "radius"), 0.0f);
    // The steps add up on one filter. The radius is 1.5 times the absolute zoom and rotation plus
    // 0.5 times the absolute shifts. After four steps it is 150 + 150 + 50 + 50 = 400; turning
    // rotation down to 10 gives 150 + 15 + 100 = 265, and removing the zoom leaves 115.
    const struct {
        Value change;
        float radius;
    } steps[] = {
        {{"zoomStrength", 100}, 150},  {{"rotateStrength", -100}, 300},
        {{"translateX", 100}, 350},    {{"translateY", -100}, 400},
        {{"centerX", 0.2f}, 400},      {{"protectCenter", 60}, 400},
        {{"rotateStrength", 10}, 265}, {{"zoomStrength", 0}, 115},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change.name);
        set(front, {step.change});
        EXPECT_EQ(get(blurOf(front), "radius"), step.radius);
    }
}

TEST(DirectionalBlurByParameters, GivesTheBlurOfItsDirections) {
    const ImagePyramidPtr image = imagePyramid();
    const struct {
        Values values;
        float radius;
    } table[] = {
        {{{"zoomStrength", 20}}, 30},
        {{{"rotateStrength", -12}, {"centerX", 0.3f}, {"protectCenter", 40}}, 18},
        {{{"translateX", 16}, {"translateY", -6}, {"centerY", 0.8f}}, 11},
    };
    for (const auto& row : table) {
        const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByParameters(false));
        set(front, row.values);
        const std::vector<Image16> got = renderBothSides(front, {image});
        // The directions filter gets the strengths but not the radius, which the table states for
        // the blur by hand: a zoom of 20 gives 30, and shifts of 16 and -6 give 8 + 3 = 11.
        const ImagePyramidPtr directions =
            directionsByHand(new DirectionsForBlurFilterCPU(false), row.values, image);
        EXPECT_TRUE(sameLevels(got, blurByHand(image, directions, row.radius)));
        // Without this check a blur that leaves the image as it is could pass on both sides.
        EXPECT_FALSE(sameLevels(got, levelsOf(image)));
    }
}

TEST(DirectionalBlurByVectors, TheBlurRadiusIsTwiceTheFrontsRadius) {
    const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByVectors(true));
    EXPECT_EQ(get(front, "radius"), 50.0f);
    EXPECT_EQ(get(blurOf(front), "radius"), 100.0f);
    for (float radius : {100.0f, 0.0f, 7.5f}) {
        set(front, {{"radius", radius}});
        EXPECT_EQ(get(blurOf(front), "radius"), 2 * radius);
    }
    set(front, {{"alpha", 30}});
    // The radius is still 7.5 from the last round of the loop, so 15 shows that alpha has no
    // influence on it.
    EXPECT_EQ(get(blurOf(front), "radius"), 15.0f);
}

TEST(DirectionalBlurByVectors, ListsTheDirectionsParametersThenItsOwn) {
    const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByVectors(false));
    const SharedFilter directions = Filter::makeSharedFilter(new DirectionsFromVectors(false));
    std::vector<std::string> want;
    for (int32_t i = 0; i < directions->readLock()->parameterCount(); ++i) {
        want.push_back(directions->readLock()->parameterName(i).c_str());
    }
    // The order matters as well as the names, since code may address parameters by index.
    want.insert(want.end(), {"originalWidth", "originalHeight", "radius"});
    std::vector<std::string> got;
    for (int32_t i = 0; i < front->readLock()->parameterCount(); ++i) {
        got.push_back(front->readLock()->parameterName(i).c_str());
    }
    EXPECT_EQ(got, want);
}

TEST(DirectionalBlurByVectors, GivesTheBlurOfItsDirections) {
    const ImagePyramidPtr image = imagePyramid();
    const Values values = {{"radius", 6}, {"alpha", 40}, {"innerRadiusX", 0.05f}};
    const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByVectors(false));
    set(front, values);
    const ImagePyramidPtr directions =
        directionsByHand(new DirectionsFromVectors(false), values, image);
    // The blur by hand gets 12, twice the front's radius of 6.
    EXPECT_TRUE(sameLevels(renderBothSides(front, {image}), blurByHand(image, directions, 12)));
}

TEST(DirectionalBlurByTexture, BlursAlongTheDirectionInput) {
    const ImagePyramidPtr image = imagePyramid();
    const auto field = [](float dx, float dy) {
        return ImagePyramid::create(
            {toImage<im::PfRGB32F>(uniformDirections(kSize, dx, dy), 16),
             toImage<im::PfRGB32F>(uniformDirections(Vec2i(21, 14), dx, dy), 16)});
    };
    const SharedFilter front = Filter::makeSharedFilter(new DirectionalBlurByTexture(false));
    EXPECT_EQ(get(blurOf(front), "radius"), 10.0f);
    // Without displacement the blur must return the input exactly, even though its radius is 10.
    EXPECT_TRUE(sameLevels(renderBothSides(front, {image, field(0, 0)}), levelsOf(image)));

    set(front, {{"radius", 37}});
    // Here the radius is passed on unchanged, unlike the doubling in the vector front.
    EXPECT_EQ(get(blurOf(front), "radius"), 37.0f);
    const ImagePyramidPtr slanted = field(0.6f, -0.3f);
    const std::vector<Image16> got = renderBothSides(front, {image, slanted});
    EXPECT_TRUE(sameLevels(got, blurByHand(image, slanted, 37)));
    EXPECT_FALSE(sameLevels(got, levelsOf(image)));
}

}  // namespace blurfronttest
}  // namespace filtering
}  // namespace lumo
