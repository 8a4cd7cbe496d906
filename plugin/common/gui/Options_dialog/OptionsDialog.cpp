/*
 * Runs a modal settings window whose pages are stacked in collapsible sections, with one section
 * open at a time. The constructor makes the window and the frame; run() sizes them, creates the
 * pages from the factory's ids, connects the buttons and enters the modal loop. Opening a section
 * first closes all of them, then opens the chosen one. OK, Cancel and the window's close request
 * all end in finish(), which applies the pages' settings only for OK.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialog.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/WindowViewport.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

String L(const char* text) {
    return String(text);
}

constexpr int kHeaderHeight = 24;
constexpr int kPageWidth = 300;

PluginTwirlerButton::StyleNames headerStyles() {
    return {L("TwirlerButtonBackgroundLight"), L("TwirlerButtonTextLight"),
            L("TwirlerButtonLeftLight"), L(""), L("TwirlerButtonResetLight")};
}

}  // namespace

OptionsDialog::Section::Section(OptionsDialogPage* page_, bool collapsed)
    : header(text::upcase(i18n::translate(page_->title())), collapsed, false, true, headerStyles(),
             false, PluginTwirlerButton::SeparatorTop | PluginTwirlerButton::SeparatorBottom),
      panel(2, L("OptionsDialogBackground"), L("ToggleButton"), L("SnapPanel")),
      page(page_) {
    header.setPreferredHeight(kHeaderHeight);
    panel.setAutoResize(true);
    panel.setClient(page.get());
    panel.setHeader(&header);
    panel.setCollapsed(collapsed, true);
    header.setCollapsed(collapsed);
    // Only a collapsed section has an enabled header, so the open one cannot be closed by a click
    // and a page stays in view.
    header.setEnabled(collapsed);
    header.setResetButtonVisible(!collapsed);
}

OptionsDialog::Section::~Section() {
    // The panel lets go of the page and the header before the section's members are destroyed.
    panel.setClient(nullptr);
    panel.setHeader(nullptr);
}

void OptionsDialog::Section::setOpen(bool open) {
    panel.setCollapsed(!open, false);
    header.setResetButtonVisible(open);
    header.setCollapsed(!open);
    header.setEnabled(!open);
}

OptionsDialog::OptionsDialog(OptionsDialogPageFactoryInterface& factory,
                             const WindowFactory& windowFactory)
    : _factory(factory) {
    // The flags add up as 16 + 8 + 128 = 152, and 256 more makes 408; without a constants store
    // the smaller value is used.
    const auto store = PluginConstantsStore::Instance().lock();
    // Title bar 16, close box 8 and 128; 256 keeps the window working inside the host's
    // modal loop.
    const int flags = store && store->isPhotoshop() ? 408 : 152;
    if (windowFactory) {
        _window.reset(windowFactory(flags));
    }
    if (!_window) {
        LUMO_FAIL("window");
    }
    _frame.reset(new OptionsFrame);
}

OptionsDialog::~OptionsDialog() {
    // Disconnected first, so a close request during the teardown cannot reach finish().
    if (_closeRequest.connected()) {
        _closeRequest.disconnect();
    }
    // The pages and their panels leave the frame before it goes, and the frame leaves the
    // window's root before the window.
    _frame->removeAllChildren();
    _sections.clear();
    if (_frame->parent()) {
        _frame->parent()->removeChild(_frame.get());
    }
    _frame.reset();
    _window.reset();
}

void OptionsDialog::run() {
    if (!_window) {
        return;
    }
    _window->setTitle(i18n::translate(L("Settings")));
    _window->setSize(math::GenVec<int, 2>(500, 440), false);
    gui::GenericViewport* viewport = windowViewport(_window.get());
    gui::Widget* root = viewport ? viewport->rootWidget() : nullptr;
    if (root) {
        root->addChild(_frame.get());
        _frame->resize(root->size());
    } else {
        // Without a root widget the frame is not attached and takes the window's requested size.
        _frame->resize(500, 440);
    }
    _closeRequest = _window->closeRequested.connect([this] { finish(kResultCancel); });
    // The open page takes the height the headers of every listed id leave, whatever the
    // sections added so far did to the frame.
    const std::vector<unsigned> ids = _factory.pageIds();
    // With a content height of 400 and three ids, the page gets 400 - 3 * 24 = 328. An id for
    // which no page is created still takes up its header's share.
    const double pageHeight = _frame->contentHeight() - double(kHeaderHeight * ids.size());
    for (unsigned id : ids) {
        if (OptionsDialogPage* page = _factory.createPage(id)) {
            addSection(page, pageHeight);
        }
    }
    _frame->connectOk([this] { finish(kResultOk); });
    _frame->connectCancel([this] { finish(kResultCancel); });
    _window->runModal();
}

void OptionsDialog::addSection(OptionsDialogPage* page, double pageHeight) {
    page->resize(kPageWidth, pageHeight);
    // The list is still empty for the first page, so that section starts open and the later ones
    // start collapsed.
    auto section = std::make_shared<Section>(page, !_sections.empty());
    section->collapseAll = [this] { collapseAll(); };
    section->header.resetClicked.connect([page] { page->restoreDefaults(); });
    // A plain pointer is captured because a shared one, held by the section's own header, would
    // keep the section alive forever.
    Section* self = section.get();
    section->header.collapsedChanged.connect([self](bool collapsed) {
        // Only an opening is acted on. Closing everything has to come first, since collapseAll()
        // also closes this section and would undo the opening.
        if (!collapsed) {
            self->collapseAll();
            self->setOpen(true);
        }
    });
    _sections.push_back(section);
    _frame->addWidget(&section->panel, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
}

void OptionsDialog::collapseAll() {
    for (const auto& section : _sections) {
        section->setOpen(false);
    }
}

void OptionsDialog::finish(int code) {
    if (_window) {
        _window->endModal(code);
    }
    if (code == kResultOk) {
        // The sections are kept until the dialog is destroyed, so their pages can still be used
        // after the modal loop has been told to end.
        for (const auto& section : _sections) {
            section->page->applySettings();
        }
    }
}

}  // namespace lumo::plugin_common
