/*
 * Paints one scene from the skin in the test data through the GPU canvas and compares the pixels
 * with stored images, at scale 1 and 2. setUpGL brings up the fonts and then the style, each test
 * calls paintScene once, and releaseGLObjects takes everything down again. The scene's coordinates
 * are the same at both scales; the canvas transform does the enlarging.
 */
#include <gtest/gtest.h>

#include <string>

#include "gpu/TextureTarget.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/GoldenImage.h"

namespace xml_style_render_test {

using lumo::gui::CanvasGPU;
using lumo::gui::GuiTransform;
using lumo::gui::XmlStyle;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = XmlStyle::String;
using Rect = XmlStyle::Rect;
using Vec = XmlStyle::Vec;

// Used with string literals only, whose storage lasts for the whole run; the paths built in
// setUpGL go through String without MrmStatic.
String str(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

Rect rect(double l, double t, double r, double b) {
    return Rect(Vec(l, t), Vec(r, b));
}

// The skin of gui/tests/data/skin painted through the GPU canvas, at scale 1 and 2.
class XmlStyleRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        lumo::gui::testing::usePrivateFontConfig();
        lumo::gui::releaseFontManager();
        lumo::gui::installFontBackEnd();
        ASSERT_TRUE(lumo::gui::fontManager()->includeFontFile(
            String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        ASSERT_TRUE(lumo::gui::fontManager()->includeFontFile(
            String(lumo::gui::testing::dejaVuFile("DejaVuSans-Bold.ttf"))));
        // Built last: a skin's fonts are requested while it loads, so the font files have to be
        // registered by then.
        style.reset(new XmlStyle(String(std::string(ORVANE_GOLDEN_DIR) + "/skin/skin.xml")));
    }
    void releaseGLObjects() override {
        canvas.reset();
        // The style goes before the font manager it got its fonts from.
        style.reset();
        lumo::gui::releaseFontManager();
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
    }

    void paintScene(double scale, const std::string& golden) {
        const Vec2i size(int(160 * scale), int(100 * scale));
        auto target =
            _gl->createTextureTarget(size, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        ASSERT_TRUE(target);
        canvas.begin(target);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        canvas.clear(lumo::gui::CanvasColor(1, 1, 1, 1));
        canvas.setPixelScale(scale);
        GuiTransform toDevice;
        toDevice.postScale(scale, scale);
        // At scale 2 the target is 320 by 200, and the panel's corner at 156;58 lands on 312;116.
        // The clip rectangle is already scaled, so it is set before this transform.
        canvas.pushTransform(toDevice);
        style->drawPart(canvas, rect(4, 4, 156, 58), str("Panel"), str("normal"), str("Skin"));
        style->drawPart(canvas, rect(8, 64, 74, 90), str("Button"), str("normal.label"), str("OK"));
        style->drawPart(canvas, rect(82, 64, 152, 90), str("Button"), str("pressed.hover.label"),
                        str("Cancel"));
        style->drawPart(canvas, rect(12, 26, 70, 52), str("Stripes"), str("normal"), String());
        style->drawPart(canvas, rect(78, 26, 104, 52), str("Swatch"), str("normal"), String());
        style->drawIcon(canvas, rect(112, 34, 140, 50), str("star"));
        canvas.popTransform();
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        // Read while the canvas is still between begin and end, with the transform already popped.
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_GOLDEN_DIR, golden,
                                                lumo::gui::testing::failureFolder());
    }

    // A pointer, because the style can be built only once setUpGL has the fonts ready.
    std::unique_ptr<XmlStyle> style;
    CanvasGPU canvas;
};

TEST_F(XmlStyleRenderTest, FramesTextsIconsAndTintsAtStandardResolution) {
    paintScene(1.0, "style-skin");
}

TEST_F(XmlStyleRenderTest, FramesTextsIconsAndTintsAtDoubleResolution) {
    paintScene(2.0, "style-skin-2x");
}

}  // namespace xml_style_render_test
