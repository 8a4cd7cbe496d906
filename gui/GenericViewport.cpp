#include "gui/GenericViewport.h"

#include <algorithm>
#include <map>
#include <thread>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "eos/src/Mac/FileSystemWatcher.h"
#include "gui/Application.h"
#include "gui/Canvas.h"
#include "gui/Cursor.h"
#include "gui/DragData.h"
#include "gui/RootWidget.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"

namespace lumo::gui {

namespace {

// Process-wide, never destroyed: late threads at exit may still reach them.
std::map<int, Cursor*>& cursorCache() {
    static auto* cache = new std::map<int, Cursor*>();
    return *cache;
}

util::WeakSharedPtr<Style>& sharedStyleRef() {
    static auto* style = new util::WeakSharedPtr<Style>();
    return *style;
}

StyleLoader& styleLoader() {
    static auto* loader = new StyleLoader();
    return *loader;
}

int threadNumber() {
    return static_cast<int>(std::hash<std::thread::id>()(std::this_thread::get_id()) & 0x7fffffff);
}

GenericViewport::String resourcePath() {
    Application* app = application();
    return app ? app->resourcePath() : GenericViewport::String("resource");
}

}  // namespace

const char* const GenericViewport::CutAction = "cutAction";
const char* const GenericViewport::CopyAction = "copyAction";
const char* const GenericViewport::PasteAction = "pasteAction";
const char* const GenericViewport::DeleteAction = "deleteAction";
const char* const GenericViewport::SelectAction = "selectAction";
const char* const GenericViewport::DeselectAction = "deselectAction";

GenericViewport::GenericViewport(Window* window, std::shared_ptr<TimerClock> timerClock)
    : _viewportThread(threadNumber()),
      _window(window),
      _clock(timerClock),
      _stop(std::make_shared<std::atomic<bool>>(false)) {
    _timers = std::make_unique<ViewportTimers>(ViewportTimers::Poster(), timerClock);
    auto* root = new RootWidget(this);
    _rootWidget = root;
    _rootWidget->show();
    _mouseOverWidget = _rootWidget;
    _lastAnimationStep = now();
}

GenericViewport::~GenericViewport() {
    LUMO_ASSERT_GUI_THREAD();
    _styleWatcher.reset();
    *_stop = true;
    _timers.reset();
    Widget* root = _rootWidget;
    Widget* overlay = _overlayWidget;
    // The overlay is a child of the root: it loses its viewport with the root's tree.
    _grabWidget = _dropTarget = _focusWidget = _mouseOverWidget = _dragSource = nullptr;
    root->setViewport(nullptr);
    if (overlay) {
        overlay->setViewport(nullptr);
    }
    delete overlay;
    _overlayWidget = nullptr;
    delete root;
    _rootWidget = nullptr;
}

time::Timestamp GenericViewport::now() const {
    return _clock ? _clock->now() : time::Timestamp::now();
}

void GenericViewport::setTransform(const GuiTransform& t) {
    _rootWidget->setTransform(t);
}

void GenericViewport::resize(const Size& size) {
    const double s = _resolutionScale;
    _rootWidget->resize(Vec(size.x / s, size.y / s));
    GuiTransform scale;
    scale.postScale(s);
    _rootWidget->setTransform(scale);
}

GenericViewport::Size GenericViewport::pixelSize() const {
    const Vec mapped = _rootWidget->transform().map(_rootWidget->size()) -
                       _rootWidget->transform().map(Vec(0.0, 0.0));
    return Size(static_cast<int>(mapped.x), static_cast<int>(mapped.y));
}

GuiTransform GenericViewport::transform() const {
    return _rootWidget->transform();
}

void GenericViewport::setResolutionScale(double scale) {
    if (scale == _resolutionScale) {
        return;
    }
    const Vec size = _rootWidget->size();
    if (_resolutionScale != 1.0 && (size.x != 0.0 || size.y != 0.0)) {
        GuiTransform undo = _rootWidget->transform();
        undo.postScale(1.0 / _resolutionScale);
        _rootWidget->setTransform(undo);
        _rootWidget->resize(Vec(size.x * _resolutionScale, size.y * _resolutionScale));
    }
    _resolutionScale = scale;
    LUMO_LOGF(INFO, "Set resolutionScale to %*") % scale;
    if (util::SharedPtr<Style> s = style()) {
        s->setScaleFactor(scale);
    }
}

void GenericViewport::repaint(const math::GenRect<double>& rect) {
    if (rect.mins.x > rect.maxs.x || rect.mins.y > rect.maxs.y) {
        LUMO_FAIL("rect.normalized() == rect");
    }
    const math::GenRect<int> r(rect);
    if (_needRedraw) {
        _redrawRect =
            math::GenRect<int>(math::GenVec<int, 2>(std::min(_redrawRect.mins.x, r.mins.x),
                                                    std::min(_redrawRect.mins.y, r.mins.y)),
                               math::GenVec<int, 2>(std::max(_redrawRect.maxs.x, r.maxs.x),
                                                    std::max(_redrawRect.maxs.y, r.maxs.y)));
    } else {
        _redrawRect = r;
    }
    if (_redrawRect.mins.x >= _redrawRect.maxs.x) {
        _needRedraw = false;
        return;
    }
    _needRedraw = _redrawRect.mins.y < _redrawRect.maxs.y;
    if (_needRedraw) {
        const Size view = pixelSize();
        _redrawRect = math::GenRect<int>(
            math::GenVec<int, 2>(std::max(_redrawRect.mins.x, 0), std::max(_redrawRect.mins.y, 0)),
            math::GenVec<int, 2>(std::min(_redrawRect.maxs.x, view.x),
                                 std::min(_redrawRect.maxs.y, view.y)));
        if (_redrawEnabled && !*_stop) {
            requestRepaint();
        }
    }
}

bool GenericViewport::takeRedrawRect(math::GenRect<int>* rect) {
    if (rect) {
        *rect = _redrawRect;
    }
    if (!_needRedraw) {
        return false;
    }
    _needRedraw = false;
    return true;
}

void GenericViewport::paint(const PaintEvent& event) {
    if (!event.canvas) {
        return;
    }
    if (_rootWidget->visible()) {
        _rootWidget->prepareTreeForPaint();
        _rootWidget->paintTree(*event.canvas);
    } else {
        event.canvas->clear(CanvasColor(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

Widget* GenericViewport::overlayWidget() {
    if (!_overlayWidget) {
        _overlayWidget = new Widget(false, false);
        _rootWidget->addChild(_overlayWidget);
    }
    _overlayWidget->bringToFront();
    return _overlayWidget;
}

int GenericViewport::executeDrag(const DragData& data) {
    _dragSource = data.source;
    const int result = startDrag(data);
    _dragSource = nullptr;
    _dragging = false;
    _grabWidget = nullptr;
    return result;
}

void GenericViewport::setShortcutsEnabled(bool enabled) {
    auto* root = dynamic_cast<RootWidget*>(_rootWidget);
    if (!root) {
        LUMO_FAIL("rootWidget");
        return;
    }
    root->setShortcutsEnabled(enabled);
}

bool GenericViewport::isVisibleOnScreen() const {
    return _rootWidget->visible();
}

util::SharedPtr<TimerHandleObj> GenericViewport::startTimer(const util::Function0<void>& callable,
                                                            double seconds) {
    return _timers ? _timers->startTimer(callable, seconds) : util::SharedPtr<TimerHandleObj>();
}

bool GenericViewport::isTimerActive(const util::SharedPtr<TimerHandleObj>& handle) {
    return _timers && _timers->isTimerActive(handle);
}

void GenericViewport::stopTimer(const util::SharedPtr<TimerHandleObj>& handle) {
    if (_timers) {
        _timers->stopTimer(handle);
    }
}

util::SharedPtr<eos::CallHandle> GenericViewport::callInMainThread(const util::Function0<void>& f) {
    Application* app = application();
    return app ? app->callInMainThread(f) : util::SharedPtr<eos::CallHandle>();
}

void GenericViewport::callInMainThreadAndWait(const util::Function0<void>& f) {
    if (Application* app = application()) {
        app->callInMainThreadAndWait(f);
    }
}

bool GenericViewport::isViewportThread() const {
    return threadNumber() == _viewportThread;
}

bool GenericViewport::setGesturesEnabled(bool enabled) {
    const bool previous = _gesturesEnabled;
    _gesturesEnabled = enabled;
    return previous;
}

void GenericViewport::setDragThreshold(double threshold) {
    _dragThreshold = std::max(1.0, threshold);
}

Cursor* GenericViewport::createImageCursor(const util::SharedPtr<imaging::Image>& image,
                                           const math::GenVec<int, 2>& hotSpot) {
    Cursor* cursor = createCursor();
    if (cursor && !cursor->createFromImage(image, hotSpot)) {
        LUMO_FAIL("success");
    }
    return cursor;
}

Cursor* GenericViewport::createFileCursor(const String& fileName,
                                          const math::GenVec<int, 2>& hotSpot) {
    Cursor* cursor = createCursor();
    if (cursor && !cursor->loadFromFile(resourcePath() + "/cursors/" + fileName, hotSpot)) {
        LUMO_FAIL("success");
    }
    return cursor;
}

Cursor* GenericViewport::standardCursor(int kind) {
    std::map<int, Cursor*>& cache = cursorCache();
    const auto found = cache.find(kind);
    if (found != cache.end()) {
        return found->second;
    }
    Cursor* cursor = createCursor();
    if (!cursor) {
        return nullptr;
    }
    if (!cursor->load(static_cast<uint32_t>(kind), resourcePath())) {
        LUMO_FAIL("success");
    }
    cache[kind] = cursor;
    return cursor;
}

void GenericViewport::setCursor(Cursor* cursor) {
    if (cursor) {
        cursor->applyTo(this);
    }
}

void GenericViewport::applyArrowCursor() {
    Cursor* arrow = createCursor();
    if (arrow) {
        arrow->load(0, resourcePath());
        arrow->applyTo(this);
        delete arrow;
    }
}

void GenericViewport::stopComposing() {
    LUMO_FAIL("false");
}

void GenericViewport::notifyWidgetMoved(Widget* widget) {
    if (widget) {
        OnWidgetMoved.emit(widget);
    }
}

void GenericViewport::notifyWidgetResized(Widget* widget) {
    if (widget) {
        OnWidgetResized.emit(widget);
    }
}

void GenericViewport::startAnimation() {
    _animationRestarted = true;
    if (_animating) {
        return;
    }
    requestRepaint();
    OnAnimationStarted.emit();
    if (Application* app = application()) {
        app->deferGLJobs();
    }
    _lastAnimationStep = now();
    _animating = true;
}

bool GenericViewport::stepAnimations() {
    if (!_rootWidget->visible() && !_animating) {
        return false;
    }
    const time::Timestamp t = now();
    const double dt = static_cast<double>(t - _lastAnimationStep) /
                      static_cast<double>(time::Timestamp::unitsPerSecond);
    if (dt == 0.0) {
        return _animating;
    }
    _lastAnimationStep = t;
    _animationRestarted = false;
    if (_animating) {
        const bool slowMotion = (_modifiers & ModAlt) && (_modifiers & ModShift);
        const bool running = _rootWidget->advanceAnimations(slowMotion ? dt * 0.1 : dt);
        if (!running && !_animationRestarted) {
            _animating = false;
            OnAnimationStopped.emit();
            if (Application* app = application()) {
                app->resumeGLJobs();
            }
        }
    }
    return _animating;
}

GenericViewport::String GenericViewport::styleFilePath() const {
    return resourcePath() + "/style.xml";
}

void GenericViewport::setStyleLoader(const StyleLoader& loader) {
    styleLoader() = loader;
}

util::SharedPtr<Style> GenericViewport::sharedStyle() {
    return sharedStyleRef().lock();
}

util::SharedPtr<Style> GenericViewport::style() {
    LUMO_ASSERT_GUI_THREAD();
    if (util::SharedPtr<Style> shared = sharedStyle()) {
        _style = shared;
        return shared;
    }
    return loadStyle();
}

util::SharedPtr<Style> GenericViewport::loadStyle() {
    util::SharedPtr<Style> loaded;
    try {
        const StyleLoader& loader = styleLoader();
        loaded = loader ? loader(styleFilePath(), resourcePath()) : loadStyleSheet(styleFilePath());
        if (!loaded) {
            throw StyleException("the style sheet loader gave no style");
        }
    } catch (const StyleException& e) {
        LUMO_FAIL("0");
        LUMO_LOGF(ERROR, "Style loading failed: %*") % e.what();
        return util::SharedPtr<Style>();
    } catch (const std::exception& e) {
        LUMO_FAIL("0");
        LUMO_LOGF(ERROR, "Style loading failed: %*") % e.what();
        return util::SharedPtr<Style>();
    }
    loaded->setScaleFactor(_resolutionScale);
    _style = loaded;
    watchStyleFiles(0);
    sharedStyleRef() = util::WeakSharedPtr<Style>(loaded);
    return loaded;
}

void GenericViewport::reloadStyle() {
    if (*_stop) {
        return;
    }
    if (loadStyle()) {
        _rootWidget->updateStyle();
    }
}

void GenericViewport::watchStyleFiles(int flag) {
    if (_styleWatcher || !application()) {
        return;
    }
    try {
        _styleWatcher = std::make_unique<eos::FileSystemWatcher>(
            std::string(resourcePath().c_str()), flag != 0);
    } catch (const std::exception& e) {
        LUMO_LOGF(WARNING, "Style files not watched: %*") % e.what();
        return;
    }
    const std::shared_ptr<std::atomic<bool>> stop = _stop;
    _styleWatcher->changed.connect([this, stop](const std::string&, const int&) {
        if (*stop) {
            return;
        }
        callInGuiThread([this, stop] {
            if (!*stop) {
                reloadStyle();
            }
        });
    });
}

}  // namespace lumo::gui
