/*
 * Checks that overlay wrappers keep a layer aligned with an image by registering as twins of the
 * image and its area. The wrapper nests holder and layer the way area and image are nested, so the
 * area's geometry goes to the holder and the image's to the layer. The fakes store one twin each
 * and push later moves, resizes and visibility changes to it. The tests cover attaching, moving to
 * another image, sharing an image between two overlays, detaching and destruction.
 */
#include "plugin/common/gui/overlay/OverlayWrappers.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/overlay/tests/TwinFake.h"

namespace overlay_wrappers_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using lumo::util::SharedPtr;
using twin_fake::TwinFake;
using Vec = gui::Widget::Vec;
using WidgetRef = SharedPtr<gui::Widget>;

gui::GuiTransform at(double x, double y, double scale = 1.0) {
    gui::GuiTransform t = gui::GuiTransform::fromTranslation(Vec(x, y));
    t.preScale(scale, scale);
    return t;
}

// One image in its area, as the pane lays them out: the area placed in the pane, the image
// placed (and scaled) inside the area.
struct ImageInArea {
    // Geometry is set while no twin exists, so the fakes have nobody to pass it to. A layer that
    // matches right after attaching must have received it from the attach itself.
    ImageInArea() {
        frame->setTransform(at(20, 30));
        frame->resize(Vec(300, 200));
        image->setTransform(at(-50, -40, 0.5));
        image->resize(Vec(1000, 800));
    }
    SharedPtr<TwinFake> image{new TwinFake};
    SharedPtr<TwinFake> frame{new TwinFake};
};

// Equal translations alone would miss a wrong zoom, so a second point is mapped as well: with
// scales 0.5 and 2.0 the point (10, 10) lands in different places.
void expectFollows(const gui::Widget& twin, const gui::Widget& source) {
    EXPECT_EQ(twin.transform().translation(), source.transform().translation());
    EXPECT_EQ(twin.transform().map(Vec(10, 10)), source.transform().map(Vec(10, 10)));
    EXPECT_EQ(twin.size(), source.size());
    EXPECT_EQ(twin.currentState().visible, source.currentState().visible);
}

TEST(OverlayWrappersTest, TheHolderFollowsTheAreaAndTheOverlayTheImage) {
    ImageInArea filtered;
    WidgetRef layer(new gui::Widget(false, false));
    pc::FilteredOverlayWrapper wrapper(layer);
    EXPECT_EQ(layer->parent(), wrapper.holder().get());
    EXPECT_EQ(wrapper.holder()->parent(), &wrapper);

    // Nothing moves between this call and the first checks, so they test the initial copy. The
    // changes further down test what the fakes pass on.
    wrapper.attachToFilteredImage(filtered.image, filtered.frame);
    expectFollows(*wrapper.holder(), *filtered.frame);
    expectFollows(*layer, *filtered.image);
    // Zooming, panning and resizing carry the layers along.
    filtered.image->setTransform(at(-300, -10, 2.0));
    filtered.frame->resize(Vec(120, 90));
    filtered.frame->setTransform(at(5, 6));
    // Hiding only the image must hide the layer, while the holder stays visible with its area.
    filtered.image->hide();
    expectFollows(*wrapper.holder(), *filtered.frame);
    expectFollows(*layer, *filtered.image);

    // The original image is not this wrapper's.
    ImageInArea original;
    wrapper.attachToOriginalImage(original.image, original.frame);
    EXPECT_FALSE(original.image->twin());
    EXPECT_FALSE(original.frame->twin());
}

TEST(OverlayWrappersTest, DetachingLeavesAnotherOverlaysTwinInPlace) {
    ImageInArea filtered;
    pc::FilteredOverlayWrapper first(WidgetRef(new gui::Widget(false, false)));
    pc::FilteredOverlayWrapper second(WidgetRef(new gui::Widget(false, false)));
    first.attachToFilteredImage(filtered.image, filtered.frame);
    // A source has one twin slot, so this attach replaces the first wrapper's twins. When the
    // first one detaches, it may clear a slot only if its own widget is still in it.
    second.attachToFilteredImage(filtered.image, filtered.frame);
    first.detachFromImages();
    EXPECT_EQ(filtered.image->twin().get(), second.overlay().get());
    EXPECT_EQ(filtered.frame->twin().get(), second.holder().get());
    second.detachFromImages();
    EXPECT_FALSE(filtered.image->twin());
    EXPECT_FALSE(filtered.frame->twin());

    // An area that is gone is skipped.
    {
        ImageInArea shortLived;
        // The image is the long-lived one, but the area loses the test's reference at the closing
        // brace. The detach that follows must cope with that and still clear the image's slot.
        second.attachToFilteredImage(filtered.image, shortLived.frame);
    }
    second.detachFromImages();
    EXPECT_FALSE(filtered.image->twin());
}

TEST(OverlayWrappersTest, AttachingElsewhereLetsThePreviousImageGo) {
    ImageInArea before, after;
    WidgetRef layer(new gui::Widget(false, false));
    pc::FilteredOverlayWrapper wrapper(layer);
    wrapper.attachToFilteredImage(before.image, before.frame);
    // There is no detach in between: attaching again has to release the old pair by itself, or two
    // images would drive the same layer.
    wrapper.attachToFilteredImage(after.image, after.frame);
    EXPECT_FALSE(before.image->twin());
    EXPECT_FALSE(before.frame->twin());
    // The old image moving does not drag the layer away from the new one.
    before.image->setTransform(at(400, 400));
    expectFollows(*layer, *after.image);
}

TEST(OverlayWrappersTest, AFullOverlayPairsBothImagesAndLetsGoWhenDestroyed) {
    ImageInArea original, filtered;
    WidgetRef filteredLayer(new gui::Widget(false, false));
    WidgetRef originalLayer(new gui::Widget(false, false));
    {
        // The filtered layer is passed first, yet the holder of the original is the first child,
        // so argument order and child order differ.
        pc::FullOverlay overlay(filteredLayer, originalLayer);
        EXPECT_EQ(overlay.firstChild(), overlay.holder(pc::FullOverlay::kOriginal).get());
        EXPECT_EQ(originalLayer->parent(), overlay.holder(pc::FullOverlay::kOriginal).get());
        EXPECT_EQ(filteredLayer->parent(), overlay.holder(pc::FullOverlay::kFiltered).get());
        overlay.attachToOriginalImage(original.image, original.frame);
        overlay.attachToFilteredImage(filtered.image, filtered.frame);
        expectFollows(*originalLayer, *original.image);
        expectFollows(*filteredLayer, *filtered.image);
        expectFollows(*overlay.holder(pc::FullOverlay::kFiltered), *filtered.frame);
        // Only the original's area changes here, which shows that the two holders are driven
        // separately after both attaches.
        original.frame->resize(Vec(10, 10));
        expectFollows(*overlay.holder(pc::FullOverlay::kOriginal), *original.frame);
    }
    // Destroyed, the overlay is nobody's twin, and the layers it shared are free again.
    for (TwinFake* w :
         {original.image.get(), original.frame.get(), filtered.image.get(), filtered.frame.get()}) {
        // The fakes outlive the overlay and hold their twin by shared pointer, so a slot left
        // filled would keep a widget alive and go on moving it.
        EXPECT_FALSE(w->twin());
    }
    // The test still holds both layers, so they survive the overlay. Their parent must be reset,
    // or it would point at a destroyed holder.
    EXPECT_EQ(filteredLayer->parent(), nullptr);
    EXPECT_EQ(originalLayer->parent(), nullptr);
}

TEST(OverlayWrappersTest, OneLayerGivenTwiceIsReported) {
    // Must exist before the overlay, because the report is made while the overlay is constructed.
    LogCapture log;
    WidgetRef layer(new gui::Widget(false, false));
    pc::FullOverlay overlay(layer, layer);
    EXPECT_TRUE(log.contains("origOverlay.get() != filteredOverlay.get()"));
    // The report does not stop construction: the overlay still ends up with two children.
    EXPECT_EQ(overlay.childCount(), 2u);
}

}  // namespace overlay_wrappers_test
