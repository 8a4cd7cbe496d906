/*
 * Checks the widget that shows one preset: its overlay buttons, thumbnail requests, thumbnail
 * geometry, name editing and favourite star. A fixture builds presets of a chosen type and wraps
 * one at a time in a widget of standard size. The tests then emit signals, paint on a recording
 * canvas or send key events, and look at the widget and its preset afterwards.
 */
#include "plugin/common/stylebrowser/PresetImageWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/LineEditPane.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_image_widget_test {

using namespace preset_testing;
using Vec = lumo::gui::Widget::Vec;

pc::PresetWidgetTexts texts() {
    // The order has to match the fields of PresetWidgetTexts. In the first text "%*" is replaced
    // by the preset's name, giving "Apply Preset Mine" as a tool tip.
    return {L("Apply Preset %*"),
            L("Add to Favorites"),
            L("Rename this preset."),
            L("Click to update this preset with the current settings"),
            L("Click to delete this preset"),
            L("Click to export this preset")};
}

class PresetImageWidgetTest : public PresetTest {
protected:
    template <pc::PresetType T>
    pc::Preset::Ptr preset(const char* name) {
        // Creates the preset on its own, without adding it to the preset data. The renaming test
        // goes through data() instead, as it changes a stored preset.
        return pc::Preset::Ptr(new pc::TypedPreset<T>(stack(name)));
    }
    pc::PresetImageWidget& make(const pc::Preset::Ptr& p) {
        // Replaces the widget of an earlier call, so a reference returned before must not be used
        // any more.
        widget.reset(new pc::PresetImageWidget(p, texts(), true));
        widget->resize(pc::PresetImageWidget::sizeForThumbnailSize(210, 126));
        return *widget;
    }
    void TearDown() override {
        // The widget goes before the base teardown, so it never outlives the test environment it
        // was built in.
        widget.reset();
        PresetTest::TearDown();
    }
    std::unique_ptr<pc::PresetImageWidget> widget;
};

TEST_F(PresetImageWidgetTest, TheOverlayAndTheRenamingFollowThePresetType) {
    struct Case {
        pc::Preset::Ptr preset;
        bool update, remove, exportButton;
        bool renamable;
    };
    const Case cases[] = {{preset<pc::User>("Mine"), true, true, true, true},
                          {preset<pc::Imported>("Theirs"), false, true, true, false},
                          {preset<pc::BuiltIn>("Shipped"), false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.preset->name()));
        pc::PresetImageWidget& w = make(c.preset);
        pc::PresetImageOverlay* overlay = w.overlay();
        // A type that allows none of the buttons gets no overlay at all, so `remove` doubles as
        // the expectation for the overlay itself.
        EXPECT_EQ(overlay != nullptr, c.remove);
        if (overlay) {
            EXPECT_EQ(overlay->updateButton() != nullptr, c.update);
            EXPECT_EQ(overlay->deleteButton() != nullptr, c.remove);
            EXPECT_EQ(overlay->exportButton() != nullptr, c.exportButton);
            EXPECT_FALSE(overlay->visible());
        }
        EXPECT_EQ(str(w.nameLabel().toolTip()), c.renamable ? "Rename this preset." : "");
        EXPECT_EQ(str(w.toolTip()), "Apply Preset " + str(c.preset->name()));
    }
}

TEST_F(PresetImageWidgetTest, OnlyASingleClickOnAnOverlayButtonCounts) {
    pc::PresetImageWidget& w = make(preset<pc::User>("Mine"));
    int updates = 0, deletes = 0;
    w.overlay()->updateClicked.connect([&] { ++updates; });
    w.overlay()->deleteClicked.connect([&] { ++deletes; });
    // The signal carries the click count. A 2, as in a double click, must do nothing, or a quick
    // second click would update or delete once more.
    w.overlay()->updateButton()->OnClick.emit(2);
    w.overlay()->deleteButton()->OnClick.emit(2);
    EXPECT_EQ(updates + deletes, 0);
    w.overlay()->updateButton()->OnClick.emit(1);
    EXPECT_EQ(updates, 1);
    // The update button sits at the bottom right, delete at the top left, export top right.
    w.overlay()->resize(Vec(210, 126));
    // The buttons are 19 units wide and high, so the bottom right one starts at 210 - 19 = 191 and
    // 126 - 19 = 107.
    EXPECT_EQ(w.overlay()->updateButton()->position(), Vec(191, 107));
    EXPECT_EQ(w.overlay()->deleteButton()->position(), Vec(0, 0));
    EXPECT_EQ(w.overlay()->exportButton()->position(), Vec(191, 0));
}

TEST_F(PresetImageWidgetTest, PaintingAsksForAThumbnailOnlyWithAnImageAndOnce) {
    const pc::Preset::Ptr p = preset<pc::User>("Mine");
    pc::PresetImageWidget& w = make(p);
    int asked = 0;
    w.imageNeeded.connect([&] {
        ++asked;
        // This mark is what keeps the second paint from asking again. The handler has to set it,
        // and resetThumbnail() clears it further down, which makes the next paint ask a second
        // time.
        p->markThumbnailRequested();
    });
    lumo::gui::testing::RecordingCanvas canvas;
    w.paint(canvas);
    EXPECT_EQ(asked, 0);
    controller->imageAvailable.set(true);
    w.paint(canvas);
    w.paint(canvas);
    EXPECT_EQ(asked, 1);
    p->resetThumbnail();
    w.paint(canvas);
    EXPECT_EQ(asked, 2);
}

TEST_F(PresetImageWidgetTest, SmallThumbnailsCoverTheBoxLargeOnesKeepTheirSize) {
    struct Case {
        Vec image, scale, drawn;
    };
    // A worked case: 40 x 40 pixels on a doubled display are 20 x 20 points, enlarged by 126 / 20
    // = 6.3 to 126 x 126. The 300 x 90 image would need 420 points of width at full height and is
    // cut back to 210.
    const Case cases[] = {
        {Vec(60, 80), Vec(1, 1), Vec(103, 126)},    // covered as 103 x 137.33, then stretched
        {Vec(210, 126), Vec(1, 1), Vec(210, 126)},  // its own size
        {Vec(300, 90), Vec(1, 1), Vec(210, 126)},   // wide and low: the width is capped
        {Vec(40, 40), Vec(2, 2), Vec(126, 126)},    // in points on a doubled display
        {Vec(0, 0), Vec(1, 1), Vec(126, 126)},      // no pixels: one pixel, covering the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.x) + "x" + std::to_string(c.image.y));
        const auto r = pc::PresetImageWidget::thumbnailRect(c.image, c.scale);
        EXPECT_EQ(r.mins, Vec(2, 2));
        EXPECT_NEAR(r.maxs.x - r.mins.x, c.drawn.x, 1e-9);
        EXPECT_NEAR(r.maxs.y - r.mins.y, c.drawn.y, 1e-9);
    }
    // The widget adds 4 to the width and 22 to the height of the thumbnail: 210 + 4 = 214 and 126
    // + 22 = 148.
    EXPECT_EQ(pc::PresetImageWidget::sizeForThumbnailSize(210, 126), Vec(214, 148));
}

TEST_F(PresetImageWidgetTest, AnEmptyNameBringsTheOldOneBackAndTheStarFollowsThePreset) {
    pc::PresetImageWidget& w = make(data().addPreset(L("Warm"), stack("Warm"), false));
    w.nameLabel().setText(L(""), false);
    // Emitting the signal stands in for the end of an edit. An empty text must restore the label
    // and leave the preset's name unchanged.
    w.nameLabel().OnEditFinished.emit(true);
    EXPECT_EQ(str(w.nameLabel().text()), "Warm");
    EXPECT_EQ(str(w.preset()->name()), "Warm");

    w.nameLabel().setText(L("Warmer"), false);
    w.nameLabel().OnEditFinished.emit(true);
    EXPECT_EQ(str(w.preset()->name()), "Warmer");
    EXPECT_EQ(str(w.toolTip()), "Apply Preset Warmer");

    std::vector<bool> toggled;
    w.favoriteToggled.connect([&](bool on) { toggled.push_back(on); });
    // The change is made in the preset data and not on the star button, so the widget has to pick
    // it up from there and report it in order.
    data().setFavorite(w.preset(), true);
    data().setFavorite(w.preset(), false);
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.favoriteButton()->isChecked());
}

TEST_F(PresetImageWidgetTest, CommandKeysStayInTheNameEditor) {
    pc::PresetImageWidget& w = make(preset<pc::User>("Warm"));
    lumo::gui::LineEditPane& pane = *w.nameLabel().lineEdit()->pane();
    const auto command = [&](int key) {
        return pane.onKeyDown(lumo::gui::KeyEvent(key, lumo::gui::ModCommand, false));
    };
    // Command+Z would reach the application's undo through an ordinary line edit.
    EXPECT_TRUE(command('Z'));
    EXPECT_EQ(str(w.nameLabel().lineEdit()->text()), "Warm");
    EXPECT_TRUE(command('A'));
    // With the whole name selected by Command+A, this key has to leave the editor empty.
    EXPECT_TRUE(command(lumo::gui::KcBackspace));
    EXPECT_EQ(str(w.nameLabel().lineEdit()->text()), "");
}

}  // namespace preset_image_widget_test
