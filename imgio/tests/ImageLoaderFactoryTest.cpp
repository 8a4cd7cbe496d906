// Which loader the factory hands out for a file's content, and when it hands out none.
#include <gtest/gtest.h>

#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "imgio/ImageLoaderFactory.h"
#include "imgio/JpegLoader.h"
#include "imgio/TiffLoader.h"
#include "imgio/tests/MemoryFile.h"
#include "platform/imagefile/ImageFile.h"

namespace lumo::imgio {
namespace loader_factory_test {

// The size is set before allocateSamples, which works from the image it is given. Sample values
// rise in steps of 7 and wrap around the byte.
orvane::imagefile::ImageFile picture(orvane::imagefile::FileType type) {
    orvane::imagefile::ImageFile image;
    image.type = type;
    image.width = 5;
    image.height = 3;
    orvane::imagefile::allocateSamples(image, "picture");
    for (std::size_t i = 0; i < image.samples.size(); ++i) {
        image.samples[i] = static_cast<uint8_t>(i * 7);
    }
    return image;
}

TEST(ImageLoaderFactory, ChoosesTheLoaderByContentNotByName) {
    TempFolder folder;
    const struct {
        orvane::imagefile::FileType type;
        const char* name;  // deliberately the wrong extension
    } cases[] = {
        {orvane::imagefile::FileType::Tiff, "a.png"},
        {orvane::imagefile::FileType::Jpeg, "b.tif"},
        {orvane::imagefile::FileType::Png, "c.jpg"},
    };
    // Each file is written in the format of its type under another format's extension, so a
    // factory that went by the name would hand out the wrong class.
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        orvane::imagefile::writeImageFile(picture(c.type), path);
        // Declared before the loader and therefore destroyed after it: the file is still open when
        // loadImage runs.
        lumo::filesystem::RandomAccessFileStd file(lumo::filesystem::Path(path),
                                                   lumo::filesystem::RFRead);
        const auto loader = createImageLoader(file);
        ASSERT_TRUE(loader) << c.name;
        // Each cast is compared with the type on its own, so exactly one of the three has to
        // succeed.
        const bool tiff = dynamic_cast<TiffLoader*>(loader.get()) != nullptr;
        const bool jpeg = dynamic_cast<JpegLoader*>(loader.get()) != nullptr;
        const bool png = dynamic_cast<PngLoader*>(loader.get()) != nullptr;
        EXPECT_EQ(tiff, c.type == orvane::imagefile::FileType::Tiff) << c.name;
        EXPECT_EQ(jpeg, c.type == orvane::imagefile::FileType::Jpeg) << c.name;
        EXPECT_EQ(png, c.type == orvane::imagefile::FileType::Png) << c.name;
        // Decoding to the right size shows that the loader is ready for use as handed out, with no
        // further header call by the test.
        const auto source = loader->loadImage({});
        ASSERT_TRUE(source) << c.name;
        EXPECT_EQ(source->tileLayout().imageSize, lumo::math::Vec2i(5, 3)) << c.name;
    }
}

TEST(ImageLoaderFactory, HandsOutNothingForForeignOrBrokenHeaders) {
    // The last three start with a complete TIFF, JPEG or PNG signature, so recognising the content
    // is not enough: the header has to be readable too. The TIFF's offset is 0x7FFFFFFF in an
    // 8-byte file, and the PNG ends after two letters of its first chunk's name.
    const std::vector<std::vector<unsigned char>> files = {
        {},
        {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},
        {0x49, 0x49, 0x2A, 0x00, 0xFF, 0xFF, 0xFF, 0x7F},  // TIFF whose directory is nowhere
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00},                    // JPEG cut in its first segment
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'},
    };
    for (const auto& bytes : files) {
        test::MemoryFile file(bytes);
        EXPECT_FALSE(createImageLoader(file)) << bytes.size() << " bytes";
    }
}

}  // namespace loader_factory_test
}  // namespace lumo::imgio
