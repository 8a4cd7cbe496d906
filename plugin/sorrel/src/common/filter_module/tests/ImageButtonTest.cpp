/*
 * Paints an image button onto a recording canvas and compares what was drawn, and in which order,
 * with the expected names. It covers a button with no image and the add icon, then one with an
 * image and the remove icon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtering/tests/TestFilters.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/sorrel/src/common/filter_module/image_button.h"

namespace image_button_test {

using lumo::sorrel::ImageButton;
using Paints = std::vector<std::string>;

class ImageButtonTest : public widgets_testing::WidgetsTest {
protected:
    // What one paint of `button` draws, in order, icons by name; nothing of its style part.
    Paints paintOnce(ImageButton& button, lumo::gui::testing::PaintRecordingCanvas& canvas) {
        // The style's record outlives a single paint and is emptied here. The canvas is not, so
        // each call needs a fresh one.
        style->drawn.clear();
        button.paint(canvas);
        Paints out;
        for (const auto& p : canvas.paints) {
            out.push_back(p.what);
        }
        for (const auto& d : style->drawn) {
            out.push_back(d.part);
        }
        return out;
    }
};

TEST_F(ImageButtonTest, DrawsPictureOutlineAndTheIconOfItsState) {
    auto* button = new ImageButton(ImageButton::ImagePtr());
    root->addChild(button);
    button->updateStyle();
    // The fractional size is rounded to whole pixels when the image is drawn: 40.4 becomes 40 and
    // 29.6 becomes 30, as checked below.
    button->setGeometry(lumo::gui::Widget::Rect(0, 0, 40.4, 29.6), nullptr);
    lumo::gui::testing::PaintRecordingCanvas empty;
    EXPECT_EQ(paintOnce(*button, empty), (Paints{"strokeRect", "icon:mlw-doubleexposure-add"}));

    button->setImage(lumo::filtering::testing::PatternImage::create(lumo::math::Vec2i(8, 6),
                                                                    lumo::math::Vec2i(8, 8)));
    button->setShowRemoveIcon(true);
    lumo::gui::testing::PaintRecordingCanvas canvas;
    EXPECT_EQ(paintOnce(*button, canvas),
              (Paints{"drawImage", "strokeRect", "icon:mlw-doubleexposure-remove"}));
    EXPECT_EQ(canvas.paints[0].rect.width(), 40);
    EXPECT_EQ(canvas.paints[0].rect.height(), 30);
    EXPECT_EQ(canvas.paints[0].image, button->image());
    EXPECT_EQ(canvas.paints[1].width, 1.0);
    delete button;
}

}  // namespace image_button_test
