#include "plugin/common/gui/PreviewMode.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::plugin_common {

namespace {

using Vec = PreviewMode::Vec;
using Rect = PreviewMode::Rect;

// Free space on each side of the middle between side-by-side images.
constexpr double sideBySideGap = 10.0;

class SinglePreviewMode : public PreviewMode {
public:
    int kind() const override { return Single; }
    int category() const override { return SingleCategory; }
    bool showsTwoImages() const override { return false; }
    bool showsRotateButton() const override { return false; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSingle"; }
    Ptr rotated() const override { return Ptr(new SinglePreviewMode(*this)); }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        layout.areas[0] = PreviewArea();
        layout.areas[1].rect =
            (layout.content + centre) & Rect(0, 0, std::floor(width), std::floor(height));
        layout.areas[1].offset = Vec(0, 0);
    }
};

// The divide views; `axis` is the axis across the split line: 1 (y) for the horizontal line.
class DividePreviewMode : public PreviewMode {
public:
    explicit DividePreviewMode(int axis) : _axis(axis) {}
    int kind() const override { return _axis == 1 ? HorizontalDivide : VerticalDivide; }
    int category() const override { return DivideCategory; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSplit"; }
    Ptr rotated() const override {
        return derive(*this, _axis == 1 ? VerticalDivide : HorizontalDivide);
    }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        const Rect visible =
            (layout.content + centre) & Rect(0, 0, std::floor(width), std::floor(height));
        const double s = std::floor(splitCoordinate(visible) + 0.5) + 1;
        Rect first(0, 0, width, height), second(0, 0, width, height);
        first.maxs[_axis] = s;
        second.mins[_axis] = s;
        layout.areas[0].rect = visible & first;
        layout.areas[1].rect = visible & second;
        // Both areas show one continuous picture.
        layout.areas[1].offset = layout.areas[0].rect.mins - layout.areas[1].rect.mins;
    }
    double splitCoordinate(const Rect& picture) const override {
        const double extent = picture.maxs[_axis] - picture.mins[_axis];
        return std::min(std::floor(_split * (extent - 1)) + picture.mins[_axis],
                        picture.maxs[_axis] - 1);
    }
    double clampSplitCoordinate(const Rect& picture, double x) const override {
        if (x < picture.mins[_axis]) {
            return picture.mins[_axis];
        }
        return std::min(x, picture.maxs[_axis] - 1);
    }
    void takeSplitFromCoordinate(const Rect& picture, double centre) override {
        const double split =
            (centre - picture.mins[_axis]) / (picture.maxs[_axis] - picture.mins[_axis]);
        // Also catches the NaN of a picture without extent.
        _split = split >= 0 ? std::min(1.0, split) : 0.0;
    }

private:
    int _axis;
};

// The side-by-side views; `axis` is the axis along which the images follow each other: 0 (x)
// for left and right.
class SideBySidePreviewMode : public PreviewMode {
public:
    explicit SideBySidePreviewMode(int axis) : _axis(axis) {}
    int kind() const override { return _axis == 0 ? HorizontalSideBySide : VerticalSideBySide; }
    int category() const override { return SideBySideCategory; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSideBySide"; }
    Ptr rotated() const override {
        return derive(*this, _axis == 0 ? VerticalSideBySide : HorizontalSideBySide);
    }
    Vec imageAreaSize(double width, double height) const override {
        Vec size(width, height);
        size[_axis] *= 0.5;
        return size;
    }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        const Rect pane(0, 0, std::floor(width), std::floor(height));
        const double c = centre[_axis];
        Vec firstCentre = centre, secondCentre = centre;
        firstCentre[_axis] = std::floor(c / 2);
        secondCentre[_axis] = std::floor(1.5 * c);
        Rect firstHalf = pane, secondHalf = pane;
        firstHalf.maxs[_axis] = c - sideBySideGap;
        secondHalf.mins[_axis] = c + sideBySideGap;
        secondHalf.maxs[_axis] = 2 * c;
        layout.areas[0].rect = (layout.content + firstCentre) & pane & firstHalf;
        layout.areas[1].rect = (layout.content + secondCentre) & pane & secondHalf;
        layout.areas[0].offset = Vec(0, 0);
        layout.areas[1].offset = Vec(0, 0);
    }

private:
    int _axis;
};

PreviewMode* makeMode(int kind) {
    switch (kind) {
        case PreviewMode::Single:
            return new SinglePreviewMode();
        case PreviewMode::HorizontalDivide:
            return new DividePreviewMode(1);
        case PreviewMode::VerticalDivide:
            return new DividePreviewMode(0);
        case PreviewMode::HorizontalSideBySide:
            return new SideBySidePreviewMode(0);
        case PreviewMode::VerticalSideBySide:
            return new SideBySidePreviewMode(1);
        default:
            throw lumo::Exception("Bad Input");
    }
}

}  // namespace

PreviewMode::Ptr PreviewMode::derive(const PreviewMode& previous, int kind) {
    Ptr mode(makeMode(kind));
    mode->_divideHorizontal = kind == HorizontalDivide ? true
                              : kind == VerticalDivide ? false
                                                       : previous._divideHorizontal;
    mode->_sideBySideHorizontal = kind == HorizontalSideBySide ? true
                                  : kind == VerticalSideBySide ? false
                                                               : previous._sideBySideHorizontal;
    mode->_split = previous.kind() == kind ? previous._split : 0.5;
    return mode;
}

PreviewMode::Ptr PreviewMode::fromCategory(const PreviewMode& previous, int category) {
    switch (category) {
        case DivideCategory:
            return derive(previous, previous._divideHorizontal ? HorizontalDivide : VerticalDivide);
        case SideBySideCategory:
            return derive(previous, previous._sideBySideHorizontal ? HorizontalSideBySide
                                                                   : VerticalSideBySide);
        default:
            return derive(previous, Single);
    }
}

PreviewMode::Ptr PreviewMode::fromKindCode(const PreviewMode& previous, int kind) {
    return derive(previous, kind);
}

PreviewMode::Ptr PreviewMode::defaultPreviewMode() {
    return Ptr(new SinglePreviewMode());
}

}  // namespace lumo::plugin_common
