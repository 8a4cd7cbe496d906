/*
 * Turns a viewport's mouse enter and leave events into help for the widget under the pointer. An
 * entered widget is looked up in the registry for its id, and the id in the content table. Hovered
 * widgets that have content form a chain from outermost to innermost, and the innermost one is
 * shown. Results leave through the application controller's signals, so the displays need no link
 * to the provider. The registry's removal signal also prunes the chain, so that it does not keep
 * pointers to destroyed widgets.
 */
#include "plugin/common/gui/helpsystem/user_info_provider.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

// Makes a new label on each call. Style part and font name are applied only when set; otherwise
// the label keeps its own.
gui::Widget* InfoTextContainer::createWidget() {
    auto* label = new gui::Label(text::FastString<char>("Default"),
                                 gui::Label::TextColor(1, 1, 1, 1), 1, false, false);
    label->setCaption(_text);
    label->setWrapMode(_style.wrapMode);
    if (!_style.stylePart.empty()) {
        label->setStylePart(_style.stylePart);
    }
    if (!_style.fontName.empty()) {
        label->setFontName(_style.fontName);
    }
    return label;
}

UserInfoProvider::~UserInfoProvider() {
    // The slots capture this object, so they are cut while its members are still alive.
    _connections.clear();
}

void UserInfoProvider::addContent(UserInfoContainer* caption, UserInfoContainer* body,
                                  const String& widgetId) {
    LUMO_ASSERT(caption);
    LUMO_ASSERT(body);
    LUMO_ASSERT(!widgetId.empty());
    // Ownership is taken before the arguments are judged, so a call refused for a null partner or
    // an empty id does not leak the other container.
    if (caption) {
        _owned.insert(std::unique_ptr<UserInfoContainer>(caption));
    }
    if (body) {
        _owned.insert(std::unique_ptr<UserInfoContainer>(body));
    }
    if (!caption || !body || widgetId.empty()) {
        return;
    }
    // An id already present keeps its first pair; the new one stays owned but is not looked up.
    _contents.emplace(widgetId, Content{caption, body});
}

UserInfoProvider::Content UserInfoProvider::content(const String& widgetId) const {
    const auto it = _contents.find(widgetId);
    return it == _contents.end() ? Content() : it->second;
}

// Fails only on a null viewport. Without a registry it still succeeds, but removals are then not
// followed.
bool UserInfoProvider::initialize(gui::GenericViewport* viewport) {
    if (!viewport) {
        LUMO_LOGF(ERROR, "Can not initialize UserInfoProvider: viewport is a nullptr.");
        return false;
    }
    _connections.push_back(scoped(
        viewport->OnWidgetMouseEnter.connect([this](gui::Widget* w) { onWidgetEntered(w); })));
    _connections.push_back(
        scoped(viewport->OnWidgetMouseLeave.connect([this](gui::Widget* w) { onWidgetLeft(w); })));
    // A widget that leaves the registry, destroyed perhaps, leaves the hovered set too.
    if (const auto registry = widgetRegistry()) {
        const util::Connection c =
            registry->widgetRemoved.connect([this](gui::Widget* w) { forget(w); });
        // Pairs the connection with a weak reference, so it does not keep the registry alive.
        _connections.push_back(
            util::makeSharedConnection(c, util::WeakSharedPtr<WidgetRegistryInterface>(registry)));
    }
    return true;
}

// Compares addresses only, because the widget may be in the middle of its destruction.
void UserInfoProvider::forget(gui::Widget* widget) {
    for (auto it = _hovered.begin(); it != _hovered.end(); ++it) {
        if (it->widget == widget) {
            _hovered.erase(it);
            break;
        }
    }
    // Another widget's removal leaves the display alone. If the shown one goes, the innermost
    // remaining widget takes over, or the help is cleared.
    if (_currentWidget == widget) {
        _currentWidget = nullptr;
        if (!_hovered.empty()) {
            showContent(_hovered.back());
        } else if (const auto controller = ApplicationController::getInstance()) {
            controller->userInfoCleared.emit();
        }
    }
}

// False without a registry, an id or content for that id; the output is then left untouched.
bool UserInfoProvider::contentOf(gui::Widget* widget, Content& out) const {
    const auto registry = widgetRegistry();
    if (!registry) {
        return false;
    }
    const String id = registry->getWidgetId(widget);
    if (id.empty()) {
        return false;
    }
    const auto it = _contents.find(id);
    if (it == _contents.end()) {
        return false;
    }
    out = it->second;
    return true;
}

void UserInfoProvider::onWidgetEntered(gui::Widget* widget) {
    LUMO_ASSERT(widget);
    Content content;
    if (!widget || !contentOf(widget, content)) {
        return;
    }
    // Ancestors before descendants; a widget beside one already held is not taken.
    size_t at = 0;
    // Finds the place that keeps the chain ordered. With a panel and its button held, entering a
    // section between them passes the panel, stops at the button and inserts at index 1.
    for (; at < _hovered.size(); ++at) {
        gui::Widget* held = _hovered[at].widget;
        if (held == widget) {
            return;
        }
        if (widget->isAncestorOf(held)) {
            break;
        }
        if (!held->isAncestorOf(widget)) {
            return;
        }
    }
    const WidgetContentPair pair{widget, content};
    _hovered.insert(_hovered.begin() + long(at), pair);
    // An ancestor reported after its descendant joins the chain but does not replace the more
    // specific help on show.
    if (_currentWidget && widget->isAncestorOf(_currentWidget)) {
        return;
    }
    showContent(pair);
}

void UserInfoProvider::onWidgetLeft(gui::Widget* widget) {
    LUMO_ASSERT(widget);
    Content content;
    if (!widget || !contentOf(widget, content)) {
        return;
    }
    if (!_hovered.empty()) {
        _hovered.pop_back();
        // What is left are outer widgets, so the innermost of them gets its help back instead of
        // the display going blank.
        if (!_hovered.empty()) {
            _currentWidget = nullptr;
            showContent(_hovered.back());
            return;
        }
    }
    if (!_currentWidget || _currentWidget == widget) {
        _currentWidget = nullptr;
        if (const auto controller = ApplicationController::getInstance()) {
            controller->userInfoCleared.emit();
        }
    }
}

void UserInfoProvider::showContent(const WidgetContentPair& pair) {
    LUMO_ASSERT(pair.widget);
    LUMO_ASSERT(pair.content.caption);
    LUMO_ASSERT(pair.content.body);
    // Set before the signal goes out, and also when there is no controller to send it. The
    // containers stay owned by the provider; receivers get plain pointers.
    _currentWidget = pair.widget;
    if (const auto controller = ApplicationController::getInstance()) {
        controller->userInfoChanged.emit(pair.content.caption, pair.content.body);
    }
}

void addUserInfo(UserInfoProvider* provider, const text::FastString<char>& widgetId,
                 const text::FastString<char>& caption, const text::FastString<char>& body) {
    LUMO_ASSERT(provider);
    // Returns before anything is allocated. Past this point both containers go to the provider,
    // which owns them even if it refuses the id.
    if (!provider) {
        return;
    }
    auto* c = new InfoTextContainer;
    auto* b = new InfoTextContainer;
    c->setText(caption);
    b->setText(body);
    provider->addContent(c, b, widgetId);
}

}  // namespace lumo::plugin_common
