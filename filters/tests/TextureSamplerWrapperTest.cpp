/*
 * Checks that a TextureSamplerWrapperPyramid shows what its inner sampler gives for the same
 * sources, and that images already handed out follow later changes. Expected pixels come from
 * direct(), which runs a separate, equally configured sampler. A result is requested first, then
 * updateTexture or setParameter is called on the wrapper, and the same level image is computed
 * again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TextureSamplerMultiscale.h"
#include "filters/TextureSamplerWrapper.h"
#include "filters/testing/Samples.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace texturewrappertest {

using kit::Flat;
using kit::randomFlat;
using kit::toFlat;
using kit::toImage;
using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::imaging::PfRGB16;
using String = Filter::String;

// Used both for the generated images and for the originalWidth and originalHeight parameters,
// which keeps the two in step.
constexpr int kW = 40;
constexpr int kH = 30;

// Each call builds a new filter, so the strength set in direct() cannot leak into a wrapper under
// test. The write lock ends on return, leaving the filter free for callers to lock.
SharedFilter makeInner() {
    const SharedFilter inner = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    const auto locked = inner->writeLock();
    locked->setParameter(String("scaleMode"), 2.0f);
    locked->setParameter(String("originalWidth"), float(kW));
    locked->setParameter(String("originalHeight"), float(kH));
    return inner;
}

SharedFilter makeWrapper(uint64_t handles = 0) {
    return Filter::makeSharedFilter(new TextureSamplerWrapperPyramid(handles, makeInner()));
}

// The filter must hold a wrapper, as the cast is unchecked, and the reference is valid only while
// that filter lives. The lock is released on return.
TextureSamplerWrapperPyramid& wrapperOf(const SharedFilter& filter) {
    return static_cast<TextureSamplerWrapperPyramid&>(*filter->writeLock());
}

// The tests pass different seeds for image and textures, so that a swapped texture can change the
// pixels.
ImagePyramidPtr pyramidOf(unsigned seed) {
    return ImagePyramid::createSingle(toImage<PfRGB16>(randomFlat<PfRGB16>(kW, kH, seed), 16));
}

// The inner sampler alone over the same sources: what the wrapper's levels must show.
Flat<PfRGB16> direct(const ImagePyramidPtr& image, const ImagePyramidPtr& texture, float strength) {
    const SharedFilter inner = makeInner();
    inner->writeLock()->setParameter(String("strength"), strength);
    return toFlat<PfRGB16>(
        computeImage(inner->readLock()->createResultImagePyramid({image, texture})->level(0)));
}

TEST(TextureSamplerWrapper, MirrorsTheInnerFilterAndRefusesSingleImages) {
    const SharedFilter wrapper = makeWrapper();
    // This is the wrapper's own inner filter, so the strength of 40 set through the wrapper below
    // can be read back from it.
    const SharedFilter inner = wrapperOf(wrapper).inner();
    EXPECT_EQ(wrapper->readLock()->parameterCount(), inner->readLock()->parameterCount());
    EXPECT_EQ(wrapper->readLock()->sourceCount(), 2u);
    EXPECT_EQ(wrapper->readLock()->parameterValues(String("scaleMode"))[0], 2.0f);
    wrapper->writeLock()->setParameter(String("strength"), 40.0f);
    EXPECT_EQ(inner->readLock()->parameterValues(String("strength"))[0], 40.0f);
    EXPECT_THROW(wrapper->writeLock()->createResultImage({}), lumo::imaging::ImagingException);
    // Nothing built yet: nothing to update.
    wrapperOf(wrapper).updateTexture(pyramidOf(3));
    // An update without results must not create one.
    EXPECT_EQ(wrapperOf(wrapper).resultCount(), 0u);
}

TEST(TextureSamplerWrapper, ANewTextureReachesTheResultsAlreadyHandedOut) {
    const SharedFilter wrapper = makeWrapper();
    wrapper->writeLock()->setParameter(String("strength"), 70.0f);
    const ImagePyramidPtr image = pyramidOf(1);
    const ImagePyramidPtr first = pyramidOf(2);
    const ImagePyramidPtr second = pyramidOf(3);
    const ImagePyramidPtr result = wrapper->readLock()->createResultImagePyramid({image, first});
    ASSERT_TRUE(result);
    // This level is fetched once and reused below, so the new texture and strength have to show
    // through an image the caller already holds.
    const Image::Ptr shown = result->level(0);
    EXPECT_EQ(toFlat<PfRGB16>(computeImage(shown)).samples, direct(image, first, 70.0f).samples);

    wrapperOf(wrapper).updateTexture(second);
    // Still 1: the update serves the existing result and does not add another.
    EXPECT_EQ(wrapperOf(wrapper).resultCount(), 1u);
    EXPECT_EQ(toFlat<PfRGB16>(computeImage(shown)).samples, direct(image, second, 70.0f).samples);
    // A parameter change is seen through the same image too.
    wrapper->writeLock()->setParameter(String("strength"), 20.0f);
    EXPECT_EQ(toFlat<PfRGB16>(computeImage(shown)).samples, direct(image, second, 20.0f).samples);
}

TEST(TextureSamplerWrapper, AResultNobodyHoldsIsNotRebuilt) {
    const SharedFilter wrapper = makeWrapper();
    const ImagePyramidPtr image = pyramidOf(1);
    const ImagePyramidPtr first = pyramidOf(2);
    // The returned pyramid is discarded, so the caller holds no part of the result when the
    // texture changes.
    wrapper->readLock()->createResultImagePyramid({image, first});
    // The levels were dropped at once; updating must neither crash nor keep anything.
    wrapperOf(wrapper).updateTexture(pyramidOf(5));
    // The entry is still counted after its levels are gone, so resultCount is not the number of
    // results in use.
    EXPECT_EQ(wrapperOf(wrapper).resultCount(), 1u);
}

}  // namespace texturewrappertest
}  // namespace filtering
}  // namespace lumo
