#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/GammaFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/ImageProxy.h"

// The unity build joins test files: this one keeps its helpers in a namespace of its own.
namespace proxied_candidates_test {
namespace {

using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::GammaFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
namespace im = lumo::imaging;
using String = FilterData::String;
constexpr im::RawPixelFormat PF = im::PfRGBA32F;

// A proxy that stands for one of several candidate images, as the fast blur's level proxies
// do: a candidate changed while another is shown must show its new pixels once it is shown,
// whether its source caches tiles or not.
TEST(ProxiedCandidates, ACandidateChangedWhileHiddenShowsItsNewPixels) {
    lumo::testkit::usePool(2);
    const ImagePtr input = toImage<PF>(lumo::filtering::kit::pattern<PF>(48, 40), 16);
    for (const bool caches : {false, true}) {
        SCOPED_TRACE(testing::Message() << "caching " << caches);
        const SharedFilter shown = Filter::makeSharedFilter(new GammaFilter(PF, caches));
        const SharedFilter hidden = Filter::makeSharedFilter(new GammaFilter(PF, caches));
        hidden->writeLock()->setParameter(String("gamma"), 2.0f);
        const ImagePtr a = shown->readLock()->createResultImage({input});
        const ImagePtr b = hidden->readLock()->createResultImage({input});
        const lumo::util::SharedPtr<im::ImageProxy> proxy = im::ImageProxy::create(b, false);
        const ImagePtr proxied = im::Image::create(proxy.static_cast_to<im::ImageSource>());
        const auto pixels = [&] { return toFlat<PF>(lumo::filtering::computeImage(proxied)); };

        const Flat<PF> before = pixels();
        proxy->setEmbedded(a);
        pixels();
        hidden->writeLock()->setParameter(String("gamma"), 0.5f);
        proxy->setEmbedded(b);
        const Flat<PF> after = pixels();
        const Flat<PF> fresh = toFlat<PF>(
            lumo::filtering::computeImage(hidden->readLock()->createResultImage({input})));
        EXPECT_FALSE(lumo::filtering::kit::sameBits(after.samples, before.samples));
        EXPECT_TRUE(lumo::filtering::kit::sameBits(after.samples, fresh.samples));

        // Invalidated while hidden, then shown again: still the current pixels.
        proxy->setEmbedded(a);
        pixels();
        hidden->writeLock()->invalidate();
        proxy->setEmbedded(b);
        EXPECT_TRUE(lumo::filtering::kit::sameBits(pixels().samples, fresh.samples));
    }
    lumo::testkit::usePool(0);
}

}  // namespace
}  // namespace proxied_candidates_test
