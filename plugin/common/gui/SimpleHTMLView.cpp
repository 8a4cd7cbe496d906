/*
 * Shows a small subset of HTML as a column of labels in a frame, the scroll area's client. setHtml
 * first rewrites the text into something an XML parser accepts, then build reads the style sheet
 * and walks the body. The walk carries an inherited style down the tree and makes one label for
 * each node without children. The new frame is filled before it becomes the client, so a failed
 * text leaves the current page in place.
 */
#include "plugin/common/gui/SimpleHTMLView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "gui/FontManager.h"
#include "gui/OpenUrl.h"
#include "gui/TextLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/HtmlEntities.h"

namespace lumo::plugin_common {

namespace {

using String = SimpleHTMLView::String;
using Node = xml::XmlDocumentRapid::NodeIterator;
using html::TextStyle;

constexpr unsigned kArrowCursor = 0;
constexpr unsigned kPointingHandCursor = 6;
constexpr int kWordWrap = 2;
constexpr int kLeftAligned = 1;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

String upper(const String& s) {
    return text::upcase(s);
}

// The search goes on after the inserted text, so a replacement that contains the pattern isn't
// replaced again. `from` must not be empty: an empty pattern matches everywhere and the loop would
// not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

// Folds every run of `c` to one.
void foldRuns(std::string& s, char c) {
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        if (ch != c || out.empty() || out.back() != c) {
            out += ch;
        }
    }
    s.swap(out);
}

// XML itself defines just five named references, so HTML names are rewritten as numbers, which
// every XML parser knows: a name with code point 160 becomes "&#160;". When the lookup gives a
// negative number, only the "&" is copied and the scan goes on right behind it, so a real
// reference later in the same stretch is still found.
void replaceNamedReferences(std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t end = s[i] == '&' ? s.find(';', i + 1) : std::string::npos;
        if (end != std::string::npos) {
            const int codePoint = html::namedReference(s.substr(i + 1, end - i - 1));
            if (codePoint >= 0) {
                out += "&#" + std::to_string(codePoint) + ";";
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    s.swap(out);
}

// The style of a class attribute: the first name's class, the others merged into it.
TextStyle classStyle(const html::TagClasses& classes, const String& attribute) {
    const std::string names(upper(attribute).c_str());
    TextStyle style;
    size_t start = 0;
    for (bool first = true;; first = false) {
        const size_t space = names.find(' ', start);
        // Builds the key as the style sheet spells it: the attribute "note big" looks up ".NOTE"
        // and then ".BIG". Names without a rule are skipped.
        const String key = String((std::string(".") + names.substr(start, space - start)).c_str());
        const auto found = classes.find(key);
        if (found != classes.end()) {
            if (first) {
                // Copied rather than merged, so that an explicit reset survives for the caller's
                // own merge; merging it into the empty style would turn it into plain unset.
                style = found->second;
            } else {
                html::merge(style, found->second, false);
            }
        }
        if (space == std::string::npos) {
            return style;
        }
        start = space + 1;
    }
}

String attributeOf(const Node& node, const char* name) {
    const auto attribute = node.findAttribute(text(name));
    return attribute.valid() ? attribute.value() : String();
}

gui::Label::TextColor colorOf(const TextStyle& style) {
    return gui::Label::TextColor(style.color[0], style.color[1], style.color[2], style.color[3]);
}

gui::Font::Ref fontOf(const TextStyle& style) {
    gui::FontManager* fonts = gui::fontManager();
    // The mask keeps bold, italic and underline and drops the reset value 8.
    return fonts ? fonts->getFont(style.family, style.size, uint32_t(style.decoration & 7))
                 : gui::Font::Ref();
}

// The size of the text laid out as its label lays it out, without a width limit.
gui::Widget::Vec textSize(const gui::Font::Ref& font, const String& value) {
    gui::TextStyle style;
    style.font = font;
    style.flags = gui::AlignLeft | gui::AlignTop;
    std::vector<gui::TextLine> lines;
    // The huge box leaves the text its natural width, so lines break where the text itself breaks
    // them. Rounding up below keeps a fraction of a pixel from being cut off: 81.2 becomes 82.
    gui::layoutText(math::GenRect<double>(0, 0, 1e6, 1e6), value, style, kWordWrap, lines);
    double right = 0;
    for (const gui::TextLine& line : lines) {
        right = std::max(right, line.rect.maxs.x);
    }
    return lines.empty() ? gui::Widget::Vec(0, 0)
                         : gui::Widget::Vec(std::ceil(right), std::ceil(lines.back().rect.maxs.y));
}

// Makes the label for one leaf. The inherited style is resolved here and not on the way down, so
// that unset fields can still be told from set ones while styles are merged.
void addLeaf(const Node& leaf, const TextStyle& inherited, gui::FrameLayout& frame) {
    const String value = leaf.value();
    LUMO_LOGF(DEBUG, "Child value: %*") % value;
    const TextStyle style = html::resolved(inherited);
    const gui::Font::Ref font = fontOf(style);
    const gui::Label::TextColor color = colorOf(style);
    const Node parent = leaf.parent();
    gui::Label* label = nullptr;
    // Only a leaf directly under the A becomes a link; text in a B inside an A gets a plain label.
    if (parent.valid() && upper(parent.name()) == text("A")) {
        const String target = attributeOf(parent, "href");
        // Font and colour are the same with and without hover, so the cursor is all that changes
        // under the mouse.
        auto* link = new LinkLabel(font, color, font, color);
        link->setToolTip(target);
        link->setCaption(value);
        link->setWrapMode(kWordWrap);
        link->setTextFlags(kLeftAligned);
        // The clickable area ends with the text.
        if (font) {
            link->setMaximumSize(textSize(font, value));
        }
        // The target is captured by value, as the slot runs long after this call has returned.
        link->clicked.connect([target] { gui::openUrl(target, false); });
        label = link;
    } else {
        label = new gui::Label;
        label->setFont(font);
        label->setCaption(value);
        if (style.height != -1) {
            label->setMinimumSize(gui::Widget::Vec(20, style.height));
        }
        label->setWrapMode(kWordWrap);
        label->setTextFlags(kLeftAligned);
        label->setColor(color);
    }
    frame.addOwnedWidget(label, gui::FrameLayout::Top, style.paddingLeft, style.paddingRight,
                         style.paddingTop, style.paddingBottom, 0);
}

// Depth-first, so labels are added in document order. Each element gets a fresh merged style and
// its siblings start again from `inherited`.
void buildChildren(const html::TagClasses& classes, const Node& element, const TextStyle& inherited,
                   gui::FrameLayout& frame) {
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        const String name = upper(child.name());
        if (name == text("HEAD")) {
            continue;
        }
        // Empty elements take this path as well as text, before their own tag or class is looked
        // up, so they show with the inherited style.
        if (!child.beginChildren().valid()) {
            addLeaf(child, inherited, frame);
            continue;
        }
        const auto found = classes.find(name);
        TextStyle own = found != classes.end() ? found->second : TextStyle();
        const String classes_ = attributeOf(child, "class");
        if (!classes_.empty()) {
            // The class replaces the tag's decoration, while the result is or-ed into the
            // inherited one. With underline (4) inherited, a tag with bold (1) and a class with
            // italic (2) give 2 first and then 4 | 2 = 6. A reset in the class clears the tag's
            // value, and the inherited one shows through.
            html::merge(own, classStyle(classes, classes_), true);
        }
        TextStyle merged = inherited;
        html::merge(merged, own, false);
        LUMO_LOGF(DEBUG, "push: %*") % child.name();
        buildChildren(classes, child, merged, frame);
        LUMO_LOGF(DEBUG, "pop: %*") % child.name();
    }
}

// Looks for HEAD among the direct children of `top` and returns the first STYLE found there; later
// ones aren't read. Without one the empty result yields no rules.
String styleSheetOf(const Node& top) {
    for (Node child = top.beginChildren(); child.valid(); ++child) {
        if (upper(child.name()) != text("HEAD")) {
            continue;
        }
        for (Node style = child.beginChildren(); style.valid(); ++style) {
            if (upper(style.name()) == text("STYLE")) {
                return style.value();
            }
        }
    }
    return String();
}

// Searches depth-first at any level below `element`, which isn't tested itself. A default-made
// Node is the invalid one that callers test for.
Node findBody(const Node& element) {
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        if (upper(child.name()) == text("BODY")) {
            return child;
        }
        const Node inner = findBody(child);
        if (inner.valid()) {
            return inner;
        }
    }
    return Node();
}

// False means that no document came of the text or that an exception stopped the work. The frame
// may then already hold some labels, so the caller has to discard it.
bool build(const String& normalised, gui::FrameLayout& frame) {
    try {
        const xml::XmlDocumentRapid::Ptr document = xml::XmlDocumentRapid::loadFromData(normalised);
        if (!document) {
            LUMO_LOGF(WARNING, "Could not load configuration XML file!");
            return false;
        }
        html::TagClasses classes = html::builtInTagClasses();
        const Node top = document->rootNode();
        for (const auto& rule : html::parseStyleSheet(styleSheetOf(top))) {
            // A rule of the page replaces the built-in one whole: a P rule that sets only a colour
            // also loses the built-in padding of 16 above and below.
            classes[rule.first] = rule.second;
        }
        const Node body = findBody(top);
        if (!body.valid()) {
            LUMO_FAIL("body_node != XmlDocument::NodeIterator()");
            return true;
        }
        const auto found = classes.find(text("BODY"));
        TextStyle style = found != classes.end() ? found->second : TextStyle();
        const String bodyClasses = attributeOf(body, "class");
        if (!bodyClasses.empty()) {
            html::merge(style, classStyle(classes, bodyClasses), true);
        }
        // Has to come before the margins are read, as unset paddings are -1.
        style = html::resolved(style);
        frame.setMargins(style.paddingLeft, style.paddingRight, style.paddingTop,
                         style.paddingBottom);
        // The body's paddings have become the frame's margins. Left in the style they would be
        // inherited and added again around the labels.
        style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = 0;
        buildChildren(classes, body, style, frame);
        return true;
    } catch (const std::exception& e) {
        LUMO_LOGF(WARNING, "Could not load configuration XML file! Exception was %*") %
            String(e.what());
        return false;
    }
}

}  // namespace

LinkLabel::LinkLabel(const gui::Font::Ref& font, const TextColor& color,
                     const gui::Font::Ref& hoverFont, const TextColor& hoverColor)
    : _font(font), _color(color), _hoverFont(hoverFont), _hoverColor(hoverColor) {
    setFont(_font);
    setColor(_color);
}

void LinkLabel::onMouseEnter(const gui::MouseEvent&) {
    setColor(_hoverColor);
    setFont(_hoverFont);
    setCursorId(kPointingHandCursor);
}

void LinkLabel::onMouseLeave() {
    setColor(_color);
    setFont(_font);
    setCursorId(kArrowCursor);
}

SimpleHTMLView::SimpleHTMLView()
    : gui::ScrollArea(
          false, true, text("ScrollBarLight"), text("VScrollBarBTDown"), text("VScrollBarBTUp"),
          text("VScrollBarBTBack"), text("EVSettingsDialogVerticalScrollBarThumbDrawPart"),
          text("EVSettingsDialogVerticalScrollBarBackgroundPart"), text("HScrollBarButtonRight"),
          text("HScrollBarButtonLeft"), text("HScrollBarBack"), text("HScrollBarThumb"),
          text("HScrollBarBackground")) {
    setAutoResize(true);
    setFitClientToView(true, false);
}

// Order matters: line breaks become spaces before runs of spaces are folded, so a line break
// followed by an indent ends up as one space. The unclosed br and hr tags are closed because XML
// demands it; just these exact lower-case spellings are matched.
String SimpleHTMLView::normalised(const String& html) {
    std::string s(html.c_str(), html.length());
    replaceAll(s, "\n", " ");
    replaceAll(s, "\r", "");
    replaceAll(s, "<br>", "<br/>");
    replaceAll(s, "<hr>", "<hr/>");
    replaceNamedReferences(s);
    foldRuns(s, '\t');
    foldRuns(s, ' ');
    return String(s.c_str(), s.size(), text::MrmCopy);
}

bool SimpleHTMLView::setHtml(const String& html) {
    // Compares the text as it was passed in, not its normalised form, which spares a rebuild when
    // the same page is set again.
    if (html == _html) {
        return true;
    }
    auto* frame = new gui::FrameLayout(false, true);
    if (!build(normalised(html), *frame)) {
        // The text shown stays the current one, so the same failed text fails again rather
        // than passing as shown.
        delete frame;
        return false;
    }
    _html = html;
    // The frame passes to the scroll area here, after build has succeeded, and is still used
    // through the local pointer below.
    setOwnedClientWidget(frame);
    frame->setStylePart(text("BackgroundColorLight"));
    frame->setAutoResize(true);
    return true;
}

// Null when there is no client or it isn't a FrameLayout.
gui::FrameLayout* SimpleHTMLView::content() const {
    return dynamic_cast<gui::FrameLayout*>(clientWidget());
}

}  // namespace lumo::plugin_common
