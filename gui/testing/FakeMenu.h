/*
 * Gives tests menus that work without a desktop. One template adds the making and removing of
 * entries to both menus and menu items, so an item can hold a submenu of its own. A pop-up is
 * recorded and then handed to a callback, which can act as the user before popup returns.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/MenuItem.h"

namespace lumo::gui::testing {

// Declared ahead because the template names this type, while the type itself derives from the
// template.
class FakeMenuItem;

// The item lists of a native menu without a platform behind them: what the platform would
// show is kept in plain fields, pop-ups are recorded, and `onPopup` stands for the user while
// the menu would be open.
template <class Base>
class FakeMenuBase : public Base {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;
    using Base::Base;

    MenuItem* addItem(const String& title, const KeyShortcut& shortcut) override;
    void addSeparator() override;
    void removeItemAt(size_t index) override { removeItem(this->item(index)); }
    void removeItem(MenuItem* item) override {
        LUMO_ASSERT(item != NULL);
        this->eraseItem(item);
    }

    FakeMenuItem* fakeItem(size_t index);
};

class FakeMenuItem : public FakeMenuBase<MenuItem> {
public:
    FakeMenuItem(const String& itemTitle, const KeyShortcut& shortcut, bool separator)
        : FakeMenuBase<MenuItem>(shortcut), isSeparator(separator), _title(itemTitle) {}

    bool isEnabled() const override { return enabled; }
    void setEnabled(bool on) override { enabled = on; }
    int checkState() const override { return state; }
    void setCheckState(int s) override { state = s; }
    String title() const override { return _title; }
    void setTitle(const String& t) override { _title = t; }
    int indexInParent() const override { return index; }
    void setImage(const util::SharedPtr<LogicalImage>& i) override { image = i; }

    bool isSeparator;
    bool enabled = true;
    int state = 0;
    int index = -1;
    util::SharedPtr<LogicalImage> image;

private:
    String _title;
};

class FakeMenu : public FakeMenuBase<Menu> {
public:
    void popup(Widget* parent, const Vec& position) override {
        // Recorded before the callback runs, so the callback already finds its own pop-up in the
        // list. Without a callback, popup returns at once.
        popups.emplace_back(parent, position);
        if (onPopup) {
            onPopup(*this);
        }
    }

    std::vector<std::pair<Widget*, Vec>> popups;
    std::function<void(FakeMenu&)> onPopup;
};

template <class Base>
MenuItem* FakeMenuBase<Base>::addItem(const String& title, const KeyShortcut& shortcut) {
    auto* made = new FakeMenuItem(title, shortcut, false);
    // The count is read before appending, so the first entry gets 0 and the third gets 2.
    made->index = static_cast<int>(this->itemCount());
    this->appendItem(made);
    return made;
}

template <class Base>
void FakeMenuBase<Base>::addSeparator() {
    // A separator is an ordinary item with an empty title and takes up an index: item, separator,
    // item are 0, 1 and 2.
    auto* made = new FakeMenuItem(String(), KeyShortcut(), true);
    made->index = static_cast<int>(this->itemCount());
    this->appendItem(made);
}

template <class Base>
FakeMenuItem* FakeMenuBase<Base>::fakeItem(size_t index) {
    // The cast is unchecked; it holds for entries made by addItem and addSeparator, which create
    // this type.
    return static_cast<FakeMenuItem*>(this->item(index));
}

}  // namespace lumo::gui::testing
