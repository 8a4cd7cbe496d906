/*
 * Checks through the renderer's factory that a BGRA image becomes an RGBA8 texture of the same
 * size with red and blue exchanged, and that a null image pointer gives a null texture.
 */
#include "RendererGLFixture.h"
#include "gpu/Texture.h"

namespace lumo {
namespace gpu {
namespace {

class TextureFromImageTest : public RendererGLTest {
protected:
    // Assigning an empty pointer drops the fixture's reference, the one the first test stores
    // here.
    void releaseGLObjects() override { texture = util::SharedPtr<Texture>(); }
    util::SharedPtr<Texture> texture;
};

TEST_F(TextureFromImageTest, HoldsTheBGRAImageAsRGBA) {
    auto image = patternImage<uint8_t, 4>(5, 3, &byteAt);
    texture = renderer()->createTextureFromImage(image, imaging::DrawParameters());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelFormat(), imaging::PfRGBA8);
    EXPECT_EQ(texture->size().x, 5);
    EXPECT_EQ(texture->size().y, 3);

    auto back = imaging::ImageData<uint8_t, 4>::create(5, 3);
    texture->readBack(back);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t* bgra = image->pixel(x, y);
            const uint8_t* rgba = back->pixel(x, y);
            // Red is byte 2 in BGRA order and byte 0 in RGBA order; green and alpha keep their
            // places.
            EXPECT_EQ(rgba[0], bgra[2]) << x << "," << y;
            EXPECT_EQ(rgba[1], bgra[1]) << x << "," << y;
            EXPECT_EQ(rgba[2], bgra[0]) << x << "," << y;
            EXPECT_EQ(rgba[3], bgra[3]) << x << "," << y;
        }
    }
}

TEST_F(TextureFromImageTest, NoImageGivesNoTexture) {
    EXPECT_FALSE(renderer()->createTextureFromImage(
        util::SharedPtr<imaging::ImageData<uint8_t, 4>>(), imaging::DrawParameters()));
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
