#include <algorithm>
#include <memory>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/LabeledScrollBar.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace labeled_scroll_bar_test {

using namespace widgets_testing;
using lumo::gui::LabeledScrollBar;
using lumo::gui::LabelTick;
using Section = LabeledScrollBar::Section;

// A vertical bar 16 x 220 with 10-unit buttons: the sections share a span of 180 from y = 20.
class LabeledScrollBarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["ScrollBar/Size"] = 16;
        style->metrics["ScrollBar/ButtonSize"] = 10;
        bar.reset(new LabeledScrollBar(1));
        root->addChild(bar.get());
        bar->resize(16, 220);
    }
    void TearDown() override {
        bar.reset();
        WidgetsTest::TearDown();
    }

    std::unique_ptr<LabeledScrollBar> bar;
};

TEST_F(LabeledScrollBarTest, SectionsGetTicksAndLabelsThatFit) {
    bar->setSections({{0, str("A")}, {0.5, str("Beta")}, {0.9, str("Long")}});
    ASSERT_EQ(bar->labels().size(), 3u);
    ASSERT_EQ(bar->ticks().size(), 3u);
    // Ticks: centred across, on each section's end, rounded.
    EXPECT_EQ(bar->ticks()[0]->size(), Vec(8, 2));
    EXPECT_EQ(bar->ticks()[0]->position(), Vec(4, 110));
    EXPECT_EQ(bar->ticks()[1]->position(), Vec(4, 182));
    EXPECT_EQ(bar->ticks()[2]->parent(), nullptr);
    // Labels turned upwards and centred on their sections, hidden where they do not fit.
    const auto& first = *bar->labels()[0];
    const Vec s = first.size();
    ASSERT_GT(s.x, 0);
    EXPECT_TRUE(first.visible());
    EXPECT_EQ(first.position(), Vec(8 - s.y / 2, 65 + s.x / 2));
    const Vec topOfText = first.transform().map(Vec(s.x, 0));
    EXPECT_NEAR(topOfText.y, 65 - s.x / 2, 1e-9);
    EXPECT_TRUE(bar->labels()[1]->visible());
    EXPECT_FALSE(bar->labels()[2]->visible());  // 18 long, the text is wider
    EXPECT_EQ(text(bar->labels()[2]->caption()), "Long");
    // Labels and ticks lie over the track and under the thumb.
    const std::vector<Widget*> kids = bar->children();
    const std::vector<Widget*> expected = {bar->labels()[0], bar->ticks()[0], bar->labels()[1],
                                           bar->ticks()[1], bar->labels()[2]};
    const auto at = std::find(kids.begin(), kids.end(), bar->labels()[0]);
    ASSERT_NE(at, kids.end());
    EXPECT_EQ(std::vector<Widget*>(at, at + 5), expected);
    EXPECT_EQ(kids.size(), 5u + 5u);  // the bar's own five parts
}

TEST_F(LabeledScrollBarTest, FewerSectionsDetachTheRestAndMoreReuseThem) {
    bar->setSections({{0, str("A")}, {0.5, str("B")}, {0.75, str("C")}});
    const std::vector<lumo::gui::Label*> labels = bar->labels();
    bar->setSections({{0, str("Only")}});
    EXPECT_EQ(bar->labels(), labels);
    EXPECT_EQ(labels[0]->parent(), bar.get());
    EXPECT_EQ(labels[1]->parent(), nullptr);
    EXPECT_EQ(bar->ticks()[0]->parent(), nullptr);
    // One section spans the whole track between the two 10-unit gaps.
    EXPECT_NEAR(labels[0]->position().y, 20 + 90 + labels[0]->width() / 2, 1e-9);
    bar->setSections({});
    EXPECT_EQ(labels[0]->parent(), nullptr);
    bar->setSections({{0, str("X")}, {0.5, str("Y")}});
    EXPECT_EQ(bar->labels(), labels);
    EXPECT_EQ(labels[1]->parent(), bar.get());
    EXPECT_EQ(bar->ticks()[0]->parent(), bar.get());
}

TEST(LabelTick, FillsItselfInTranslucentGrey) {
    LabelTick tick;
    tick.resize(8, 2);
    EXPECT_FALSE(tick.acceptsClicks(Vec(1, 1)));
    lumo::gui::testing::RecordingCanvas canvas;
    tick.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].points[1], Vec(8, 2));
    EXPECT_FLOAT_EQ(canvas.calls[0].colors[3].a, 0.4f);
}

}  // namespace labeled_scroll_bar_test
