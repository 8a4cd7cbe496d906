#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Widget.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::gui {
class Label;
class SizeCappedEditableLabel;
class StaticWidget;
class TimerHandleObj;
}  // namespace lumo::gui

namespace lumo::plugin_common {

class BusyIndicatorWidget;
class NotificationArea;
class Overlay;
class PluginEditPane;
class ZoomAndPanControlInterface;

// The image area of the product window: it makes and holds the edit pane and the window's
// zoom-and-pan control, lays the navigator (which wraps the pane) over its whole area, and
// adds what surrounds the image: the file name (renamed in place where the product allows)
// and the description line under the image at fit, the background in the controller's
// colour, the "Calculating" badge while a screen image takes longer than half a second, the
// hand tool's overlay while space is held, and the notifications behind everything. It keeps
// no document state: it follows the controller, which must exist. GUI thread only.
class BaseImageWidget : public gui::Widget {
public:
    // How long an update runs before the badge shows, in seconds.
    static constexpr double kBusyDelay = 0.5;

    BaseImageWidget();
    ~BaseImageWidget() override;
    BaseImageWidget(const BaseImageWidget&) = delete;
    BaseImageWidget& operator=(const BaseImageWidget&) = delete;

    // While editable the name shows without its extension and a committed edit renames the
    // image file in its folder.
    void setFileNameEditable(bool editable);
    const util::SharedPtr<PluginEditPane>& editPane() const { return _editPane; }
    bool isZoomedBeyondFit() const;

    // The parts around the image, for the window and for tests.
    gui::SizeCappedEditableLabel& fileNameLabel() const { return *_fileNameLabel; }
    gui::Label& descriptionLabel() const { return *_descriptionLabel; }
    BusyIndicatorWidget& busyIndicator() const { return *_busyIndicator; }
    NotificationArea& notificationArea() const { return *_notificationArea; }
    const util::SharedPtr<ZoomAndPanControlInterface>& zoomAndPanControl() const {
        return _zoomAndPanControl;
    }
    const util::SharedPtr<gui::Widget>& navigator() const { return _navigator; }
    bool isBusyShowPending() const;

    void onResize() override;
    bool onMouseMove(const gui::MouseEvent& event) override;

protected:
    virtual void connectToController();

private:
    void applyBackgroundColor(int color);
    void updateFileName();
    void updateDescription();
    void layoutDescription();
    void placeBusyIndicator();
    void watchImageUpdates();
    void scheduleBusyIndicator();
    void showBusyIndicator();
    void onImageUpdateFinished();
    void cancelBusyShow();
    void togglePin(int button);
    void switchOverlay();
    void renameImageFile(bool changed);

    util::SharedPtr<Overlay> _defaultOverlay;
    util::SharedPtr<Overlay> _handToolOverlay;
    util::SharedPtr<PluginEditPane> _editPane;
    util::SharedPtr<gui::Widget> _navigator;
    std::unique_ptr<gui::SizeCappedEditableLabel> _fileNameLabel;
    std::unique_ptr<gui::Label> _descriptionLabel;
    util::SharedPtr<ZoomAndPanControlInterface> _zoomAndPanControl;
    util::SharedPtr<gui::TimerHandleObj> _pendingBusyShow;
    std::unique_ptr<BusyIndicatorWidget> _busyIndicator;
    std::unique_ptr<NotificationArea> _notificationArea;
    std::vector<ScopedConnection> _controllerConnections;
    std::vector<ScopedConnection> _imageConnections;
    std::vector<ScopedConnection> _connections;
    // Shown inside the file-name label, which owns it.
    gui::StaticWidget* _fileNameText = nullptr;
    bool _fileNameEditable = false;
};

}  // namespace lumo::plugin_common
