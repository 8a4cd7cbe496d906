/*
 * Declares the drawing interface of the gui: pure virtual calls are what an implementation must
 * supply, and the other virtuals have bodies it may replace. Several fills come in pairs, such as
 * `fillCircle` and `fillCircleImpl`, so that the raw fill can be replaced without touching the
 * public call. Clip changes go through the virtual `setClipRect`, while colour changes are
 * non-virtual, so an implementation reads `color()` when it draws instead of being told. Colour,
 * clip and their stacks are private here; blend mode, shader and pixel scale can be written by
 * subclasses directly.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Font.h"
#include "gui/GuiTransform.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"

namespace lumo::gpu {
// Only shared pointers to these two types appear below, so declarations are enough here; code that
// looks inside a shader or texture needs the full header.
class Shader;
class Texture;
}  // namespace lumo::gpu

namespace lumo::gui {

using CanvasColor = math::GenColorRGBA<float>;
using CanvasPoint = math::GenVec<double, 2>;
using CanvasPoints = std::vector<CanvasPoint>;
using CanvasColors = std::vector<CanvasColor>;
// Top-left, top-right, bottom-left, bottom-right.
using CornerColors = std::array<CanvasColor, 4>;

struct Pen {
    CanvasColor color{0.0f, 0.0f, 0.0f, 1.0f};
    double width = 1.0;
    int32_t stipplePattern = 0;
    int32_t stippleFactor = 0;
};

// One polygon draw request, bundling geometry, fill, outline and image. The defaults ask for a
// filled, antialiased, textured shape but leave `image` empty and `color` at alpha 0, so a caller
// sets whichever of them its flags need.
struct CanvasPolygon {
    CanvasPoints points;
    bool textured = true;
    bool antialiased = true;
    bool filled = true;
    Pen pen;
    util::SharedPtr<imaging::Image> image;
    // Maps the image's unit square to canvas coordinates relative to the minimum corner of the
    // bounding box of the points being drawn.
    GuiTransform imageTransform;
    bool allowStaleTiles = true;
    CanvasColor color{0.0f, 0.0f, 0.0f, 0.0f};
    CanvasColors pointColors;
    // Entry i: whether the edge from point i to point i + 1 gets a fringe.
    std::vector<bool> linesAA;
};

// The 2-D drawing surface of widgets, fonts and images. It keeps the state every implementation
// shares (colour and clip with their stacks, blend mode, shader, pixel scale) and builds every
// compound operation on the primitives an implementation supplies.
class Canvas {
public:
    using Rect = math::GuiRect;
    using RGBAImage = imaging::ImageData<uint8_t, 4>;
    using TexturePtr = util::SharedPtr<gpu::Texture>;
    using ImagePtr = util::SharedPtr<imaging::Image>;

    Canvas() = default;
    // Two copies would track clip and stacks separately for the same target, so a canvas is handed
    // on by reference, as in `Drawer::draw`.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    virtual void reset();
    virtual CanvasPoint targetSize() const = 0;
    virtual void pushTransform(const GuiTransform& t) = 0;
    virtual void popTransform() = 0;
    virtual GuiTransform transform() const = 0;
    virtual void clear(const CanvasColor& color) = 0;
    // The base only records the rectangle. `_clip` is private, so an override that applies the
    // clip to a device must also call this version, or `clippingRect()` keeps answering the old
    // one.
    virtual void setClipRect(const math::Recti& rect) { _clip = rect; }
    // Pure although `_blendMode` lives in this class: the implementation has to store the mode
    // there itself, or `blendMode()` goes on returning the initial 1.
    virtual void setBlendMode(int32_t mode) = 0;
    // Keeps a share in the shader, so it stays alive while it is current even if the caller lets
    // go of it.
    virtual void setShader(const util::SharedPtr<gpu::Shader>& shader) { _shader = shader; }
    virtual bool readPixels(const math::Recti& rect, RGBAImage& image);
    // Indices refer into `points`, so a corner shared by triangles is stored once. A square cut by
    // `geometry::triangulate` needs four points and six indices.
    virtual void fillTriangles(const std::vector<uint32_t>& indices, const CanvasPoints& points,
                               const CanvasColor& color) = 0;
    virtual void drawImage(const Rect& rect, const CornerColors& colors, int edgeMask,
                           const ImagePtr& image, bool allowStaleTiles, int filter);
    virtual void drawRect(const Rect& rect, const Pen& pen);
    virtual void drawTexture(const TexturePtr& texture, const Rect& source, const Rect& destination,
                             const CornerColors& colors, int filter) = 0;
    virtual void drawPolygon(const CanvasPolygon& polygon);
    virtual void drawPolygonOutline(const CanvasPoints& points, const Pen& pen) = 0;
    virtual void fillPolygon(const CanvasPoints& points, const CanvasColor& color);
    virtual void drawImageInPolygon(const CanvasPoints& points, const ImagePtr& image,
                                    const GuiTransform& imageTransform, bool allowStaleTiles,
                                    const CanvasColors& pointColors, bool antialiased);
    virtual void fillComplexPolygon(const CanvasPoints& points, const CanvasColor& color);
    virtual void drawLine(const Pen& pen, const CanvasPoint& from, const CanvasPoint& to) = 0;
    virtual void drawPolyline(const CanvasPoints& points, const Pen& pen);
    // A subclass that overrides one `drawText` overload hides the others for calls made through
    // its own type unless it adds a using declaration; calls through a `Canvas&` still see them
    // all.
    virtual void drawText(const text::FastString<char>& text, const TextStyle& style, double x,
                          double y);
    virtual void drawText(const text::FastString<char>& text, const TextStyle& style,
                          const Rect& rect);
    // Lines laid out by `wrapMode` within the rectangle, each drawn left and top in its own.
    virtual void drawTextWrapped(const text::FastString<char>& text, const TextStyle& style,
                                 int wrapMode, const Rect& rect);
    virtual void drawText(const text::FastString<unsigned int>& text, const TextStyle& style,
                          double x, double y);
    virtual void drawText(const text::FastString<unsigned int>& text, const TextStyle& style,
                          const Rect& rect);
    virtual void drawTextWrapped(const text::FastString<unsigned int>& text, const TextStyle& style,
                                 int wrapMode, const Rect& rect);
    virtual void fillCircle(const CanvasPoint& centre, const CanvasColor& color, double radius);
    virtual void drawCircle(const CanvasPoint& centre, const Pen& pen, double radius);
    virtual void drawRoundedRect(const Rect& rect, const Pen& pen, double radius);
    virtual void fillRoundedRect(const Rect& rect, const CanvasColor& color, double radius);
    virtual void fillRoundedRectImage(const Rect& rect, const ImagePtr& image,
                                      const GuiTransform& imageTransform, double radius);
    // A plain fill is the case of four equal colours, which is how `ColorDrawer` paints a
    // square-cornered rectangle.
    virtual void fillRectGradient(const Rect& rect, const CornerColors& colors) = 0;
    virtual void drawImageTiles(const ImagePtr& image, const Rect& rect, bool allowStaleTiles,
                                const CornerColors& colors, int filter);
    virtual void drawImageAntialiased(const ImagePtr& image, const Rect& rect, bool allowStaleTiles,
                                      const CornerColors& colors, int edgeMask);

    // Every implementation must supply this and `drawImageInPolygonImpl`, whereas the calls
    // without the suffix already have bodies. Unlike `drawImageInPolygon`, the image variant takes
    // no antialiasing flag.
    virtual void fillPolygonImpl(const CanvasPoints& points, const CanvasColor& color) = 0;
    virtual void drawImageInPolygonImpl(const CanvasPoints& points, const ImagePtr& image,
                                        const GuiTransform& imageTransform, bool allowStaleTiles,
                                        const CanvasColors& pointColors) = 0;
    virtual void drawImageInPolygonAntialiased(const CanvasPoints& points, const ImagePtr& image,
                                               const GuiTransform& imageTransform,
                                               bool allowStaleTiles,
                                               const CanvasColors& pointColors,
                                               const std::vector<bool>& linesAA);

    // Replaces the current colour and leaves the stack alone, so the previous colour is lost
    // unless it was pushed or copied first.
    void setColor(const CanvasColor& color) { _color = color; }
    // Balance each push with a pop, otherwise the colour carries over into whatever is drawn next
    // on this canvas.
    void pushColor(const CanvasColor& color);
    void popColor();
    // Needs the same balance as the colour stack; an unmatched push leaves later drawing under the
    // wrong clip.
    void pushClip(const math::Recti& rect);
    void popClip();

    double pixelScale() const { return _pixelScale; }
    void setPixelScale(double scale) { _pixelScale = scale; }
    // Returns a reference to the live member, not a snapshot: a caller that wants to restore the
    // colour after `setColor` must copy it first. The same holds for `clippingRect()` and
    // `shader()`.
    const CanvasColor& color() const { return _color; }
    const math::Recti& clippingRect() const { return _clip; }
    int32_t blendMode() const { return _blendMode; }
    const util::SharedPtr<gpu::Shader>& shader() const { return _shader; }

protected:
    virtual void fillComplexPolygonImpl(const CanvasPoints& points, const CanvasColor& color);
    virtual void fillCircleImpl(const CanvasPoint& centre, const CanvasColor& color, double radius);
    virtual void fillRoundedRectImpl(const Rect& rect, const CanvasColor& color, double radius);
    virtual void fillRoundedRectImageImpl(const Rect& rect, const ImagePtr& image,
                                          const GuiTransform& imageTransform, double radius);

    // The mean of the current transform's two scales.
    double transformDetail() const;
    CanvasColor tinted(const CanvasColor& color) const;

    int32_t _blendMode = 1;
    util::SharedPtr<gpu::Shader> _shader;
    double _pixelScale = 1.0;

private:
    void fillAntialiased(const CanvasPolygon& polygon);
    // A virtual function cannot be a template, so the public text calls are separate overloads per
    // character type; these private templates let both types share one body.
    template <class S>
    void drawTextAt(const S& text, const TextStyle& style, double x, double y);
    template <class S>
    void drawTextIn(const S& text, const TextStyle& style, const Rect& rect);
    template <class S>
    void drawTextWrappedIn(const S& text, const TextStyle& style, int wrapMode, const Rect& rect);
    void fillTrianglesMerged(const CanvasPoints& points, const CanvasColor& color);

    // Opaque white is the neutral factor of a component-wise product such as `multiplied()`, so it
    // would leave another colour unchanged.
    CanvasColor _color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<CanvasColor> _colorStack;
    // Both corners at (0, 0) make an empty rectangle, so `clippingRect()` covers no area until a
    // clip is set.
    math::Recti _clip{math::Vec2i(0, 0), math::Vec2i(0, 0)};
    std::vector<math::Recti> _clipStack;
    // As members, these two arrays outlast a single draw call; any tile pointer left in `_tiles`
    // keeps its tile alive until it is replaced or the canvas is destroyed.
    container::Array2D<util::SharedPtr<const imaging::ImageTile>> _tiles;
    container::Array2D<uint64_t> _versions;
};

// The texture of an image tile, converting its storage when needed; null when it has none.
util::SharedPtr<gpu::Texture> tileTexture(const util::SharedPtr<const imaging::ImageTile>& tile);

}  // namespace lumo::gui
