#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/GuiTransform.h"
#include "gui/IGenericViewport.h"
#include "gui/OffscreenRenderer.h"
#include "gui/ViewportTimers.h"

namespace lumo::eos {
class CallHandle;
class FileSystemWatcher;
}  // namespace lumo::eos

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Cursor;
class DragData;
class Menu;
class Style;
class Widget;
class WidgetAnimation;
class Window;

// Loads the style sheet at `path`, resolving its relative references in `resourceFolder`;
// throws a StyleException when the file is missing or invalid.
using StyleLoader = std::function<util::SharedPtr<Style>(
    const text::FastString<char>& path, const text::FastString<char>& resourceFolder)>;

// The root of one widget tree in one window. It owns the root widget, keeps what input
// dispatch needs (focus, grab, hover, drop target, modifiers), collects the region to repaint
// and paints the tree into the canvas the platform view hands it, steps the widgets'
// animations, runs timers, loads the style sheet every widget is drawn with and makes cursors.
// What needs the window system is left to the platform viewport.
class GenericViewport : public IGenericViewport {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;
    using Size = math::GenVec<int, 2>;

    // `timerClock` replaces the system clock of the timers and of animation stepping.
    explicit GenericViewport(Window* window, std::shared_ptr<TimerClock> timerClock = nullptr);
    ~GenericViewport() override;
    GenericViewport(const GenericViewport&) = delete;
    GenericViewport& operator=(const GenericViewport&) = delete;

    // Geometry.
    virtual void setTransform(const GuiTransform& t);
    virtual void resize(const Size& size);
    virtual Size pixelSize() const;
    virtual GuiTransform transform() const;
    virtual void setResolutionScale(double scale);
    double resolutionScale() const { return _resolutionScale; }

    // Repaint region, in viewport pixels.
    virtual void repaint(const math::GenRect<double>& rect);
    virtual void disableRedraw() { _redrawEnabled = false; }
    virtual void enableRedraw() { _redrawEnabled = true; }
    virtual bool isRedrawEnabled() const { return _redrawEnabled; }
    // False once the viewport is going away; widgets then stop asking for repaints.
    virtual bool acceptsRepaints() const { return !*_stop; }

    // Focus and widgets.
    virtual void swapWidgets(Widget* a, Widget* b, WidgetAnimation* animation);
    virtual bool isActive() const { return _active; }
    virtual bool setFocusWidget(Widget* widget);
    virtual Widget* focusWidget() const { return _focusWidget; }
    virtual bool moveFocus(int direction);
    virtual Widget* mouseOverWidget() const { return _mouseOverWidget; }
    virtual Widget* rootWidget() const { return _rootWidget; }
    virtual Widget* overlayWidget();
    virtual Widget* hoverWidget() const { return _mouseOverWidget; }
    virtual Widget* widgetUnderMouse() const { return _mouseOverWidget; }
    // The topmost widget at a viewport position (accepting clicks only, when asked); the root
    // widget when nothing else is hit.
    virtual Widget* widgetAt(bool acceptsOnly, const Vec& position);
    virtual Window* window() const { return _window; }
    virtual int executeDrag(const DragData& data);
    virtual unsigned currentModifiers() const { return _modifiers; }

    // The style sheet in use, loaded on first request; null while it cannot be loaded.
    virtual util::SharedPtr<Style> style();
    virtual bool animationsEnabled() const { return _animationsAllowed; }
    virtual void setShortcutsEnabled(bool enabled);
    virtual bool isVisibleOnScreen() const;

    // Timers (any thread): the callable runs once on the GUI thread after `seconds`.
    virtual util::SharedPtr<TimerHandleObj> startTimer(const util::Function0<void>& callable,
                                                       double seconds);
    virtual bool isTimerActive(const util::SharedPtr<TimerHandleObj>& handle);
    virtual void stopTimer(const util::SharedPtr<TimerHandleObj>& handle);
    virtual util::SharedPtr<eos::CallHandle> callInMainThread(const util::Function0<void>& f);
    virtual void callInMainThreadAndWait(const util::Function0<void>& f);
    virtual bool isViewportThread() const;

    virtual bool setGesturesEnabled(bool enabled);
    bool gesturesEnabled() const { return _gesturesEnabled; }
    virtual void setAuxiliaryFlag(bool flag) { _auxiliaryFlag = flag; }
    virtual bool auxiliaryFlag() const { return _auxiliaryFlag; }
    virtual void setDragThreshold(double threshold);
    double dragThreshold() const { return _dragThreshold; }

    // Cursors; created ones belong to the caller, standard ones to the process.
    virtual Cursor* createImageCursor(const util::SharedPtr<imaging::Image>& image,
                                      const math::GenVec<int, 2>& hotSpot);
    virtual Cursor* createFileCursor(const String& fileName, const math::GenVec<int, 2>& hotSpot);
    virtual Cursor* standardCursor(int kind);

    // Actions of the widget holding the current press ("cutAction", "copyAction", ...).
    virtual bool isActionEnabled(const String& action);
    virtual void triggerAction(const String& action);
    // Ends the platform's text-input composition.
    virtual void stopComposing();
    virtual void watchStyleFiles(int flag);

    // Called by the widgets of the tree.
    virtual void widgetDetached(Widget* widget);
    virtual void updateCursor(Widget* widget);
    virtual bool applyFocus(Widget* widget);
    virtual void updateMouseOver();
    virtual void notifyWidgetMoved(Widget* widget);
    virtual void notifyWidgetResized(Widget* widget);
    virtual void setCursor(Cursor* cursor);
    virtual void showToolTip(const String&) {}
    virtual void hideToolTip() {}
    virtual void startAnimation();
    virtual void focusChanged(Widget*) {}
    virtual String styleFilePath() const;

    // Platform operations.
    virtual bool canRenderOffscreen() const = 0;
    virtual Cursor* createCursor() = 0;
    // A new native pop-up menu, owned by the caller.
    virtual Menu* createMenu() = 0;
    virtual void requestRepaint() = 0;
    virtual int startDrag(const DragData& data) = 0;
    // Maps a tile rectangle of an offscreen render to the window's back buffer: the region,
    // and whether window content there is overwritten.
    virtual bool backBufferRegion(const math::GenRect<int>& tile, math::GenRect<int>& region,
                                  bool& overwritten) = 0;
    virtual Size maxRenderTileSize() const = 0;
    virtual void createView() = 0;

    // Draws what `paint` draws into an image of `pixelSize`, tile by tile, through the
    // process's offscreen renderer; `transform` maps the paint's coordinates to image pixels
    // and the tiles are made with `params`. Empty on failure (also without a renderer).
    virtual util::SharedPtr<imaging::Image> renderImage(const Size& pixelSize,
                                                        const OffscreenPaint& paint,
                                                        const imaging::DrawParameters& params,
                                                        const GuiTransform& transform);

    // Driven by the platform view, one frame: takeRedrawRect, paint per dirty rectangle, then
    // stepAnimations while it answers true.
    bool takeRedrawRect(math::GenRect<int>* rect);
    void paint(const PaintEvent& event);
    bool stepAnimations();
    void setActive(bool active);
    bool mouseOutside() const { return _mouseOutside; }
    int pressButton() const { return _pressButton; }
    bool isDragging() const { return _dragging; }
    Widget* grabWidget() const { return _grabWidget; }
    Widget* dropTarget() const { return _dropTarget; }
    const String& currentToolTip() const { return _currentToolTip; }

    // Input dispatch, events in viewport pixels.
    void dispatchMouseMove(const MouseEvent& event);
    void dispatchMouseDown(const MouseButtonEvent& event);
    void dispatchMouseUp(const MouseButtonEvent& event);
    void dispatchMouseLeave();
    void dispatchWheel(const MouseWheelEvent& event);
    void dispatchGesture(const GestureEvent& event);
    bool dispatchKeyDown(const KeyEvent& event);
    bool dispatchKeyUp(const KeyEvent& event);
    void dispatchCharacters(const std::vector<uint32_t>& codePoints);
    int dispatchDragEnter(const DragEvent& event);
    int dispatchDragUpdate(const DragEvent& event);
    void dispatchDragExit();
    void dispatchDragEnd(const DragEvent& event);
    int dispatchDrop(const DragEvent& event);

    // -1, 0 or 1: whether q comes before or after p in reading order (top to bottom, then left
    // to right, with a slight slant).
    static int comparePosition(const Vec& p, const Vec& q);
    Widget* findNextFocus(Widget* from, int direction);

    // The loader every viewport of the process loads its style sheet with; the XML skin
    // loader unless one is set, and again after an empty one.
    static void setStyleLoader(const StyleLoader& loader);
    // Loads the style sheet anew and hands it to the tree; a sheet that cannot be loaded
    // leaves the style in use.
    void reloadStyle();
    // The style every viewport of the process shares while one holds it.
    static util::SharedPtr<Style> sharedStyle();

    static const char* const CutAction;
    static const char* const CopyAction;
    static const char* const PasteAction;
    static const char* const DeleteAction;
    static const char* const SelectAction;
    static const char* const DeselectAction;

private:
    util::SharedPtr<Style> loadStyle();
    time::Timestamp now() const;
    void deliverDrag(Widget* target, DragEvent& event, int kind, int* result);
    void applyArrowCursor();

    bool _animationsAllowed = true;
    bool _dragging = false;
    Widget* _grabWidget = nullptr;
    Widget* _mouseOverWidget = nullptr;
    String _currentToolTip;
    int _viewportThread = 0;
    Cursor* _currentCursor = nullptr;
    bool _auxiliaryFlag = false;
    bool _gesturesEnabled = true;
    Window* _window;
    Vec _lastMousePosition{0.0, 0.0};
    bool _mouseOutside = true;
    bool _redrawEnabled = true;
    bool _needRedraw = false;
    math::GenRect<int> _redrawRect;
    Widget* _rootWidget = nullptr;
    Widget* _overlayWidget = nullptr;
    unsigned _modifiers = 0;
    Widget* _focusWidget = nullptr;
    bool _active = true;
    Widget* _dragSource = nullptr;
    Vec _pressPosition{0.0, 0.0};
    int _pressButton = 0;
    double _dragThreshold = 1.0;
    Widget* _dropTarget = nullptr;
    util::SharedPtr<Style> _style;
    std::shared_ptr<TimerClock> _clock;
    time::Timestamp _lastAnimationStep;
    bool _animating = false;
    bool _animationRestarted = false;
    std::shared_ptr<std::atomic<bool>> _stop;
    std::unique_ptr<ViewportTimers> _timers;
    std::unique_ptr<eos::FileSystemWatcher> _styleWatcher;
    double _resolutionScale = 1.0;
};

}  // namespace lumo::gui
