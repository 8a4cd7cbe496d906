/*
 * Shows one tag's presets as a scrolling grid. `showTag` is the centre: it empties the list view,
 * moves the signal connections to the new tag, drops cached entries of vanished presets and
 * refills the list from the cache, making entries where needed. The tag's add and remove signals
 * lead back into `showTag`. User actions travel the other way, from an entry's signals to the data
 * controller or the image calculator. Deferred work goes through `callInGuiThread`, because an
 * entry may still be emitting when its list has to change.
 */
#include "plugin/common/stylebrowser/PresetListBrowser.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetDialogs.h"

namespace lumo::plugin_common {

namespace {

using String = PresetListBrowser::String;
using Vec = gui::Widget::Vec;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// These two are compared with `PresetTag::name()`, so they must stay equal to the names
// `createPresetTag` tests for.
const String kRecentlyUsed = text("RecentlyUsed");
const String kFavorites = text("Favorites");
const String kShadowTop = text("SidePanelShadow");
const String kShadowBottom = text("SidePanelShadowBottom");

// Null without an application or a controller, which callers must check. The pointer carries no
// ownership, so fetch it anew for each use and do not store it.
PresetDataController* dataController() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    return app ? app->presetDataController.get() : nullptr;
}

// With the untranslated caption, a count of 12 gives "Search Results (12)". A translation that
// lacks the "%*" is shown unchanged.
String resultCount(size_t count) {
    std::string caption = i18n::translate(text("Search Results (%*)")).c_str();
    const size_t at = caption.find("%*");
    if (at != std::string::npos) {
        caption.replace(at, 2, std::to_string(count));
    }
    return String(caption.c_str());
}

}  // namespace

PresetListBrowser* PresetListBrowser::create(const PresetImageCalculator::Ptr& calculator,
                                             bool recipeWording, bool favoriteButtons) {
    return new PresetListBrowser(calculator, recipeWording, favoriteButtons);
}

PresetListBrowser::PresetListBrowser(const PresetImageCalculator::Ptr& calculator,
                                     bool recipeWording, bool favoriteButtons)
    : gui::FrameLayout(false, true),
      _scrollArea(new ShadowsScrollArea(
          false, true, text("ScrollBarHDR"), text("VScrollBarBTDown"), text("VScrollBarBTUp"),
          text("VScrollBarBTBack"), text("VScrollBarThumbDrawPart"),
          text("VScrollBarBackgroundPart"), text("HScrollBarButtonRight"),
          text("HScrollBarButtonLeft"), text("HScrollBarBack"), text("HScrollBarThumb"),
          text("HScrollBarBackground"), ShadowTop | ShadowBottom, kShadowTop, kShadowBottom,
          String(), String())),
      _listView(false, true, 15, 214, 146),
      _recipeWording(recipeWording),
      _favoriteButtons(favoriteButtons),
      _presetImageCalculator(calculator) {
    // Past this report the browser works on without thumbnails: the size connection and the
    // `imageNeeded` handler both test for a null calculator.
    if (!_presetImageCalculator) {
        LUMO_FAIL("_presetImageCalculator");
    }
    resize(Vec(252, 200));

    _headerLabel.setColor(gui::Label::TextColor(1.0f, 1.0f, 1.0f, 1.0f));
    _headerLabel.setStylePart(text("PresetLabel"));
    _contentFrame.setStylePart(text("PresetBrowserBackgroundDark"));
    _contentFrame.setAutoResize(true);
    _scrollArea->setAutoResize(true);
    _scrollArea->setFitClientToView(true, false);
    _scrollArea->setClientWidget(&_contentFrame);
    setClientWidget(_scrollArea.get(), 0, 0, 0, 0, 0);

    _listView.setAutoResize(true);
    _listView.setMargins(4, 4, 0, 0);
    _listView.setSpacing(Vec(10, 10));
    // Scrolling follows the list view's own signal, so a selection made by a click is brought into
    // view just as one made in code.
    _selectionConnection = scoped(
        _listView.itemSelected.connect([this](const ListView::ItemRef&) { scrollToSelection(); }));

    _contentFrame.addWidget(&_headerLabel, Top, 0, 0, 5, 5, 0);
    _contentFrame.setClientWidget(&_listView, 0, 0, 0, 0, 0);
    _contentFrame.setMargins(0, 0, 5, 12);

    // The calculator is shared and may outlive this browser, so the connection, whose lambda holds
    // `this`, is kept in a member and cut in the destructor.
    if (_presetImageCalculator) {
        _sizeConnection = scoped(_presetImageCalculator->thumbnailSizeChanged.connect(
            [this](const PresetImageCalculator::Size& size) {
                onThumbnailSizeChanged(size.x, size.y);
            }));
    }
}

// Connections go first, so that emptying the list cannot call back into a browser being destroyed.
// The frame is then detached because `_scrollArea` is declared before `_contentFrame` and
// therefore destroyed after it; it would otherwise keep a pointer to a dead widget.
PresetListBrowser::~PresetListBrowser() {
    _sizeConnection = ScopedConnection();
    _selectionConnection = ScopedConnection();
    _tagConnections.clear();
    _listView.clear();
    _widgetCache.clear();
    _scrollArea->setClientWidget(nullptr);
}

void PresetListBrowser::showTag(const PresetTag::Ptr& tag) {
    if (!tag) {
        LUMO_FAIL("false");
        return;
    }
    // Read before the list is emptied, since the content's size changes below. It is put back at
    // the end, so a rebuild after an add or remove keeps the user's place.
    const Vec scrolled = _scrollArea->scrollPosition();
    _listView.clear();
    _tagConnections.clear();
    _tag = tag;
    const String name = tag->name();
    const bool recent = name == kRecentlyUsed;
    // The recently used tag emits `presetAdded` on each `addPreset`, even for a preset it already
    // holds. Watching it would rebuild and reorder the grid at every use.
    if (!recent) {
        _tagConnections.push_back(scoped(
            tag->presetAdded.connect([this](const Preset::Ptr& p) { onTagPresetAdded(p); })));
        _tagConnections.push_back(scoped(
            tag->presetRemoved.connect([this](const Preset::Ptr& p) { onTagPresetRemoved(p); })));
    }
    std::vector<Preset::Ptr> presets = tag->presets();
    // `RecentlyUsed` arrives newest first, an order that sorting would destroy.
    if (!recent) {
        std::stable_sort(presets.begin(), presets.end(), PresetLess());
    }
    if (_mode != 0) {
        _headerLabel.setCaption(resultCount(presets.size()));
    }
    // Runs after the list view is cleared, so no dropped entry is still an item of it, and before
    // the lookups below.
    dropRemovedPresets();
    for (const Preset::Ptr& preset : presets) {
        auto found = _widgetCache.find(preset);
        if (found == _widgetCache.end()) {
            found = _widgetCache.emplace(preset, makeEntry(preset, name)).first;
        }
        _listView.addItem(found->second.widget);
    }
    // The content needs its new size before the old position is restored, as the scroll range
    // depends on it.
    _contentFrame.resizeToPreferredSize();
    _scrollArea->scrollTo(false, scrolled.x, scrolled.y);
}

PresetListBrowser::CacheEntry PresetListBrowser::makeEntry(const Preset::Ptr& preset,
                                                           const String& tagName) {
    PresetDataController* data = dataController();
    // Used when there is no controller or it has no factory. It only has to live until the widget
    // below is made.
    PresetWidgetFactory fallback;
    PresetWidgetFactory& factory =
        data && data->widgetFactory() ? *data->widgetFactory() : fallback;
    CacheEntry entry;
    entry.widget = factory.createPresetWidget(preset, _recipeWording, _favoriteButtons ? 1 : 0);
    // The lambda is stored in the widget's own signal. A strong pointer there would form a cycle
    // and keep the widget alive after its entry is erased.
    const util::WeakSharedPtr<PresetWidget> weakWidget(entry.widget);
    entry.connections.push_back(
        scoped(entry.widget->favoriteToggled.connect([this, weakWidget, tagName](bool on) {
            if (const util::SharedPtr<PresetWidget> widget = weakWidget.lock()) {
                onFavoriteToggled(on, widget, tagName);
            }
        })));
    // Captures the calculator instead of `this`, so a request does not depend on the browser. The
    // preset is passed weakly and gains no further owner from a request.
    const PresetImageCalculator::Ptr calculator = _presetImageCalculator;
    const util::WeakSharedPtr<Preset> weakPreset(preset);
    entry.connections.push_back(scoped(entry.widget->imageNeeded.connect([calculator, weakPreset] {
        if (calculator) {
            calculator->requestImage(weakPreset);
        }
    })));
    return entry;
}

void PresetListBrowser::dropRemovedPresets() {
    PresetDataController* data = dataController();
    // Without a controller nothing can be called removed, so the cache is left whole.
    if (!data || _widgetCache.empty()) {
        return;
    }
    // Holding the shared pointers keeps the addresses in `alive` valid for the comparison below.
    const std::vector<Preset::Ptr> all = data->allPresets();
    const std::set<const Preset*> alive = [&] {
        std::set<const Preset*> out;
        for (const Preset::Ptr& p : all) {
            out.insert(p.get());
        }
        return out;
    }();
    // An entry may be going from inside its own signal (its delete button): the widget itself
    // is let go on the next turn of the main loop.
    std::vector<util::SharedPtr<PresetWidget>> retired;
    for (auto it = _widgetCache.begin(); it != _widgetCache.end();) {
        if (alive.count(it->first.get()) != 0) {
            ++it;
            continue;
        }
        retired.push_back(it->second.widget);
        // Erasing cuts the entry's connections at once; only the copy in `retired` keeps the
        // widget going.
        it = _widgetCache.erase(it);
    }
    if (!retired.empty()) {
        // The capture does the work: the queued function owns the widgets until it has run and
        // been destroyed.
        gui::callInGuiThread([retired] {});
    }
}

// The list gets the size of a whole entry, the controller the bare thumbnail size with fractions
// cut off: 213.7 is passed on as 213.
void PresetListBrowser::onThumbnailSizeChanged(double width, double height) {
    _listView.setItemSize(PresetImageWidget::sizeForThumbnailSize(width, height));
    if (PresetDataController* data = dataController()) {
        data->setThumbnailSize(int32_t(width), int32_t(height));
    }
}

void PresetListBrowser::onFavoriteToggled(bool on, const util::SharedPtr<PresetWidget>& widget,
                                          const String& tagName) {
    if (!on && tagName == kFavorites) {
        widget->hide();
        _contentFrame.resizeToPreferredSize();
    }
    const Preset::Ptr preset = widget->preset();
    // Deferred because this runs inside the entry's own signal, and a favourite change can alter
    // the shown tag and rebuild the list. The lambda leaves out `this` and looks the controller up
    // again, since either may be gone by then.
    gui::callInGuiThread([preset, on] {
        if (PresetDataController* data = dataController()) {
            data->setFavorite(preset, on);
        }
    });
}

// The rebuild comes first: a new preset has no cached entry to select until `showTag` has made
// one.
void PresetListBrowser::onTagPresetAdded(const Preset::Ptr& preset) {
    showTag(_tag);
    selectPreset(preset);
}

void PresetListBrowser::onTagPresetRemoved(const Preset::Ptr&) {
    showTag(_tag);
}

// A preset without an entry leaves the selection alone, and the list scrolls to what is already
// selected. The explicit scroll does not rely on `select` emitting `itemSelected`.
void PresetListBrowser::selectPreset(const Preset::Ptr& preset) {
    const auto found = _widgetCache.find(preset);
    if (found != _widgetCache.end()) {
        found->second.widget->select(0);
    }
    scrollToSelection();
}

void PresetListBrowser::scrollToSelection() {
    const ListView::ItemRef item = _listView.selectedItem();
    if (!item || !item->widget()) {
        return;
    }
    gui::Widget& w = *item->widget();
    // A transform may turn or mirror the entry, so all four corners are mapped and their extremes
    // taken. An untilted 100 by 50 entry at (20, 30) gives `lo` (20, 30) and `hi` (120, 80).
    const gui::GuiTransform& t = w.transform();
    const Vec corners[] = {t.map(Vec(0, 0)), t.map(Vec(w.width(), 0)), t.map(Vec(0, w.height())),
                           t.map(Vec(w.width(), w.height()))};
    Vec lo = corners[0], hi = corners[0];
    for (const Vec& c : corners) {
        lo = Vec(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vec(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    // Moves the box from the list view's coordinates to those of the content frame, which is what
    // scrolls. With the list 40 below the frame's top, y from 30 to 80 becomes 70 to 120.
    const Vec origin = _listView.transform().map(Vec(0, 0));
    _scrollArea->ensureRectVisible(false, 0, Rect(lo + origin, hi + origin));
}

// Takes the presets from the tag, not from the widgets, so they come in the tag's own order. Does
// nothing before the first `showTag`.
void PresetListBrowser::exportShownPresets() {
    if (_tag) {
        exportPresetsWithDialog(_tag->presets());
    }
}

void PresetListBrowser::setShadowFlags(int flags) {
    _scrollArea->setShadows(uint32_t(flags), kShadowTop, kShadowBottom, String(), String());
}

Preset::Ptr PresetListBrowser::selectedPreset() const {
    // The cast gives null both for no selection and for an item of another kind, so either case
    // returns an empty pointer.
    const auto* widget = dynamic_cast<const PresetWidget*>(_listView.selectedItem().get());
    return widget ? widget->preset() : Preset::Ptr();
}

util::SharedPtr<PresetWidget> PresetListBrowser::widgetFor(const Preset::Ptr& preset) const {
    // The cache is keyed by address: an equal preset held in another object is not found.
    const auto found = _widgetCache.find(preset);
    return found == _widgetCache.end() ? util::SharedPtr<PresetWidget>() : found->second.widget;
}

}  // namespace lumo::plugin_common
