#pragma once

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/LogicalImage.h"
#include "gui/Style.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/gui/loupe/Loupe.h"

namespace lumo::plugin_common {

// A floating magnifier dragged over a scaled-down preview (the target widget): it shows at 1:1
// the part of the image under its centre, and keeps that centre inside the target. While it is
// dragged its content fades out and a red rectangle marks, at preview scale, the region it is
// going to show. A background drawn with the loupe's style part lies over the magnified image
// and an optional header of the creator's over both. New loupes are hidden.
class MoveableLoupe : public gui::FrameLayout {
public:
    MoveableLoupe(const util::SharedPtr<gui::Widget>& header, const String& stylePart,
                  const String& styleWidgetName);
    ~MoveableLoupe() override;

    util::Signal0 dragFinished;

    void setTargetWidget(gui::Widget* target) { _targetWidget = target; }
    void setImage(const util::SharedPtr<gui::LogicalImage>& image);
    // Moves into the target at once and shows what lies under the centre.
    void updatePosition();
    // As `updatePosition`, in front of its siblings, fading in unless already shown.
    void popUp();
    // The loupe less its shadow: the part that takes the mouse.
    Rect contentRect() const;
    Loupe& loupe() { return *_loupe; }
    gui::Widget& marker() { return *_displayRect; }
    const gui::Margins& shadowSize() const { return _shadowSize; }

    bool acceptsClicks(const Vec& p) override;
    void paint(gui::Canvas& canvas) override;
    void onResize() override;
    void onMove() override { updateLoupeView(); }
    bool onDragStart(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;
    bool onDragEnd(const gui::MouseEvent& event) override;
    void styleChanged() override;

private:
    // A top-left corner in the parent's coordinates moved so that the inner loupe's centre
    // lies inside the target.
    Vec clampPosition(const Vec& p) const;
    void moveTo(const Vec& p);
    void updateLoupeView();
    void beginDragPreview();
    void updateDisplayRect();
    Vec loupeCentreInTarget() const;

    gui::Widget* _targetWidget = nullptr;
    gui::Margins _shadowSize;
    String _styleWidgetName;
    util::SharedPtr<gui::Widget> _header;
    std::unique_ptr<gui::Widget> _background;
    std::unique_ptr<gui::Widget> _displayRect;
    std::unique_ptr<Loupe> _loupe;
    Vec _dragStartPosition{0.0, 0.0};
    util::SharedPtr<gui::LogicalImage> _image;
};

}  // namespace lumo::plugin_common
