#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/mac/MenuMac.h"
#include "gui/mac/MenuPopup.h"
#include "gui/testing/RecordingCanvas.h"

namespace menu_popup_test {

namespace gui = lumo::gui;
using String = lumo::text::FastString<char>;
using Rect = gui::Widget::Rect;

// The filled rectangles of a paint, as (x, y, width, height).
std::vector<Rect> filled(gui::MenuRows& rows) {
    gui::testing::RecordingCanvas canvas;
    rows.paint(canvas);
    std::vector<Rect> rects;
    for (const auto& call : canvas.calls) {
        if (call.what == "fillRectGradient") {
            rects.emplace_back(call.points[0], call.points[1]);
        }
    }
    return rects;
}

// Open, a separator, Save, Close: the background, the separator's line and, with a row
// highlighted, its band are drawn inside the rows' own places, and the row a position picks is
// the one drawn under it.
TEST(MenuPopupTest, RowsAreDrawnWhereTheyArePicked) {
    gui::MenuMac menu(false);
    std::vector<gui::MenuItem*> items{menu.addItem(String("Open"), gui::KeyShortcut{})};
    menu.addSeparator();
    items.push_back(menu.item(1));
    items.push_back(menu.addItem(String("Save"), gui::KeyShortcut{}));
    items.push_back(menu.addItem(String("Close"), gui::KeyShortcut{}));
    gui::MenuRows rows(items);
    const gui::Widget::Vec size = rows.preferredSize();
    rows.setGeometry(0, 0, size.x, size.y);

    std::vector<Rect> rects = filled(rows);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].maxs, size) << "the background covers the window";
    const Rect separatorRow = rows.rowRect(1);
    EXPECT_EQ(rects[1].height(), 1.0) << "the separator is a line";
    EXPECT_GE(rects[1].mins.y, separatorRow.mins.y);
    EXPECT_LE(rects[1].maxs.y, separatorRow.maxs.y);

    for (int row : {0, 2, 3}) {
        rows.setHighlighted(row);
        rects = filled(rows);
        ASSERT_EQ(rects.size(), 3u) << row;
        // Behind the rows' texts: the background, then the band and the separator's line.
        const Rect band = rects[1].height() > 1 ? rects[1] : rects[2];
        EXPECT_EQ(band, rows.rowRect(row)) << row;
        EXPECT_EQ(band.height(), double(gui::MenuMac::kRowHeight)) << row;
        EXPECT_LE(band.maxs.y, size.y) << "row " << row << " lies inside the window";
        EXPECT_LE(band.maxs.x, size.x) << row;
        EXPECT_EQ(rows.rowAt(band.mins + gui::Widget::Vec(10, 1)), row);
        EXPECT_EQ(rows.rowAt(band.maxs - gui::Widget::Vec(10, 1)), row);
    }
}

}  // namespace menu_popup_test
