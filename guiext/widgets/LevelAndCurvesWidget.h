#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/LevelsAndCurvesData.h"
#include "gui/Canvas.h"
#include "gui/Widget.h"

namespace lumo::guiext {

// Edits the levels and curves of several channels: a square graph with a grid, every channel's
// curve (the current one on top), the current channel's black point, white point and nodes as
// draggable points, and below the graph a bar with the black, grey (gamma) and white handles.
// Every edit goes straight into the current channel's data, which notifies its observers; the
// widget keeps no copy of the settings.
class LevelAndCurvesWidget : public lumo::gui::Widget {
public:
    using Data = lumo::filtering::LevelsAndCurvesData;
    using DataPtr = lumo::util::SharedPtr<Data>;
    using Point = Data::Point;
    using Color = lumo::math::GenColorRGBA<float>;

    enum Handle : int32_t { NoHandle = -1, BlackHandle = 0, GreyHandle = 1, WhiteHandle = 2 };

    explicit LevelAndCurvesWidget(const String& styleName);
    ~LevelAndCurvesWidget() override;

    lumo::util::Signal0 dragStarted;
    lumo::util::Signal0 dragFinished;

    void addChannel(uint64_t channel, const DataPtr& data);
    DataPtr data(uint64_t channel) const;
    void setChannel(uint64_t channel);
    uint64_t channel() const { return _channel; }

    // The pixel at which a data point is shown, and the data point a pixel stands for.
    Vec toPixel(const Point& p) const;
    Point toData(const Vec& px) const;
    // Where the current channel's point k (0 black, 1..n nodes, n + 1 white) is shown.
    Vec pointPixel(int k) const;
    // Centre x of a handle of the bar.
    int handleCentre(int handle) const;
    int draggedPoint() const { return _draggedPoint; }
    int draggedHandle() const { return _draggedHandle; }
    int pendingRemoval() const { return _pendingRemoval; }

    void paint(lumo::gui::Canvas& canvas) override;
    bool onMouseMove(const lumo::gui::MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseDown(const lumo::gui::MouseButtonEvent& event) override;
    bool onMouseUp(const lumo::gui::MouseButtonEvent& event) override;
    bool onDragStart(const lumo::gui::MouseEvent& event) override;
    bool onDrag(const lumo::gui::MouseEvent& event) override;
    bool onDragEnd(const lumo::gui::MouseEvent& event) override;
    void styleChanged() override;

private:
    Data* current() const;
    int nodeCount() const;
    bool inGraph(const Vec& px) const;
    bool inWidget(const Vec& px) const;
    bool inHandleRow(const Vec& px) const;
    bool inBar(const Vec& px) const;
    int hitPoint(const Vec& px) const;
    int hitHandle(const Vec& px) const;
    int greyStart() const;
    int greyEnd() const;
    void setGammaFromX(double x);
    // Whether another node than `except` lies within 0.02 of x, or x lies outside [0.02, 0.98].
    bool nodeXRefused(float x, int except) const;
    void replaceNode(int index, const Point& node);
    void removeNode(int index);
    void singleClick(const Vec& px);
    void doubleClick(const Vec& px);
    void dragPoint(const Vec& px);
    void dragHandle(const Vec& px);
    void drawCurve(lumo::gui::Canvas& canvas, uint64_t channel);
    void drawImage(lumo::gui::Canvas& canvas, const char* name, const Vec& topLeftOrCentre,
                   bool centred, const lumo::gui::CanvasColor& tint);

    std::vector<DataPtr> _data;
    uint64_t _channel = 0;
    Color _outerBackgroundColor;
    Color _innerBackgroundColor;
    Color _gridColor;
    Color _graphColor;
    std::vector<Color> _channelColors;
    double _graphWidth = 180;
    double _graphHeight = 180;
    int32_t _marginX = 5;
    int32_t _marginY = 5;
    uint16_t _gridX = 15;
    uint16_t _gridY = 15;
    int32_t _draggedPoint = -1;
    int32_t _draggedHandle = NoHandle;
    int32_t _pendingRemoval = -1;
    int32_t _showOtherChannels = 1;
    String _styleName;
    std::vector<lumo::util::Connection> _connections;
};

}  // namespace lumo::guiext
