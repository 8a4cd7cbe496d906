#pragma once

#include <memory>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"
#include "gui/WidgetAnimation.h"
#include "gui/widgets/ScrollBar.h"

namespace lumo::guiext {

// One horizontal bar of a film strip. It may be wider than the container that shows it; the
// strip moves it, and a bar of items adds selection. The scroll buttons of the strip step it
// through their listener interface, which does nothing here.
class FilmstripBar : public lumo::gui::Widget, public lumo::gui::IScrollButtonListener {
public:
    FilmstripBar(bool focusOnClick, bool acceptsClicks);
    ~FilmstripBar() override;

    // The bar's change signal: its content or layout changed, so the strip's scroll bar follows.
    lumo::util::Signal0 _changed;

    // Has a parent and is wider than it.
    virtual bool isScrollable();
    virtual void activated() {}
    virtual void deactivated() {}
    virtual double scrollRange() { return 1.0; }
    virtual void scrollTo(double) {}
    // Parent width over bar width in [0, 1]; 1 without a width or a parent.
    virtual double visibleFraction();
    // -x over bar width in [0, 1]; 0 without a width or a parent.
    virtual double scrollPosition();
    virtual void containerResized(const Vec&) {}
    virtual void attachOverlay(lumo::gui::Widget*) {}
    virtual void detachOverlay(lumo::gui::Widget*) {}
    // The part of the bar its parent's area shows, in bar coordinates; empty without a parent.
    // Unlike the widget's own, only the parent clips.
    virtual Rect visibleRect() const;

    void scrollButtonRepeat(bool, double) override {}

    lumo::gui::Widget* overlay() const { return _overlay; }
    void setOverlay(lumo::gui::Widget* overlay) { _overlay = overlay; }

private:
    lumo::gui::Widget* _overlay = nullptr;
};

// Where the items of a bar lie: a fixed item size and four spacings s0 to s3 (before, above,
// after and below each item; the simple layouter uses s0 to s2 for slots, all four for the
// content size).
class ItemLayouter {
public:
    using Vec = lumo::gui::Widget::Vec;
    using Rect = lumo::gui::Widget::Rect;

    ItemLayouter() = default;
    ItemLayouter(const ItemLayouter&) = delete;
    ItemLayouter& operator=(const ItemLayouter&) = delete;
    virtual ~ItemLayouter() = default;

    lumo::util::Signal0 _changed;

    virtual Vec sizeFor(double width, double height) = 0;
    virtual Rect itemRect(unsigned index, double width, double height) = 0;
    virtual Vec contentSize(unsigned count, double width, double height) = 0;
    virtual void setItemSize(const Vec& size);
    virtual void setSpacing(double s0, double s1, double s2, double s3);
    virtual void beginLayout() {}
    virtual void endLayout() {}
    virtual bool layoutNeeded() { return true; }

    const Vec& itemSize() const { return _itemSize; }
    double spacing(int i) const { return _spacing[i]; }

private:
    Vec _itemSize{0.0, 0.0};
    double _spacing[4] = {0.0, 0.0, 0.0, 0.0};
};

// Items of one size in a row, each with s0 before and s2 after it, s1 from the top.
class SimpleItemLayouter : public ItemLayouter {
public:
    // The item size for (0, 0), else the size asked for.
    Vec sizeFor(double width, double height) override;
    // The item's slot; a size other than (0, 0) is centred on the slot's top-left-anchored
    // rectangle of the item size.
    Rect itemRect(unsigned index, double width, double height) override;
    Vec contentSize(unsigned count, double width, double height) override;
};

// The frame that glides over the selected item of a bar.
class ItemBarMarker : public lumo::gui::Widget {
public:
    ItemBarMarker();

    void setFrameColor(const Color& color);
    const Color& frameColor() const { return _frameColor; }
    void paint(lumo::gui::Canvas& canvas) override;

private:
    Color _frameColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// A bar of items laid out by its layouter, with one selected item under a marker.
class ItemBar : public FilmstripBar {
public:
    // The layouter is taken over; the bar needs one.
    ItemBar(bool focusOnClick, bool acceptsClicks, ItemLayouter* layouter);
    ~ItemBar() override;

    lumo::util::Signal1<unsigned> selectionChanged;

    virtual void scrollStep(bool) {}
    virtual Rect itemRect(unsigned index);
    // The animation is taken over and disposed of when not used.
    virtual void select(unsigned index, lumo::gui::WidgetAnimation* animation);
    virtual bool canSelect(unsigned) { return true; }

    void scrollTo(double fraction) override;
    void detachOverlay(lumo::gui::Widget* overlay) override;
    void childAdded(lumo::gui::Widget* child) override;
    bool onMouseWheel(const lumo::gui::MouseWheelEvent&) override { return false; }

    // Moves the bar so that the item is visible (centres a bar that fits its parent).
    void ensureVisible(unsigned index, lumo::gui::WidgetAnimation* animation);
    void placeMarkerOnCurrent(lumo::gui::WidgetAnimation* animation) {
        ensureVisible(_currentIndex, animation);
    }
    void setMarkerVisible(bool visible);
    bool markerVisible() const { return _markerVisible; }
    void setMarkerPadding(double inner, double innerY, double outer, double outerY);
    bool lastScrollRight() const { return _lastScrollRight; }
    ItemBarMarker* marker() const { return _marker.get(); }
    unsigned currentIndex() const { return _currentIndex; }
    ItemLayouter* layouter() const { return _layouter.get(); }

private:
    // The marker's rectangle for an item: the item grown by both paddings.
    Rect markerRect(unsigned index);

    unsigned _currentIndex = 0;
    bool _lastScrollRight = false;
    bool _markerVisible = true;
    std::unique_ptr<ItemBarMarker> _marker;
    Vec _markerPadding{4.0, 4.0};
    Vec _markerOuterPadding{4.0, 4.0};
    std::unique_ptr<ItemLayouter> _layouter;
};

}  // namespace lumo::guiext
