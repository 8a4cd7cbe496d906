/*
 * Assembles a widget tree for window tests: a generated picture goes through a gamma filter into a
 * lazy image, which an image widget draws, with a control-point overlay on the same rectangle and
 * a parameter panel and a curve editor beside them. They all hang from one background widget that
 * the constructor adds to the caller's root and the destructor takes out again, so the root must
 * outlive the scene. The members are public, and tests read the filtered image, the control points
 * and the curve data straight from them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"
#include "filtermodule/ParameterModel.h"
#include "filtermodule/gui/ParameterListWidget.h"
#include "filters/GammaFilter.h"
#include "filters/testing/Samples.h"
#include "gui/Widget.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "guiext/velm/ControlPointOverlay.h"
#include "guiext/widgets/FilteredLazyLogicalImage.h"
#include "guiext/widgets/ImageWidget.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"

namespace image_scene {

namespace gui = lumo::gui;
namespace fm = lumo::filtermodule;
using lumo::guiext::ControlPointOverlay;
using lumo::guiext::ControlPointSet;
using lumo::guiext::FilteredLazyLogicalImage;
using lumo::guiext::ImageWidget;
using lumo::guiext::LevelAndCurvesWidget;
using lumo::imaging::PfRGBA8;
using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Vec2i = lumo::math::GenVec<int, 2>;

inline String literal(const char* s) {
    return String(std::string(s));
}

// A picture of 240 x 180: colour ramps across and down and a darker disc, opaque.
inline lumo::filtering::kit::Flat<PfRGBA8> picture(int w, int h) {
    lumo::filtering::kit::Flat<PfRGBA8> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 3;
            const int dy = y - h / 2;
            // The disc is centred a third across and halfway down, with radius h / 4: for 240 x
            // 180 that is (80, 90) and 45. The strict comparison leaves the rim out, so (80, 46)
            // is inside and (80, 45) is not.
            const bool disc = dx * dx + dy * dy < (h / 4) * (h / 4);
            // Dividing by w - 1 makes the ramp reach 255 in the last column; for w = 240, x = 120
            // gives 30600 / 239 = 128. Both sides must be at least 2, or the divisor is zero.
            flat.at(x, y, 0) = static_cast<uint8_t>(x * 255 / (w - 1));
            flat.at(x, y, 1) = static_cast<uint8_t>(y * 255 / (h - 1));
            flat.at(x, y, 2) = disc ? 60 : 200;
            flat.at(x, y, 3) = 255;
        }
    }
    return flat;
}

// The image widget (a gamma-filtered lazy image of a picture) under a control-point overlay on
// the left, a parameter panel and the curve editor on the right, on the skin's window
// background.
struct ImageScene {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 420;
    static constexpr int kImageX = 20;
    static constexpr int kImageY = 20;
    static constexpr int kImageW = 240;
    static constexpr int kImageH = 180;
    static constexpr int kPanelX = 300;
    static constexpr float kGamma = 1.8f;

    explicit ImageScene(gui::Widget* root) : background(false, true), curves(literal("Curves")) {
        background.setStylePart(literal("WindowBackground"));
        background.resize(kWidth, kHeight);
        root->addChild(&background);

        source = lumo::filtering::kit::toImage<PfRGBA8>(picture(kImageW, kImageH), 64);
        gamma = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::GammaFilter(PfRGBA8, true));
        gamma->writeLock()->setParameter(String("gamma"), kGamma);
        lazy = FilteredLazyLogicalImage::create(Vec2i(kImageW, kImageH),
                                                FilteredLazyLogicalImage::Callback(), true);
        lazy->setFilter(gamma);
        lazy->addLayer(std::vector<FilteredLazyLogicalImage::ImagePtr>{source},
                       FilteredLazyLogicalImage::Strategy(), false);
        image.reset(new ImageWidget(false, false, false));
        image->setImage(lazy);
        background.addChild(image.get());
        image->setGeometry(kImageX, kImageY, kImageW, kImageH);

        points = lumo::util::SharedPtr<ControlPointSet>(
            new ControlPointSet(lumo::guiext::handletest::makeFilter(8)));
        lumo::guiext::ControlPointParameterUi ui;
        ui.label = literal("Brightness");
        ui.abbreviation = literal("B");
        points->setParameterDescription(literal("brightness"), ui);
        overlay.reset(new ControlPointOverlay);
        background.addChild(overlay.get());
        overlay->updateStyle();
        // The same rectangle as the image widget, so that a point's centre, given as a fraction of
        // the overlay, lands on window pixel x * 240 + 20 and y * 180 + 20. Tests convert with
        // these constants, so the two geometries must change together.
        overlay->setGeometry(kImageX, kImageY, kImageW, kImageH);
        overlay->setFlags(1);
        overlay->setControlPointSet(points);
        overlay->setPointsVisible(true);

        model = lumo::util::SharedPtr<fm::ParameterModel>(new fm::ParameterModel);
        fm::ParameterDescription d;
        d.components = 1;
        d.minimum[0] = 0;
        d.maximum[0] = 1;
        d.label = literal("Strength");
        model->addParameter(new fm::FloatParameter(literal("strength"), d, 0.4f));
        panel.reset(new fm::ParameterListWidget(model, std::vector<String>(), 0, 0, 4, 6, 0));
        background.addChild(panel.get());
        panel->setGeometry(kPanelX, 20, 320, 60);

        curveData = LevelAndCurvesWidget::DataPtr(new lumo::filtering::LevelsAndCurvesData);
        // The scene keeps its own handle to the channel's data, through which a test reads the
        // gamma that a drag in the editor has set.
        curves.addChannel(0, curveData);
        curves.setChannel(0);
        background.addChild(&curves);
        curves.updateStyle();
        curves.setGeometry(kPanelX, 110, 200, 230);
    }
    // The child widgets belong to this struct and not to the background, so they are detached
    // before the members are destroyed. Destruction then runs in reverse order of declaration,
    // from the curve editor back to the background. The background must still have its parent
    // here, since the parent pointer is used unchecked.
    ~ImageScene() {
        background.removeAllChildren();
        background.parent()->removeChild(&background);
    }

    gui::Widget background;
    FilteredLazyLogicalImage::ImagePtr source;
    lumo::filtering::SharedFilter gamma;
    lumo::util::SharedPtr<FilteredLazyLogicalImage> lazy;
    std::unique_ptr<ImageWidget> image;
    lumo::util::SharedPtr<ControlPointSet> points;
    std::unique_ptr<ControlPointOverlay> overlay;
    lumo::util::SharedPtr<fm::ParameterModel> model;
    std::unique_ptr<fm::ParameterListWidget> panel;
    LevelAndCurvesWidget::DataPtr curveData;
    LevelAndCurvesWidget curves;
};

}  // namespace image_scene
