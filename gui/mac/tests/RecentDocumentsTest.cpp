/*
 * Tests the list of recent documents kept in the desktop's shared XBEL bookmark file, and then the
 * text and matching of menu shortcuts. The helpers write bookmark files by hand into a temporary
 * folder, let a RecentDocuments object work on them under one program's name, and read the file
 * back as text. A second object with another program's name opens the same file to show that
 * clearing and capping leave other programs' entries alone. A file that can't be parsed has to
 * stay exactly as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/RecentDocuments.h"

namespace recent_documents_test {

namespace gui = lumo::gui;
namespace fs = std::filesystem;
using String = lumo::text::FastString<char>;

// A file that can't be opened gives an empty string, just as an empty file does.
std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> plain(const std::vector<String>& list) {
    std::vector<std::string> out;
    for (const String& s : list) {
        out.emplace_back(s.c_str());
    }
    return out;
}

// A bookmark of the desktop's form, for `app` at time `modified`.
std::string bookmark(const std::string& path, const std::string& app, const std::string& modified) {
    // The path goes into the URI unescaped, so callers must pass names without spaces or other
    // special characters. One time stamp serves for all the date attributes, the application's own
    // included.
    return "<bookmark href=\"file://" + path + "\" added=\"" + modified + "\" modified=\"" +
           modified + "\" visited=\"" + modified +
           "\"><info><metadata owner=\"http://freedesktop.org\"><mime:mime-type "
           "type=\"image/png\"/><bookmark:applications><bookmark:application name=\"" +
           app + "\" exec=\"&apos;" + app + " %u&apos;\" modified=\"" + modified +
           "\" count=\"1\"/></bookmark:applications></metadata></info></bookmark>";
}

std::string bookmarks(const std::string& body) {
    // The entries use the prefixes bookmark: and mime:, so both namespaces have to be declared on
    // the root element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
           "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
           "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">" +
           body + "</xbel>\n";
}

struct Files {
    // Only the paths are worked out here. Neither the data folder nor the list exists until
    // writeBookmarks or the code under test makes them.
    Files() : folder(own.path()), xbel((folder / "data" / "recently-used.xbel").string()) {}
    std::string file(const std::string& name) const {
        const std::string p = (folder / name).string();
        // The document has to exist on disk, because documents() leaves out entries whose file is
        // missing.
        std::ofstream(p) << "x";
        return p;
    }
    void writeBookmarks(const std::string& text) const {
        fs::create_directories(folder / "data");
        std::ofstream(xbel) << text;
    }
    // Members are initialised in the order of declaration, so `own` has to stay before `folder`,
    // and `folder` before `xbel`, as each is built from the one above.
    TempFolder own;
    fs::path folder;
    std::string xbel;
};

TEST(RecentDocumentsTest, AddedDocumentsComeBackLatestFirstAndOtherProgramsKeepTheirs) {
    Files f;
    const std::string a = f.file("a b.png");
    const std::string b = f.file("b.tif");
    // Only a path: no such file is made, so its bookmark is present in the list but must not be
    // shown.
    const std::string gone = (f.folder / "gone.png").string();
    f.writeBookmarks(bookmarks(bookmark(gone, "orvane", "2026-01-02T00:00:00Z") +
                               bookmark(f.file("other.txt"), "editor", "2026-01-03T00:00:00Z")));
    gui::RecentDocuments recent{String(f.xbel), String(std::string("orvane"))};
    EXPECT_TRUE(recent.documents(10).empty()) << "a missing file is not listed";
    ASSERT_TRUE(recent.add(String(a)));
    ASSERT_TRUE(recent.add(String(b)));
    // Adding `a` again moves it ahead of `b` and doesn't list it twice, so the order is a, b.
    ASSERT_TRUE(recent.add(String(a)));
    EXPECT_EQ(plain(recent.documents(10)), (std::vector<std::string>{a, b}));
    EXPECT_EQ(plain(recent.documents(1)), (std::vector<std::string>{a}));
    const std::string text = read(f.xbel);
    // The space in the name has to be stored as %20.
    EXPECT_NE(text.find("file://" + f.folder.string() + "/a%20b.png"), std::string::npos) << text;
    EXPECT_NE(text.find("count=\"2\""), std::string::npos) << "the second opening is counted";
    // Another program's bookmark, and ours of the missing file, are kept.
    EXPECT_NE(text.find("other.txt"), std::string::npos);
    EXPECT_NE(text.find("gone.png"), std::string::npos);
    // Another program reads the same list: it sees only its own.
    gui::RecentDocuments editor{String(f.xbel), String(std::string("editor"))};
    EXPECT_EQ(editor.documents(10).size(), 1u);

    // Clearing takes only this program's documents away.
    ASSERT_TRUE(recent.clear());
    EXPECT_TRUE(recent.documents(10).empty());
    EXPECT_EQ(editor.documents(10).size(), 1u);
    // The entry of the missing file was never shown, but it belongs to this program, so clearing
    // removes it too.
    EXPECT_EQ(read(f.xbel).find("gone.png"), std::string::npos);
}

TEST(RecentDocumentsTest, DamagedOrMissingFilesAreSkippedAndNeverOverwritten) {
    // Text that isn't XML, XML that breaks off, well-formed XML with another root element, and an
    // empty file. All four count as damaged, even the empty one, which differs from having no file
    // at all.
    const char* damaged[] = {
        "this is not XML",
        "<xbel><bookmark href=\"file:///x\">",
        "<other/>",
        "",
    };
    for (const char* text : damaged) {
        Files f;
        f.writeBookmarks(text);
        gui::RecentDocuments recent{String(f.xbel), String(std::string("orvane"))};
        EXPECT_TRUE(recent.documents(10).empty()) << text;
        EXPECT_FALSE(recent.add(String(f.file("a.png")))) << text;
        EXPECT_FALSE(recent.clear()) << text;
        EXPECT_EQ(read(f.xbel), text) << "a damaged file is left as it was";
    }
    // No file and no data folder yet: the first document makes both.
    Files fresh;
    gui::RecentDocuments recent{String(fresh.xbel), String(std::string("orvane"))};
    EXPECT_TRUE(recent.documents(10).empty());
    // With no file there is nothing to clear, and that counts as success, unlike clearing a
    // damaged file.
    EXPECT_TRUE(recent.clear());
    const std::string a = fresh.file("a.png");
    ASSERT_TRUE(recent.add(String(a)));
    EXPECT_EQ(plain(recent.documents(10)), (std::vector<std::string>{a}));
}

TEST(RecentDocumentsTest, ThousandsOfEntriesAreCappedToTheLatest) {
    Files f;
    std::string body;
    std::vector<std::string> paths;
    for (int i = 0; i < 3000; ++i) {
        char stamp[40];
        // The stamps are one second apart, from 00:00:00 up to 00:49:59 for i = 2999, so the last
        // path is the latest.
        std::snprintf(stamp, sizeof stamp, "2026-01-01T%02d:%02d:%02dZ", i / 3600, (i / 60) % 60,
                      i % 60);
        paths.push_back(f.file("f" + std::to_string(i) + ".png"));
        body += bookmark(paths.back(), "orvane", stamp);
    }
    // Older than all the other entries, so a cap that went by age without regard to the program
    // would drop this one first.
    body += bookmark(f.file("kept.txt"), "editor", "2000-01-01T00:00:00Z");
    f.writeBookmarks(bookmarks(body));
    gui::RecentDocuments recent{String(f.xbel), String(std::string("orvane"))};
    const std::vector<std::string> shown = plain(recent.documents(10));
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), paths.back());
    const std::string added = f.file("new.png");
    ASSERT_TRUE(recent.add(String(added)));
    // Asks for far more than can be kept, so the size that comes back is the cap itself. The new
    // document counts towards it and pushes out older ones, while the previous latest moves to
    // second place.
    const std::vector<std::string> all = plain(recent.documents(100000));
    ASSERT_EQ(all.size(), gui::RecentDocuments::kKept);
    EXPECT_EQ(all.front(), added);
    EXPECT_EQ(all[1], paths.back());
    gui::RecentDocuments editor{String(f.xbel), String(std::string("editor"))};
    EXPECT_EQ(editor.documents(10).size(), 1u) << "another program's old entry stays";
}

TEST(MenuShortcutTest, TextAndMatchingKeys) {
    // Each row pairs a shortcut with its menu text and one key press. The texts show that
    // ModCommand is written as Ctrl and ModControl as Super here.
    struct Case {
        gui::KeyShortcut shortcut;
        const char* text;
        gui::KeyEvent press;
        // True only when the key and the whole set of modifiers agree: Ctrl+S must not trigger
        // Ctrl+Shift+S, while 's' and 'S' mean the same shortcut. A shortcut without a key has no
        // text and doesn't match even KcNone, and neither does U+00E9, which can be shown but is
        // pressed here without a key code.
        bool matches;
    } cases[] = {
        {{gui::ModCommand, 'S'}, "Ctrl+S", {gui::KcS, gui::ModCommand, false}, true},
        {{gui::ModCommand, 's'}, "Ctrl+S", {gui::KcS, gui::ModCommand, false}, true},
        {{gui::ModCommand | gui::ModShift, 'S'},
         "Ctrl+Shift+S",
         {gui::KcS, gui::ModCommand, false},
         false},
        {{gui::ModCommand | gui::ModShift, 'S'},
         "Ctrl+Shift+S",
         {gui::KcS, gui::ModCommand | gui::ModShift, false},
         true},
        {{gui::ModControl | gui::ModAlt, '4'},
         "Super+Alt+4",
         {gui::Kc4, gui::ModControl | gui::ModAlt, false},
         true},
        {{gui::ModCommand, 'S'}, "Ctrl+S", {gui::KcS, 0, false}, false},
        {{gui::ModCommand, 'S'}, "Ctrl+S", {gui::KcD, gui::ModCommand, false}, false},
        {{gui::ModCommand, 0}, "", {gui::KcNone, gui::ModCommand, false}, false},
        {{0, 0x00E9}, "\xC3\xA9", {gui::KcNone, 0, false}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(gui::MenuMac::shortcutText(c.shortcut).c_str()), c.text);
        EXPECT_EQ(gui::MenuMac::matches(c.shortcut, c.press), c.matches) << c.text;
    }
}

}  // namespace recent_documents_test
