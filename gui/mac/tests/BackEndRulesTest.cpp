/*
 * Checks the back end's rules that follow from values and files alone: where a tool tip goes, how
 * text is edited, what a menu or file panel accepts, and how colours and cursor images are
 * converted. Most tests walk a table of cases, hand each input to a function of the class under
 * test and compare the result with the expected column. The tests share no state; those that need
 * real files make a folder of their own. The menu and dialog tests work on objects instead, so the
 * order of their steps matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "gui/MenuItem.h"
#include "gui/mac/ColorDialogMac.h"
#include "gui/mac/ColorWheel.h"
#include "gui/mac/CursorMac.h"
#include "gui/mac/FileOpenDialog.h"
#include "gui/mac/FilePanel.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/PanelWidgets.h"
#include "gui/mac/ToolTipWindow.h"
#include "platform/imagefile/ImageFile.h"

namespace back_end_rules_test {

namespace gui = lumo::gui;
namespace fs = std::filesystem;
using String = lumo::text::FastString<char>;
using Vec2i = lumo::math::GenVec<int, 2>;
using Rect = gui::ToolTipWindow::Rect;

// Lets the tables hold std::string; results go back through c_str() so that both sides of a
// comparison are std::string.
String s(const std::string& text) {
    return String(text);
}

// A fresh folder of the test's own.
struct Folder {
    Folder() : path(own.path()) {}
    std::string file(const std::string& name, const std::string& contents = "x") const {
        const std::string p = (path / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(p) << contents;
        return p;
    }
    // Only joins the path and creates nothing, so it also serves for files that must not exist.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Must stay declared before path: members are built in declaration order, and path is
    // initialised from own.path().
    TempFolder own;
    fs::path path;
};

// The frame is the text plus 4 each way, placed at the pointer's x and 16 below its y, then pushed
// back onto the screen. Near the right edge, 1280 - 104 gives 1176; near the bottom, 795 + 16
// would start at 811, so 800 - 18 gives 782. A frame 1404 wide would start at -124, and 0 wins.
TEST(ToolTipFrameTest, StaysOnItsScreenAndKeepsItsSize) {
    const Rect screen(Vec2i(0, 0), Vec2i(1280, 800));
    const Rect second(Vec2i(1280, 0), Vec2i(2560, 800));
    struct Case {
        Vec2i text, pointer;
        Rect screen;
        Vec2i topLeft;
    } cases[] = {
        {{100, 14}, {300, 200}, screen, {300, 216}},
        // Near the right edge: its right edge meets the screen's.
        {{100, 14}, {1250, 200}, screen, {1176, 216}},
        // Near the bottom: moved up onto the screen.
        {{100, 14}, {300, 795}, screen, {300, 782}},
        // Wider than the screen: the left edge wins.
        {{1400, 14}, {300, 200}, screen, {0, 216}},
        // On the second screen it stays there.
        {{100, 14}, {2500, 790}, second, {2456, 782}},
    };
    for (const Case& c : cases) {
        const Rect frame = gui::ToolTipWindow::frameFor(c.text, c.pointer, c.screen);
        EXPECT_EQ(frame.mins.x, c.topLeft.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(frame.mins.y, c.topLeft.y) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(frame.maxs.x - frame.mins.x, c.text.x + 4);
        EXPECT_EQ(frame.maxs.y - frame.mins.y, c.text.y + 4);
    }
}

TEST(PanelTextFieldTest, TypedCharactersAndBackspaceKeepTheTextUtf8) {
    using gui::PanelTextField;
    struct Case {
        std::string before;
        // A whole code point, not a byte: 0xE9 is stored as the two bytes C3 A9, 0x20AC as three
        // and 0x1F600 as four. A refused value leaves the text as it was.
        unsigned typed;
        std::string after;
    } cases[] = {
        {"ab", 'c', "abc"},
        {"", 0xE9, "\xC3\xA9"},
        {"x", 0x20AC, "x\xE2\x82\xAC"},
        {"", 0x1F600, "\xF0\x9F\x98\x80"},
        // Control characters, surrogates and values beyond Unicode are not taken.
        {"a", '\n', "a"},
        {"a", 0x7F, "a"},
        {"a", 0xD800, "a"},
        {"a", 0x110000, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(PanelTextField::appended(s(c.before), c.typed).c_str()), c.after)
            << c.typed;
    }
    // One step removes a whole character, however many bytes it has. In the broken case the bytes
    // 80 80 have no lead byte, so walking back to the nearest other byte and dropping that too
    // would wrongly take the 'a'.
    struct Back {
        std::string before, after;
    } backs[] = {
        {"abc", "ab"},
        {"x\xC3\xA9", "x"},
        {"\xF0\x9F\x98\x80", ""},
        {"", ""},
        // A broken sequence at the end goes as one character.
        {"a\x80\x80", "a"},
        {"\xFF", ""},
    };
    for (const Back& b : backs) {
        EXPECT_EQ(std::string(PanelTextField::withoutLast(s(b.before)).c_str()), b.after);
    }
}

TEST(MenuMacTest, KeyEquivalentsAlignmentAndRemoval) {
    gui::MenuMac menu(false);
    gui::MenuItem* save = menu.addItem(s("Save"), gui::KeyShortcut{gui::ModCommand, 'S'});
    gui::MenuItem* plain = menu.addItem(s("Plain"), gui::KeyShortcut{});
    // A separator takes an index like any item: save is 0, plain 1 and this one 2, which makes the
    // count 3 further down.
    menu.addSeparator();
    // The shortcut was given as 'S', but the key equivalent is the lower-case letter.
    EXPECT_EQ(std::string(static_cast<gui::MenuItemMac*>(save)->keyEquivalent().c_str()), "s");
    EXPECT_TRUE(static_cast<gui::MenuItemMac*>(plain)->keyEquivalent().empty());
    EXPECT_TRUE(static_cast<gui::MenuItemMac*>(menu.item(2))->isSeparator());
    EXPECT_EQ(plain->indexInParent(), 1);

    // The third item checked: a pop-up aligned at y = 100 opens at 43.
    EXPECT_EQ(menu.alignedPosition(gui::Menu::Vec(10, 100)).y, 100);
    // With nothing checked the asked position comes back unchanged. Checking index 2 raises the
    // pop-up by 57 and leaves x alone.
    menu.item(2)->setCheckState(1);
    EXPECT_EQ(menu.alignedPosition(gui::Menu::Vec(10, 100)).y, 43);
    EXPECT_EQ(menu.alignedPosition(gui::Menu::Vec(10, 100)).x, 10);

    // Picking a checked or mixed item reports it checked.
    std::vector<bool> picked;
    // The handler holds picked by reference, so the item must not be activated once picked is
    // gone.
    save->OnActivated.connect([&](const gui::MenuEvent& e) { picked.push_back(e.checked); });
    save->activate();
    save->setCheckState(1);
    save->activate();
    save->setCheckState(-1);
    save->activate();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(picked, (std::vector<bool>{false, true, true}));

    // An item of another menu kind is refused; the menu keeps its items.
    struct Foreign : gui::MenuItem {
        Foreign() : gui::MenuItem(gui::KeyShortcut{}) {}
        gui::MenuItem* addItem(const String&, const gui::KeyShortcut&) override { return nullptr; }
        void addSeparator() override {}
        void removeItemAt(size_t) override {}
        void removeItem(gui::MenuItem*) override {}
        bool isEnabled() const override { return true; }
        void setEnabled(bool) override {}
        int checkState() const override { return 0; }
        void setCheckState(int) override {}
        String title() const override { return String(); }
        void setTitle(const String&) override {}
        // Claims index 0, which is save's place in the menu: a removal that trusted this number
        // would take save out.
        int indexInParent() const override { return 0; }
        void setImage(const lumo::util::SharedPtr<gui::LogicalImage>&) override {}
    } foreign;
    menu.removeItem(&foreign);
    EXPECT_EQ(menu.itemCount(), 3u);
    menu.removeItemAt(1);
    EXPECT_EQ(menu.itemCount(), 2u);
    // The separator moved from index 2 to 1 when plain was removed, and its own index has to
    // follow.
    EXPECT_EQ(menu.item(1)->indexInParent(), 1);
    // Sub-items: the last one removed leaves an item without any.
    gui::MenuItem* sub = save->addItem(s("Sub"), gui::KeyShortcut{});
    EXPECT_EQ(save->itemCount(), 1u);
    save->removeItem(sub);
    EXPECT_EQ(save->itemCount(), 0u);
}

TEST(FilePanelRulesTest, TypesAndStartingPlaces) {
    using gui::FilePanel;
    // The second string lists extensions separated by semicolons. The empty piece in "tif;;tiff"
    // is dropped, and the types of all filters are joined in order.
    const std::vector<gui::FileDialog::Filter> filters = {{s("JPEG"), s("jpg;jpeg")},
                                                          {s("TIFF"), s("tif;;tiff")}};
    std::vector<std::string> all;
    for (const String& t : FilePanel::allowedTypes(filters)) {
        all.push_back(t.c_str());
    }
    EXPECT_EQ(all, (std::vector<std::string>{"jpg", "jpeg", "tif", "tiff"}));
    EXPECT_TRUE(FilePanel::allowedTypes({}).empty());

    Folder folder;
    struct Case {
        // These members are strings; the folder named in the rows below is still the local Folder.
        std::string initial, folder, name;
    } cases[] = {
        {folder.path.string(), folder.path.string(), ""},
        {folder / "picture.tif", folder.path.string(), "picture.tif"},
        {"/picture.tif", "/", "picture.tif"},
        {"picture.tif", "", "picture.tif"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        String f;
        String n;
        // An existing folder is the starting place with no name. Any other path is split at its
        // last slash, whether or not the file exists; "/picture.tif" keeps "/" as its folder, and
        // a bare name has none.
        FilePanel::startOf(s(c.initial), f, n);
        EXPECT_EQ(std::string(f.c_str()), c.folder) << c.initial;
        EXPECT_EQ(std::string(n.c_str()), c.name) << c.initial;
    }

    const std::vector<String> tiff = {s("tif"), s("tiff")};
    // Case does not matter. A name that is only ".tif" has no extension, a dot in a folder's name
    // does not count, and an empty type list accepts everything.
    EXPECT_TRUE(FilePanel::hasType(s("/a/b.TIF"), tiff));
    EXPECT_FALSE(FilePanel::hasType(s("/a/b.png"), tiff));
    EXPECT_FALSE(FilePanel::hasType(s("/a/.tif"), tiff));
    EXPECT_FALSE(FilePanel::hasType(s("/a.tif/b"), tiff));
    EXPECT_TRUE(FilePanel::hasType(s("/a/b"), {}));
}

TEST(FilePanelRulesTest, WhatAChosenPathMeans) {
    using gui::FilePanel;
    Folder folder;
    const std::string tif = folder.file("a.tif");
    const std::string png = folder.file("b.png");
    const std::string dir = folder.path.string();
    const std::vector<String> tiff = {s("tif"), s("tiff")};
    struct Case {
        std::string path;
        FilePanel::Kind kind;
        // In these rows 1 takes files and 2 takes folders when opening.
        int mode;
        std::string accepted;
    } cases[] = {
        {tif, FilePanel::Open, 1, tif},
        {png, FilePanel::Open, 1, ""},
        {folder / "missing.tif", FilePanel::Open, 1, ""},
        {dir, FilePanel::Open, 1, ""},
        {dir, FilePanel::Open, 2, dir},
        {tif, FilePanel::Open, 2, ""},
        {"", FilePanel::Open, 3, ""},
        {folder / "new", FilePanel::Save, 1, folder / "new.tif"},
        {folder / "new.TIFF", FilePanel::Save, 1, folder / "new.TIFF"},
        {folder / "no-such-folder/new.tif", FilePanel::Save, 1, ""},
        {dir, FilePanel::Save, 1, ""},
    };
    for (const Case& c : cases) {
        // An empty result means the path is refused. Opening needs something that exists, of the
        // right kind and type. Saving needs an existing parent folder and a path that is not
        // itself a folder; "new" gets the first type and becomes "new.tif", while "new.TIFF"
        // already has a listed type and is kept.
        EXPECT_EQ(std::string(FilePanel::acceptedPath(s(c.path), c.kind, c.mode, tiff).c_str()),
                  c.accepted)
            << c.path << " mode " << c.mode;
    }
}

// The base runs its modal forms and hands the callback what they chose.
TEST(FileDialogTest, BaseBeginFormsAnswerThroughTheCallback) {
    struct Scripted : gui::FileDialog {
        int runOpenModal() override {
            paths = {String(std::string("/x.tif"))};
            return 1;
        }
        // A save returns no result of its own; with paths left empty, the callback is expected to
        // get 2.
        void runSaveModal() override { paths.clear(); }
    } dialog;
    std::vector<int> results;
    std::vector<size_t> counts;
    // Copies the values out during the call instead of keeping the pointers.
    const gui::FileDialog::Callback record = [&](int* r, std::vector<String>* p,
                                                 std::vector<gui::FOD_Control>*) {
        results.push_back(*r);
        counts.push_back(p->size());
    };
    dialog.beginOpen(record);
    dialog.beginSave(record, String(), String());
    // Read straight after the two calls, with no event loop run: the base answers before its begin
    // functions return.
    EXPECT_EQ(results, (std::vector<int>{1, 2}));
    EXPECT_EQ(counts, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(dialog.run(), 1);
}

TEST(ColorDialogMacTest, HexadecimalColours) {
    using gui::ColorDialogMac;
    using Color = ColorDialogMac::Color;
    // Each channel is scaled to 255: 0.2 gives 51, which is 33 in hexadecimal, 0.4 gives 66 and
    // 0.6 gives 99.
    EXPECT_EQ(std::string(ColorDialogMac::hexText(Color(0.2f, 0.4f, 0.6f, 1.0f)).c_str()),
              "#336699FF");
    // Values outside 0 to 1 are clamped, and NaN counts as 0.
    EXPECT_EQ(std::string(ColorDialogMac::hexText(Color(-1.0f, 2.0f, NAN, 0.0f)).c_str()),
              "#00FF0000");
    struct Case {
        std::string text;
        bool ok;
        Color color;
    } cases[] = {
        {"#336699", true, Color(0.2f, 0.4f, 0.6f, 1.0f)},
        {"33669980", true, Color(0.2f, 0.4f, 0.6f, 128.0f / 255.0f)},
        {"#abcdef", true, Color(171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1.0f)},
        {"#33669", false, Color(1, 1, 1, 1)},
        {"#33669G", false, Color(1, 1, 1, 1)},
        {"", false, Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        // Starts white, the colour expected in the failing rows, so a parse that fails must leave
        // its output untouched. Six digits mean alpha 1; eight carry it last, 80 being 128/255.
        Color got(1, 1, 1, 1);
        EXPECT_EQ(ColorDialogMac::parseHex(s(c.text), got), c.ok) << c.text;
        EXPECT_FLOAT_EQ(got.r, c.color.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.color.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.color.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.color.a) << c.text;
    }
    gui::ColorDialogMac dialog;
    EXPECT_EQ(dialog.color(), Color(0, 0, 0, 0));
}

TEST(CursorMacFileTest, TiffBesideAPngIsPreferredAndImagesBecomeRgba) {
    using gui::CursorMac;
    Folder folder;
    const std::string png = folder / "hand.png";
    const std::string tiff = folder / "hand.tiff";
    const std::string lone = folder / "lone.png";
    // Holds just "x" and hand.png is never made: the choice rests on a .tiff of that name being
    // there, not on what either file contains.
    folder.file("hand.tiff");
    EXPECT_EQ(std::string(CursorMac::preferredFile(s(png)).c_str()), tiff);
    EXPECT_EQ(std::string(CursorMac::preferredFile(s(lone)).c_str()), lone);
    // Here ".png" stands inside the name, not at its end, and the path comes back unchanged.
    const std::string inside = folder / "a.png.cur";
    EXPECT_EQ(std::string(CursorMac::preferredFile(s(inside)).c_str()), inside);

    // Grey with alpha, 16 bits: each sample's high byte, grey repeated over red, green, blue.
    orvane::imagefile::ImageFile grey;
    grey.type = orvane::imagefile::FileType::Png;
    grey.mode = orvane::imagefile::ColorMode::Grey;
    grey.width = 2;
    grey.height = 1;
    grey.bitsPerSample = 16;
    grey.colorChannels = 1;
    grey.alpha = true;
    // Two pixels, each grey then alpha. The first becomes 12 12 12 FF and the second AB AB AB 80.
    const uint16_t samples[4] = {0x1234, 0xFFFF, 0xAB00, 0x8000};
    // The samples are stored as raw bytes in the machine's own order: 2 pixels of 2 samples of 2
    // bytes make 8.
    grey.samples.assign(reinterpret_cast<const uint8_t*>(samples),
                        reinterpret_cast<const uint8_t*>(samples) + sizeof samples);
    const std::string greyFile = folder / "grey.png";
    orvane::imagefile::writeImageFile(grey, greyFile);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(CursorMac::readRGBA(s(greyFile), width, height, rgba));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0x12, 0x12, 0x12, 0xFF, 0xAB, 0xAB, 0xAB, 0x80}));
    // A file that is no image fails softly.
    EXPECT_FALSE(
        CursorMac::readRGBA(s(folder.file("broken.png", "not a png")), width, height, rgba));
    EXPECT_FALSE(CursorMac::readRGBA(s(folder / "missing.png"), width, height, rgba));
}

}  // namespace back_end_rules_test

namespace back_end_rules_test {

// Hue is a fraction of a full turn, so cyan, opposite red, is 0.5. Greys have no hue, and black no
// saturation either; both are then reported as 0.
TEST(ColorWheelTest, HsvRoundTripsAndOutOfRangeColoursAreClamped) {
    using Color = gui::ColorWheel::Color;
    struct Case {
        Color in;
        float h, s, v;
        Color back;
    } cases[] = {
        {{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
        {{0, 1, 1, 0.5f}, 0.5f, 1.0f, 1.0f, {0, 1, 1, 0.5f}},
        {{0.6f, 0.6f, 0.6f, 1}, 0.0f, 0.0f, 0.6f, {0.6f, 0.6f, 0.6f, 1}},
        {{0, 0, 0, 1}, 0.0f, 0.0f, 0.0f, {0, 0, 0, 1}},
        // Beyond the range, or not a number: clamped first.
        {{2, -1, std::nanf(""), 7}, 0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The start value of -1 is no valid result, so an output left unset fails the comparison.
        float h = -1;
        // Hides the helper function s in this loop.
        float s = -1;
        float v = -1;
        gui::ColorWheel::toHsv(c.in, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(v, c.v, 1e-6);
        // HSV carries no alpha, so it is passed separately and must be clamped as the other
        // channels are: 7 becomes 1.
        const Color back = gui::ColorWheel::fromHsv(h, s, v, gui::ColorWheel::clamped(c.in).a);
        EXPECT_NEAR(back.r, c.back.r, 1e-6);
        EXPECT_NEAR(back.g, c.back.g, 1e-6);
        EXPECT_NEAR(back.b, c.back.b, 1e-6);
        EXPECT_NEAR(back.a, c.back.a, 1e-6);
    }
}

}  // namespace back_end_rules_test
