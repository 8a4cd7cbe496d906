#include <gtest/gtest.h>

#include "gpu/TextureTarget.h"
#include "gui/TextLayout.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/tests/FontTestSupport.h"
#include "gui/testing/GoldenImage.h"
#include "imaging/ImageStorageManager.h"

namespace text_render_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::TextStyle;
using lumo::math::GuiRect;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Utf8 = lumo::text::FastString<char>;

GuiRect rect(double x0, double y0, double x1, double y1) {
    return GuiRect(lumo::math::GuiVec2(x0, y0), lumo::math::GuiVec2(x1, y1));
}

class TextRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        lumo::gui::testing::usePrivateFontConfig();
        manager.reset(new lumo::gui::FontManagerMac());
        ASSERT_TRUE(
            manager->includeFontFile(Utf8(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
    }
    void releaseGLObjects() override {
        canvas.reset();
        manager.reset();
    }

    TextStyle style(int size, uint32_t flags = 0, int align = 5) {
        TextStyle s;
        s.font = manager->getFont(Utf8("DejaVu Sans", lumo::text::MrmStatic), size, flags);
        s.color = CanvasColor(0.1f, 0.1f, 0.15f, 1);
        s.flags = align;
        return s;
    }

    std::unique_ptr<lumo::gui::FontManagerMac> manager;
    CanvasGPU canvas;
};

TEST_F(TextRenderTest, TextsAtThreeSizesWithKerningUnderlinesAndElision) {
    auto target = _gl->createTextureTarget(Vec2i(220, 140), lumo::imaging::PfRGBA8,
                                           lumo::imaging::DrawParameters());
    canvas.begin(target);
    canvas.clear(CanvasColor(0.96f, 0.95f, 0.9f, 1));
    const Utf8 kerned("AVATAR Wave To", lumo::text::MrmStatic);
    canvas.drawText(kerned, style(11), 4, 14);
    canvas.drawText(kerned, style(16), 4, 34);
    canvas.drawText(kerned, style(24), 4, 62);
    // Underlined, with a character beyond U+FFFF and a combining accent.
    canvas.drawText(Utf8("Under \xf0\x90\x8c\x80 e\xcc\x81t\xc3\xa9", lumo::text::MrmStatic),
                    style(13, lumo::gui::FontUnderline), 4, 82);
    // Elided and wrapped into framed rectangles.
    lumo::gui::Pen frame;
    frame.color = CanvasColor(0.6f, 0.6f, 0.7f, 1);
    const Utf8 longText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", lumo::text::MrmStatic);
    const struct {
        GuiRect box;
        int mode;
        int align;
    } boxes[] = {
        {rect(4, 90, 104, 106), lumo::gui::WrapBackEllipsis, 5},
        {rect(112, 90, 216, 106), lumo::gui::WrapCenterEllipsis, 3 | 12},
        {rect(4, 110, 104, 136), lumo::gui::WrapPathEllipsis, 5},
        {rect(112, 110, 216, 136), lumo::gui::WrapWordEllipsis, 2 | 4},
    };
    for (const auto& b : boxes) {
        canvas.drawRect(b.box, frame);
        const Utf8 text =
            b.mode == lumo::gui::WrapWordEllipsis
                ? Utf8("Words wrap onto lines and the rest is cut", lumo::text::MrmStatic)
                : longText;
        canvas.drawTextWrapped(text, style(10, 0, b.align), b.mode, b.box);
    }
    CanvasGPU::RGBAImage pixels(220, 140);
    ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), Vec2i(220, 140)), pixels));
    canvas.end();
    lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                            ORVANE_GOLDEN_DIR, "text-sizes",
                                            lumo::gui::testing::failureFolder());
}

}  // namespace text_render_test
