#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "filtermodule/gui/ParameterSliderBase.h"
#include "filters/Dezoraza.h"
#include "gui/mac/tests/SecondXClient.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/sorrel/src/common/filter_module/image_button.h"
#include "plugin/sorrel/src/common/filter_module/tests/window/FilmWindowFixture.h"
#include "plugin/sorrel/src/common/gui/spinbox.h"

namespace film_window_test {

namespace {

using second_x_client::SecondXClient;

// Types a path as a user does on a US keyboard: letters, digits and . / - _ (the last with
// Shift), upper-case letters with Shift.
void typePath(SecondXClient& c, const std::string& text) {
    for (const char ch : text) {
        KeySym key = NoSymbol;
        bool shift = false;
        if (ch >= 'a' && ch <= 'z') {
            key = XK_a + (ch - 'a');
        } else if (ch >= 'A' && ch <= 'Z') {
            key = XK_a + (ch - 'A');
            shift = true;
        } else if (ch >= '0' && ch <= '9') {
            key = XK_0 + (ch - '0');
        } else if (ch == '.') {
            key = XK_period;
        } else if (ch == '/') {
            key = XK_slash;
        } else if (ch == '-') {
            key = XK_minus;
        } else if (ch == '_') {
            key = XK_minus;
            shift = true;
        }
        ASSERT_NE(key, NoSymbol) << "cannot type '" << ch << "'";
        const KeyCode shiftCode = XKeysymToKeycode(c.display, XK_Shift_L);
        const KeyCode code = XKeysymToKeycode(c.display, key);
        // A few milliseconds apart: GLFW takes a press at the very time of the last one for a
        // repeat.
        if (shift) {
            XTestFakeKeyEvent(c.display, shiftCode, 1, 5);
        }
        XTestFakeKeyEvent(c.display, code, 1, 5);
        XTestFakeKeyEvent(c.display, code, 0, 5);
        if (shift) {
            XTestFakeKeyEvent(c.display, shiftCode, 0, 5);
        }
        XFlush(c.display);
    }
}

// A JPEG of 96 x 64 pixels in bands of red and blue, none of the test image's colours.
std::string writeExposurePicture(const fs::path& folder) {
    fs::create_directories(folder);
    orvane::imagefile::ImageFile image;
    image.type = orvane::imagefile::FileType::Jpeg;
    image.width = 96;
    image.height = 64;
    image.samples.resize(image.rowBytes() * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &image.samples[size_t(y) * image.rowBytes() + size_t(x) * 3];
            const bool red = (y / 16) % 2 == 0;
            p[0] = red ? 230 : 30;
            p[1] = 40;
            p[2] = red ? 30 : 230;
        }
    }
    const fs::path path = folder / "exposure.jpg";
    orvane::imagefile::writeImageFile(image, path.string());
    return fs::absolute(path).lexically_normal().string();
}

bool contains(const std::vector<pc::OICInterface*>& list, pc::OICInterface* control) {
    return std::find(list.begin(), list.end(), control) != list.end();
}

}  // namespace

// Each film module of the registry puts its section into the side panel beside the image:
// inside the panel, drawn with the product's skin alone, with more than a flat background.
TEST_F(FilmWindowTest, EachModuleSectionShowsInTheSidePanelBesideTheImage) {
    if (HasFatalFailure()) {
        return;
    }
    for (const String& id : scene->registry->registeredIds()) {
        const std::string name = id.c_str();
        if (name == "OriginalImageFilter") {
            continue;  // the unprocessed image has no section
        }
        SCOPED_TRACE(name);
        ASSERT_TRUE(show(name.c_str()));
        gui::Widget* section = scene->section();
        ASSERT_TRUE(section);
        const Rect panel = windowRect(*scene->sidePanel());
        const Rect drawn = windowRect(*section);
        EXPECT_GE(drawn.mins.x, panel.mins.x);
        EXPECT_LE(drawn.maxs.x, panel.maxs.x + 0.5);
        EXPECT_GE(drawn.mins.x, paneRect().maxs.x - 0.5) << "the section covers the image";
        EXPECT_GT(drawn.height(), 30.0);
        const gui::testing::Screenshot s = shot();
        EXPECT_EQ(fallbackPixels(s), 0) << "the skin lacks a part the section or window draws";
        const Rect visible(drawn.mins, Vec(drawn.maxs.x, std::min(drawn.maxs.y, panel.maxs.y)));
        EXPECT_GT(coloursIn(s, visible), 4u) << "the section shows nothing but its background";
        keep(s, "section-" + name);
    }
}

// The bokeh's style buttons, clicked with the mouse, swap the ellipse on the image for the
// tilt-shift band and back; the spin box's arrows step the dezoraza shape, wrapping at the
// first, and its preview follows.
TEST_F(FilmWindowTest, BokehStyleButtonsSwapTheControlAndTheArrowsStepTheShape) {
    if (HasFatalFailure()) {
        return;
    }
    std::vector<pc::OICInterface*> front;
    const pc::ScopedConnection following =
        pc::scoped(controller->overlayManager->connectFrontListChanged(
            [&front](const pc::OverlayManager::ControlList& list) { front = list; }));
    ASSERT_TRUE(show("OrlenBokehEllipse"));
    pc::OICInterface* ellipse = scene->film().onImageControl(String("bokeh_ellipse_control"));
    pc::OICInterface* band = scene->film().onImageControl(String("bokeh_tilt_shift_control"));
    ASSERT_TRUE(ellipse && band);
    EXPECT_TRUE(contains(front, ellipse));
    EXPECT_FALSE(contains(front, band));
    for (pc::OICInterface* c : {ellipse, band}) {
        c->setAutoHide(false);
    }
    auto* styles = inSection<gui::MultiToggleButtonGroup>();
    ASSERT_TRUE(styles);
    ASSERT_EQ(styles->buttonCount(), 2u);
    const auto style = [&] {
        return scene->film().model()->getValue<int>(String("radius_mode"))->get();
    };
    settle(200);
    const gui::testing::Screenshot withEllipse = shot();
    keep(withEllipse, "bokeh-ellipse");

    // A slow run may still be handling the press when the click's settling time is over, so
    // each click waits for what it does.
    click(middleOf(*styles->button(1)));
    EXPECT_TRUE(pumpUntil([&] { return style() == 1; })) << "the band style was not chosen";
    EXPECT_TRUE(contains(front, band)) << "the band is not on the image";
    EXPECT_FALSE(contains(front, ellipse)) << "the ellipse stayed on the image";
    EXPECT_TRUE(styles->isButtonChecked(1));
    EXPECT_FALSE(styles->isButtonChecked(0));
    waitForPreview();
    const gui::testing::Screenshot withBand = shot();
    keep(withBand, "bokeh-tilt-shift");
    EXPECT_GT(changedPixels(withEllipse, withBand, paneRect()), 200)
        << "the image looks the same with the band";

    click(middleOf(*styles->button(0)));
    EXPECT_TRUE(pumpUntil([&] { return style() == 0; })) << "the ellipse style was not chosen";
    EXPECT_TRUE(contains(front, ellipse));
    EXPECT_FALSE(contains(front, band));

    auto* spinbox = inSection<lumo::sorrel::OrlenSpinbox>();
    ASSERT_TRUE(spinbox);
    const std::vector<gui::ScrollButton*> arrows = descendants<gui::ScrollButton>(spinbox);
    ASSERT_EQ(arrows.size(), 2u);
    const auto shape = [&] {
        return scene->film().model()->getValue<int>(String("dezorazaType"))->get();
    };
    const int first = shape();
    const Rect box = windowRect(*spinbox);
    struct Step {
        gui::ScrollButton* arrow;
        int expected;
    };
    const int count = lumo::filtering::kDezorazaTypeCount;
    for (const Step& step :
         {Step{arrows[1], (first + 1) % count}, Step{arrows[1], (first + 2) % count},
          Step{arrows[0], (first + 1) % count}, Step{arrows[0], first},
          Step{arrows[0], (first + count - 1) % count}}) {
        const lumo::sorrel::OrlenSpinbox::ImagePtr before = spinbox->image();
        settle(100);
        const gui::testing::Screenshot previous = shot();
        click(middleOf(*step.arrow));
        EXPECT_TRUE(pumpUntil([&] { return shape() == step.expected; }))
            << "the shape is " << shape() << ", not " << step.expected;
        EXPECT_TRUE(pumpUntil([&] { return spinbox->image().get() != before.get(); }))
            << "the preview was not redrawn";
        settle(100);
        EXPECT_GT(changedPixels(previous, shot(), box), 10) << "the shown preview stayed";
    }
    keep(shot(), "bokeh-dezoraza");
}

// The double exposure's image button opens the drawn file dialog; the user types the test
// JPEG's path and presses Return: the picture lands in the user's texture folder, the button
// shows it with the remove icon, and the blur sliders step aside.
TEST_F(FilmWindowTest, SecondExposurePickedThroughTheFileDialogShowsOnItsButton) {
    if (HasFatalFailure()) {
        return;
    }
    const std::string picture = writeExposurePicture(scratch / "picked");
    ASSERT_TRUE(show("DoubleExposure"));
    auto* button = inSection<lumo::sorrel::ImageButton>();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->showsRemoveIcon());
    const lumo::sorrel::ImageButton::ImagePtr preset = button->image();
    const Rect face = windowRect(*button);
    const gui::testing::Screenshot before = shot();
    const size_t steps = controller->history->redoOffset();

    std::atomic<bool> typed{false};
    std::thread user([&] {
        SecondXClient c;
        if (SecondXClient::waitFor([&] { return c.focusedWindowTitled("Open") != 0; })) {
            typePath(c, picture);
            c.key(XK_Return);
            typed = true;
        }
    });
    // The click runs the dialog; the user thread answers it.
    click(middleOf(*button));
    user.join();
    ASSERT_TRUE(typed) << "no dialog titled Open took the focus";
    ASSERT_TRUE(pumpUntil([&] { return button->showsRemoveIcon(); })) << "no picture was taken";
    EXPECT_TRUE(controller->errors.empty());

    const std::string stored =
        scene->film().model()->getValue<String>(String("TextureFileName"))->get().c_str();
    EXPECT_EQ(fs::path(stored).parent_path(),
              fs::path(controller->map->userTextureFolder().c_str()).lexically_normal())
        << stored;
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_EQ(controller->history->redoOffset(), steps + 1) << "picking is one step";
    EXPECT_NE(button->image().get(), preset.get());
    for (auto* slider : descendants<fm::ParameterSliderBase>(scene->section())) {
        ASSERT_TRUE(slider->parameter());
        const std::string name = slider->parameter()->name().c_str();
        EXPECT_EQ(slider->visible(), name != "zoomStrength" && name != "rotateStrength") << name;
    }
    waitForPreview();
    const gui::testing::Screenshot after = shot();
    keep(after, "double-exposure-picked");
    EXPECT_GT(changedPixels(before, after, face), int(face.width() * face.height() / 4))
        << "the button does not show the picture";
}

// A curve point dragged in the levels-and-curves editor is one step of history; Command Z
// takes the curve back.
TEST_F(FilmWindowTest, CurveDragInLevelsAndCurvesIsOneUndoStep) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("LevelsAndCurvesFilter"));
    auto* editor = inSection<lumo::guiext::LevelAndCurvesWidget>();
    ASSERT_TRUE(editor);
    auto* curve = scene->film().model()->getValue(String("lacdataRGB"));
    ASSERT_TRUE(curve);
    const std::string original = curve->toString().c_str();
    const auto curveText = [curve] { return std::string(curve->toString().c_str()); };
    const size_t steps = controller->history->redoOffset();

    // The composite curve is drawn in the skin's accent colour, over the editor's own field.
    settle(100);
    const gui::testing::Screenshot before = shot();
    const Rect graph = windowRect(*editor);
    int curvePixels = 0;
    for (int y = int(graph.mins.y); y < int(graph.maxs.y); ++y) {
        for (int x = int(graph.mins.x); x < int(graph.maxs.x); ++x) {
            curvePixels += widget_window_fixture::near(before, x, y, 242, 153, 51);
        }
    }
    EXPECT_GT(curvePixels, int(graph.width() / 2)) << "the editor shows no curve";

    const Vec from = editor->mapToViewport(editor->toPixel(lumo::math::Vec2f(0.5f, 0.5f)));
    drag(from, from + Vec(0, -40));
    waitForPreview();
    keep(shot(), "levels-and-curves-dragged");
    EXPECT_NE(curveText(), original) << "the drag left the curve as it was";
    EXPECT_EQ(controller->history->redoOffset(), steps + 1) << "the drag is not one step";

    undoKey();
    EXPECT_EQ(curveText(), original) << "Command Z left the curve changed";
    EXPECT_EQ(controller->history->redoOffset(), steps);
}

// "Control Points": opened, its add button clicked, then a click on the image adds one point,
// which the section's list shows.
TEST_F(FilmWindowTest, ControlPointAddedByAClickIsListed) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("OrlenGlobalAdjustments"));
    auto* points = dynamic_cast<lumo::guiext::ControlPointSet*>(scene->film().model().get());
    ASSERT_TRUE(points);
    ASSERT_EQ(points->numControlPoints(), 0);
    auto* twirler = inSection<lumo::sorrel::ConnectionHoldingToggleButton>();
    ASSERT_TRUE(twirler);
    click(middleOf(*twirler));
    EXPECT_TRUE(twirler->isChecked());
    auto* add = inSection<pc::DeactivateOnNextClickToggleButton>();
    ASSERT_TRUE(add);
    ASSERT_TRUE(pumpUntil([&] { return add->visible() && add->height() > 0; }))
        << "the section did not open";
    settle(300);
    keep(shot(), "control-points-open");
    click(middleOf(*add));
    EXPECT_TRUE(scene->film()._addingControlPoint.get());

    const Vec on = paneRect().center() + Vec(-120, 60);
    click(on);
    EXPECT_EQ(points->numControlPoints(), 1) << "the click added no point";
    ASSERT_TRUE(pumpUntil([&] {
        return descendants<pc::ControlPointListWidget::ControlPointListItem>(scene->section())
                   .size() == 1;
    })) << "the list does not show the point";
    waitForPreview();
    keep(shot(), "control-point-added");
}

}  // namespace film_window_test
