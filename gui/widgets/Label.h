#pragma once

#include "gui/Font.h"
#include "gui/TextLayout.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

class Style;

// Shows its caption, either with a font, colour, alignment flags and wrap mode of its own or,
// when it has a style part, through the style's text drawers. It measures its text for
// auto-resize and keeps the last measurement. A default-built label lets clicks through.
class Label : public CaptionControl {
public:
    using TextColor = math::GenColorRGBA<float>;

    Label();
    Label(const String& fontId, const TextColor& color, int textFlags, bool focusOnClick,
          bool acceptsClicks);

    // Resolved at once while the label has a style, else at every style change.
    void setFontName(const String& fontId);
    void setFont(const Font::Ref& font);
    const Font::Ref& font() const { return _font; }
    void setColor(const TextColor& color);
    const TextColor& color() const { return _color; }
    // Resolved at once while the label has a style, else at every style change.
    void setColorName(const String& name);
    // Stored only: they take effect at the next paint or measurement.
    void setTextFlags(int flags) { _textFlags = flags; }
    int textFlags() const { return _textFlags; }
    void setWrapMode(int mode) { _wrapMode = mode; }
    int wrapMode() const { return _wrapMode; }
    // Measurements made, cached answers not counted.
    int measurements() const { return _measurements; }

    Vec preferredSize() override;
    Vec preferredSizeFor(const Vec& bounds) override;
    void paint(Canvas& canvas) override;
    void styleChanged() override;

private:
    struct SizeCacheKey {
        const Style* style = nullptr;
        Vec bounds{-1.0, -1.0};
        String stylePart;
        String caption;
        int wrapMode = -1;
        const Font* font = nullptr;

        bool operator==(const SizeCacheKey& o) const {
            return style == o.style && bounds.x == o.bounds.x && bounds.y == o.bounds.y &&
                   font == o.font && wrapMode == o.wrapMode && stylePart == o.stylePart &&
                   caption == o.caption;
        }
    };

    Vec measure(const Vec& bounds);

    String _fontId;
    String _colorName;
    int _textFlags;
    TextColor _color;
    Font::Ref _font;
    Font::Ref _pendingFont;
    int _wrapMode = WrapChar;
    bool _cacheValid = false;
    SizeCacheKey _cacheKey;
    Vec _cachedSize{0.0, 0.0};
    int _measurements = 0;
};

}  // namespace lumo::gui
