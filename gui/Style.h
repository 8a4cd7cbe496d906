#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Canvas;
class Font;

// Raised for a style sheet that cannot be loaded or a resource a style lacks.
class StyleException : public CloneableException<StyleException> {
public:
    using CloneableException<StyleException>::CloneableException;
};

struct Margins {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// How every widget reaches its look: it paints named parts in named states, measures parts
// and hands out metrics, margins, strings, fonts, colours and icons by name.
class Style {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GenRect<double>;
    using Color = math::GenColorRGBA<float>;
    using Names = util::SharedPtr<std::vector<String>>;

    virtual ~Style() = default;

    // The base paints the fallback for a part or state the style lacks: the whole rectangle
    // in opaque red.
    virtual void drawPart(Canvas& canvas, const Rect& rect, const String& part, const String& state,
                          const String& text);
    virtual Vec partSize(const String& part, const Vec& size, const String& text) = 0;
    virtual double metric(const String& widget, const String& name, double defaultValue) = 0;
    virtual Margins margins(const String& widget, const String& name,
                            const Margins& defaultValue) = 0;
    virtual String stringMetric(const String& widget, const String& name) = 0;
    virtual util::SharedPtr<Font> font(const String& fontId) = 0;
    virtual util::SharedPtr<imaging::Image> iconImage(const String& icon) = 0;
    virtual math::GenVec<int, 2> iconSize(const String& icon) = 0;
    virtual void drawIcon(Canvas& canvas, const Rect& rect, const String& icon) = 0;
    virtual Color color(const String& name) = 0;
    virtual void setScaleFactor(double factor) = 0;
    virtual Names widgetNames() = 0;
    virtual Names fontNames() = 0;
    virtual Names partNames() = 0;
    virtual Names imageNames() = 0;
    virtual Names iconNames() = 0;
    virtual Names colorNames() = 0;

    // Fills the whole rectangle in opaque red, the look of whatever a style cannot paint, and of
    // every part while no style is loaded.
    static void paintFallback(Canvas& canvas, const Rect& rect);
};

// The toolkit-wide switch that makes the icon and nine-part drawers tint images that have no
// double-resolution variant in hot pink; set at start-up, off by default.
void setStyleDebugHighlight(bool on);
bool styleDebugHighlight();

}  // namespace lumo::gui
