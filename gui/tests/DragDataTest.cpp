/*
 * Checks the data side of drag and drop and the making of clipboards. Operations are bit masks:
 * two masks are reduced to one agreed operation, and a mask can be printed for logs. Drag data is
 * built from one string or from a list and must keep its items unchanged. Clipboards come from a
 * replaceable process-wide maker, and a counting clipboard shows when the objects are made and
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/DragData.h"
#include "gui/Event.h"
#include "gui/ExchangeContext.h"

namespace drag_data_test {

namespace gui = lumo::gui;
using String = gui::DragData::String;

TEST(DragDataTest, NegotiationPrefersMoveThenCopyThenLink) {
    struct Case {
        int32_t a, b, expected;
    };
    // 7 and 3 share the bits 1 and 2, and copy wins over link. 5 and 6 share just 4, which is
    // move. 1 and 6 share nothing, which gives 0.
    const Case cases[] = {
        {7, 3, gui::DoCopy}, {5, 6, gui::DoMove}, {1, 6, 0},
        {7, 7, gui::DoMove}, {1, 3, gui::DoLink}, {0, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui::negotiateDragOperation(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
}

TEST(DragDataTest, TheTextFormShowsTheLinkCopyAndMoveBits) {
    EXPECT_EQ(gui::dragOperationText(0), "DragOperation: Link:0 Copy:0 Move:0");
    EXPECT_EQ(gui::dragOperationText(6), "DragOperation: Link:0 Copy:1 Move:1");
    EXPECT_EQ(gui::dragOperationText(7), "DragOperation: Link:1 Copy:1 Move:1");
}

TEST(DragDataTest, OnePathMakesOneItemAndTheListIsKeptAsGiven) {
    const gui::DragData one(String("text/uri-list"), String("/tmp/a b.png"), gui::DoCopy, nullptr,
                            lumo::util::SharedPtr<lumo::imaging::Image>(),
                            lumo::math::GenVec<int, 2>(3, 4));
    ASSERT_EQ(one.items.size(), 1u);
    // The space in the path must not split it into two items.
    EXPECT_EQ(one.items[0], String("/tmp/a b.png"));
    EXPECT_EQ(one.operations, gui::DoCopy);
    // The extra parentheses keep the comma in the template arguments from being read as a
    // separator of macro arguments.
    EXPECT_EQ(one.imageOffset, (lumo::math::GenVec<int, 2>(3, 4)));
    const std::vector<String> texts = {String("one"), String("two")};
    const gui::DragData many(String("text/plain"), texts, gui::DoCopy | gui::DoMove, nullptr,
                             lumo::util::SharedPtr<lumo::imaging::Image>(),
                             lumo::math::GenVec<int, 2>(0, 0));
    EXPECT_EQ(many.items, texts);
    EXPECT_EQ(many.mimeType, String("text/plain"));
}

// A clipboard that counts the live objects of its kind.
class CountedClipboard : public gui::Clipboard {
public:
    CountedClipboard() { ++live(); }
    ~CountedClipboard() override { --live(); }
    // The count outlives a single test, so a test has to bring it back to 0 for the next one to
    // start even.
    static int& live() {
        static int count = 0;
        return count;
    }
    bool hasFormat(const std::string&) override { return false; }
    bool getText(const std::string&, std::string&) override { return false; }
    bool getList(const std::string&, std::vector<std::string>&) override { return false; }
    void setText(const std::string&, const std::string&) override {}
    void setList(const std::string&, const std::vector<std::string>&) override {}
};

TEST(DragDataTest, EachClipboardRequestMakesAnObjectThatGoesWithItsLastPointer) {
    gui::setClipboardMaker(std::function<gui::Clipboard*()>());
    // An empty maker is allowed and yields an empty pointer.
    EXPECT_FALSE(gui::createClipboard());
    gui::setClipboardMaker([]() -> gui::Clipboard* { return new CountedClipboard; });
    {
        const lumo::util::SharedPtr<gui::Clipboard> a = gui::createClipboard();
        const lumo::util::SharedPtr<gui::Clipboard> b = gui::createClipboard();
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(CountedClipboard::live(), 2);
    }
    EXPECT_EQ(CountedClipboard::live(), 0);
    // The maker is process-wide, so it is emptied again before other tests run.
    gui::setClipboardMaker(std::function<gui::Clipboard*()>());
}

}  // namespace drag_data_test
