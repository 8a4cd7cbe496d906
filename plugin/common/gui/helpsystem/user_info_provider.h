#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::gui {
class GenericViewport;
class Widget;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// How a help text's widget looks: style part, font (empty: the defaults) and wrap mode.
struct InfoTextStyle {
    text::FastString<char> stylePart;
    text::FastString<char> fontName;
    int32_t wrapMode = 0;
};

// One piece of help text that makes its own widget.
class UserInfoContainer {
public:
    virtual ~UserInfoContainer() = default;
    // A new widget showing the text; the caller owns it.
    virtual gui::Widget* createWidget() = 0;
    virtual void setStyle(const InfoTextStyle& style) = 0;
};

// A help text shown by a label.
class InfoTextContainer : public UserInfoContainer {
public:
    gui::Widget* createWidget() override;
    void setStyle(const InfoTextStyle& style) override { _style = style; }
    void setText(const text::FastString<char>& text) { _text = text; }
    const text::FastString<char>& text() const { return _text; }
    const InfoTextStyle& style() const { return _style; }

private:
    InfoTextStyle _style;
    text::FastString<char> _text;
};

// The help texts by widget id, and the announcement of the text of the registered widget
// under the pointer: the innermost registered widget with a text wins; leaving it falls back
// to the enclosing one, and leaving the last one clears the panel.
class UserInfoProvider {
public:
    using String = text::FastString<char>;
    struct Content {
        UserInfoContainer* caption = nullptr;
        UserInfoContainer* body = nullptr;
    };
    struct WidgetContentPair {
        gui::Widget* widget = nullptr;
        Content content;
    };

    UserInfoProvider() = default;
    ~UserInfoProvider();
    UserInfoProvider(const UserInfoProvider&) = delete;
    UserInfoProvider& operator=(const UserInfoProvider&) = delete;

    // Takes both containers; an id that has content keeps its first texts.
    void addContent(UserInfoContainer* caption, UserInfoContainer* body, const String& widgetId);
    bool hasContent(const String& widgetId) const { return _contents.count(widgetId) != 0; }
    Content content(const String& widgetId) const;
    bool initialize(gui::GenericViewport* viewport);

    void onWidgetEntered(gui::Widget* widget);
    void onWidgetLeft(gui::Widget* widget);
    void showContent(const WidgetContentPair& pair);

    gui::Widget* currentWidget() const { return _currentWidget; }
    const std::vector<WidgetContentPair>& hovered() const { return _hovered; }

private:
    bool contentOf(gui::Widget* widget, Content& out) const;
    void forget(gui::Widget* widget);

    std::map<String, Content> _contents;
    std::set<std::unique_ptr<UserInfoContainer>> _owned;
    std::vector<ScopedConnection> _connections;
    gui::Widget* _currentWidget = nullptr;
    // Outermost first: each widget an ancestor of the next.
    std::vector<WidgetContentPair> _hovered;
};

// Adds the caption and body texts for the widget id, with the default style.
void addUserInfo(UserInfoProvider* provider, const text::FastString<char>& widgetId,
                 const text::FastString<char>& caption, const text::FastString<char>& body);

}  // namespace lumo::plugin_common
