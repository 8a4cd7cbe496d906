/*
 * Tiles an image over a rectangle, picking the variant for the canvas scale and fixing the
 * distance between tiles before the loops start.
 */
#include "gui/PatternDrawer.h"

#include "gui/Canvas.h"
#include "gui/StyleVariants.h"
#include "imaging/Image.h"

namespace lumo::gui {

PatternDrawer::PatternDrawer(const Variants& variants) : _variants(variants) {}

void PatternDrawer::draw(Canvas& canvas, const DrawArgs& args) {
    const auto chosen = selectByFactor(_variants, canvas.pixelScale());
    const ImagePtr& image = chosen.first->second;
    if (!image) {
        return;
    }
    const bool exact = chosen.second;
    const math::Vec2i pixels = image->size();
    const Vec scale = exact ? canvas.transform().scale() : Vec(1.0, 1.0);
    // In the exact case the step is the pixel count divided by the canvas scale: 64 pixels at
    // scale 2 advance 32 units. Otherwise one image pixel counts as one unit.
    const Vec step(pixels.x / scale.x, pixels.y / scale.y);
    // An empty image would never advance.
    if (!(step.x > 0.0) || !(step.y > 0.0)) {
        return;
    }
    const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
    const CornerColors colors{white, white, white, white};
    const Vec size(pixels.x, pixels.y);
    for (double y = args.rect.mins.y; y < args.rect.maxs.y; y += step.y) {
        for (double x = args.rect.mins.x; x < args.rect.maxs.x; x += step.x) {
            DevicePixels device(canvas, exact);
            // Steps are in canvas units but the size is in image pixels, so the corner is
            // converted first.
            const Vec at = device.toDevice(Vec(x, y));
            canvas.drawImage(Style::Rect(at, at + size), colors, 0, image, true, 1);
        }
    }
}

}  // namespace lumo::gui
