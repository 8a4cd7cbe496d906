#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Style.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"

namespace lumo::thread {
class DelayedExecutor;
}

namespace lumo::plugin_common {

// The left panel's instant help: under the heading "INSTANT HELP" the caption and body of the
// control under the pointer, as the controller announces them. A body taller than its area
// scrolls up to its end by itself after a pause.
class HelpPanel : public gui::SnapPanel {
public:
    using String = text::FastString<char>;

    // Holds one help text widget. It lays the widget out at its width and at least its own
    // height, top-aligned or, once scrolled, bottom-aligned; `startAutoScroll` moves a taller
    // widget up to its end 3.5 s later at 35 units a second. The wait is done on a thread pool
    // and the step runs on the GUI thread; a content change or the container's end drops a
    // step that is waiting or already handed over.
    class ContentContainer : public gui::Widget {
    public:
        static constexpr double ScrollDelay = 3.5;
        static constexpr double ScrollSpeed = 35.0;

        // An empty pool waits on the default one.
        explicit ContentContainer(const util::SharedPtr<thread::IThreadPool>& pool);
        ~ContentContainer() override;

        // Takes the widget (null: none). The old one is deleted, or, while the pointer is over
        // the container, kept until the pointer leaves.
        void setContent(gui::Widget* widget);
        void clear() { setContent(nullptr); }
        void startAutoScroll();

        gui::Widget* content() const { return _content.get(); }
        bool isScrolled() const { return _scrolled; }
        bool isHovered() const { return _hovered; }
        size_t retiredCount() const { return _retired.size(); }

        Vec preferredSize() override { return preferredSizeFor(size()); }
        Vec preferredSizeFor(const Vec& bounds) override;
        void onResize() override { layout(); }
        void onHoverEnter() override { _hovered = true; }
        void onHoverLeave() override;

    private:
        void layout();
        void cancelScroll();
        void scrollStep();

        std::unique_ptr<gui::Widget> _content;
        bool _scrolled = false;
        bool _hovered = false;
        util::SharedPtr<thread::IThreadPool> _pool;
        std::unique_ptr<thread::DelayedExecutor> _scroller;
        // Alive while the armed step may run; a step handed to the GUI thread checks it.
        std::shared_ptr<char> _scrollTicket;
        std::vector<std::unique_ptr<gui::Widget>> _retired;
    };

    explicit HelpPanel(const String& styleClass,
                       const util::SharedPtr<thread::IThreadPool>& pool = {});
    ~HelpPanel() override;

    // The slots of the controller's userInfoChanged and userInfoCleared.
    void showInfo(UserInfoContainer* caption, UserInfoContainer* body);
    void clearInfo();

    ContentContainer& captionContainer() { return *_caption; }
    ContentContainer& bodyContainer() { return *_body; }
    gui::Pusher* closeButton() const { return _closeButton.get(); }
    gui::Pusher* titleButton() const { return _titleButton.get(); }

    void styleChanged() override;

private:
    void rebuildLayout();

    String _styleClass;
    gui::FrameLayout _outerFrame;
    gui::FrameLayout _captionFrame;
    gui::FrameLayout _bodyFrame;
    gui::FrameLayout _headerFrame;
    gui::FrameLayout _contentFrame;
    std::unique_ptr<gui::Pusher> _closeButton;
    std::unique_ptr<gui::Pusher> _titleButton;
    std::unique_ptr<ContentContainer> _caption;
    std::unique_ptr<ContentContainer> _body;
    // Both wrap at word boundaries.
    InfoTextStyle _captionStyle{{}, {}, 2};
    InfoTextStyle _bodyStyle{{}, {}, 2};

    String _background;
    double _panelHeight = 0;
    double _headerHeight = 0;
    gui::Margins _captionMargins;
    gui::Margins _bodyMargins;
    gui::Margins _closeMargins;
    String _closePart;
    String _closeStyle;
    String _titlePart;
    String _titleStyle;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
