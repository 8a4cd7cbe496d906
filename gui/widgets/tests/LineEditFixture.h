#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/utf.h"
#include "gui/DragData.h"
#include "gui/ExchangeContext.h"
#include "gui/widgets/LineEditPane.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace line_edit_testing {

using lumo::gui::KeyEvent;
using lumo::gui::LineEditPane;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Widget;
using widgets_testing::Rect;
using widgets_testing::String;
using widgets_testing::Vec;
using WString = LineEditPane::WString;

inline String utf8(const std::string& s) {
    return String(s);
}

inline std::string plain(const String& s) {
    return std::string(s.data(), s.length());
}

inline WString wide(const std::string& s) {
    return lumo::text::utf8_to_ucs4(String(s));
}

// The fixed-width font of the layout tests (10 wide, ascent 8, descent 2), with a hit test that
// rounds to the nearest boundary as real fonts do, and the metrics a caret and an underline use.
class EditFont : public lumo::gui::testing::FixedWidthFont {
public:
    double capHeight() const override { return 6; }
    double underlinePosition() const override { return 1; }
    double underlineThickness() const override { return 1; }
    size_t charactersFitting(const Utf32& t, bool roundHalf, double w) const override {
        const double n = roundHalf ? std::floor((w + 5.0) / 10.0) : std::floor(w / 10.0);
        return n <= 0 ? 0 : std::min<size_t>(t.length(), size_t(n));
    }
};

// What the fake clipboard holds, by format, and how many clipboard objects were made.
struct ClipboardStore {
    std::map<std::string, std::string> formats;
    int made = 0;
};

inline ClipboardStore& clipboardStore() {
    static ClipboardStore store;
    return store;
}

// The system clipboard of the logic tests: one process-wide store.
class FakeClipboard : public lumo::gui::Clipboard {
public:
    bool hasFormat(const std::string& type) override {
        return clipboardStore().formats.count(type) != 0;
    }
    bool getText(const std::string& type, std::string& text) override {
        const auto it = clipboardStore().formats.find(type);
        text = it == clipboardStore().formats.end() ? std::string() : it->second;
        return it != clipboardStore().formats.end();
    }
    bool getList(const std::string& type, std::vector<std::string>& list) override {
        std::string text;
        list.clear();
        if (getText(type, text)) {
            list.push_back(text);
        }
        return !list.empty();
    }
    void setText(const std::string& type, const std::string& text) override {
        clipboardStore().formats = {{type, text}};
    }
    void setList(const std::string& type, const std::vector<std::string>& list) override {
        setText(type, list.empty() ? std::string() : list.front());
    }
};

// The fake viewport with the real focus handling (focus in and out, Tab order), and a stand-in
// for the platform's composition stop.
class EditViewport : public lumo::gui::testing::FakeViewport {
public:
    bool applyFocus(Widget* widget) override {
        focusRequests.push_back(widget);
        return GenericViewport::applyFocus(widget);
    }
    Widget* focusWidget() const override { return GenericViewport::focusWidget(); }
    void widgetDetached(Widget* widget) override {
        FakeViewport::widgetDetached(widget);
        GenericViewport::widgetDetached(widget);
    }
    void stopComposing() override {
        ++compositionsStopped;
        if (onStopComposing) {
            onStopComposing();
        }
    }

    int compositionsStopped = 0;
    std::function<void()> onStopComposing;
    std::vector<Widget*> focusRequests;
};

// A 400 x 300 root in the viewport above, the table style with the edit font, the text colours
// and line-edit margins of 4, 5, 6, 5, and the fake clipboard. Widgets made through `attach` go
// before the root.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        style = new widgets_testing::TableStyle;
        style->fonts["Default"] = lumo::util::SharedPtr<lumo::gui::Font>(new EditFont);
        style->colors["DialogText"] = lumo::gui::Style::Color(0.1f, 0.1f, 0.1f, 1.0f);
        style->colors["SelectedEditText"] = lumo::gui::Style::Color(1.0f, 1.0f, 1.0f, 1.0f);
        style->colors["GreyedOutDialogText"] = lumo::gui::Style::Color(0.5f, 0.5f, 0.5f, 1.0f);
        style->metrics["LineEdit/LeftMargin"] = 4;
        style->metrics["LineEdit/TopMargin"] = 5;
        style->metrics["LineEdit/RightMargin"] = 6;
        style->metrics["LineEdit/BottomMargin"] = 5;
        viewport.currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(style);
        viewport.resize(lumo::gui::GenericViewport::Size(400, 300));
        root = new Widget(false, false);
        viewport.rootWidget()->addChild(root);
        root->updateStyle();
        clipboardStore() = ClipboardStore();
        lumo::gui::setClipboardMaker([]() -> lumo::gui::Clipboard* {
            ++clipboardStore().made;
            return new FakeClipboard;
        });
    }
    void TearDown() override {
        while (!owned.empty()) {
            owned.pop_back();
        }
        delete root;
        lumo::gui::setClipboardMaker(std::function<lumo::gui::Clipboard*()>());
        LineEditPane::setGlobalKeyHandler(LineEditPane::KeyHandler());
        lumo::gui::releaseApplication();
    }

    // Placed at (x, y); sized too when a width is given (a pane sizes itself to its text).
    template <class W>
    W* attach(W* w, double x, double y, double width = -1, double height = -1) {
        owned.emplace_back(w);
        root->addChild(w);
        w->updateStyle();
        if (width < 0) {
            w->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(x, y)));
        } else {
            w->setGeometry(x, y, width, height);
        }
        return w;
    }

    // A pane at (10, 10) holding `text`, with the focus.
    LineEditPane* focusedPane(const std::string& text) {
        LineEditPane* pane = attach(new LineEditPane(utf8("Default"), utf8("DialogText")), 10, 10);
        pane->setText(utf8(text), false);
        pane->setFocus();
        return pane;
    }

    bool key(int code, unsigned modifiers = 0) {
        return viewport.dispatchKeyDown(KeyEvent(code, modifiers, false));
    }
    void type(const std::string& text) {
        const WString w = wide(text);
        viewport.dispatchCharacters(std::vector<uint32_t>(w.begin(), w.end()));
    }
    // A press and release of the primary button at a viewport position.
    void click(int x, int y, int clicks = 1) {
        viewport.dispatchMouseDown(MouseButtonEvent({x, y}, 0, 1, clicks));
        viewport.dispatchMouseUp(MouseButtonEvent({x, y}, 0, 1, clicks));
    }

    EditViewport viewport;
    widgets_testing::TableStyle* style = nullptr;
    Widget* root = nullptr;
    std::vector<std::unique_ptr<Widget>> owned;
};

// Every signal of a pane, by name, in the order emitted. The slots share the log, so that a
// pane that outlives this record still has somewhere to write.
struct PaneSignals {
    explicit PaneSignals(LineEditPane& pane) {
        const std::shared_ptr<std::vector<std::string>> shared = log;
        const auto note = [shared](const char* name) {
            return [shared, name] { shared->push_back(name); };
        };
        pane.OnTextChanged.connect(note("changed"));
        pane.OnTextEdited.connect(note("edited"));
        pane.OnReturn.connect(note("return"));
        pane.OnEscape.connect(note("escape"));
        pane.OnCaretMoved.connect(note("caret"));
        pane.OnFull.connect(note("full"));
        pane.OnAtStart.connect(note("atStart"));
        pane.OnFocusIn.connect(note("focusIn"));
        pane.OnFocusOut.connect(note("focusOut"));
    }
    std::string joined() const {
        std::string out;
        for (const std::string& s : *log) {
            out += (out.empty() ? "" : " ") + s;
        }
        return out;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

}  // namespace line_edit_testing
