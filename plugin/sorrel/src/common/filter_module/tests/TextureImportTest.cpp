/*
 * Tests how a picked picture is copied into the user's texture folder and what is refused. Each
 * test works in its own scratch folder: helpers write source files below "picked", import() passes
 * one of them to TextureImport, and the returned path together with the folder's contents shows
 * the outcome. An empty path means that the file was refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/sorrel/src/common/filter_module/texture_import.h"

namespace texture_import_test {

namespace fs = std::filesystem;
using lumo::sorrel::TextureImport;
using String = TextureImport::String;

// Bitwise CRC-32 with the reflected polynomial, as PNG needs it over a chunk's type and data but
// not its length. The register starts with all bits set and is inverted at the end, so an empty
// string gives 0.
uint32_t pngCrc(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xffffffffu;
}

// A scratch folder with a picked file's folder and the user's texture folder.
class TextureImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("texture-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short leaves its folder behind, and a run with the same seed gets the
        // same name, so old files are cleared before anything is created.
        fs::remove_all(root);
        fs::create_directories(root / "picked");
        // Only the path is set. The folder does not exist yet, so a successful import has to
        // create it.
        textures = root / "user" / "textures";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path jpeg(const char* name, uint8_t shade) {
        orvane::imagefile::ImageFile image;
        image.type = orvane::imagefile::FileType::Jpeg;
        image.width = 6;
        image.height = 4;
        // One shade fills the whole picture, so two pictures of equal size differ in content just
        // when their shades differ.
        image.samples.assign(image.rowBytes() * image.height, shade);
        const fs::path path = root / "picked" / name;
        orvane::imagefile::writeImageFile(image, path.string());
        return path;
    }
    fs::path bytes(const char* name, const std::string& content) {
        const fs::path path = root / "picked" / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // A PNG whose header claims `side` x `side` RGB pixels, with valid checksums.
    fs::path hugePng(const char* name, uint32_t side) {
        std::string chunk = "IHDR";
        // Width and then height, high byte first as PNG stores numbers: 30000 is 0x7530 and
        // becomes the bytes 00 00 75 30.
        for (uint32_t v : {side, side}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                chunk.push_back(char((v >> shift) & 0xff));
            }
        }
        // The explicit length keeps the zero bytes, at which a plain C string would end. These
        // five bytes and the two four-byte sizes make up the 13 bytes of header data.
        chunk += std::string("\x08\x02\x00\x00\x00", 5);
        const uint32_t crc = pngCrc(chunk);
        // Eight signature bytes and the chunk length 13, high byte first. With the 17 bytes of
        // `chunk` and 4 of checksum the file is 33 bytes long and holds no pixel data at all, so a
        // huge size costs nothing on disk.
        std::string file("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
        file += chunk;
        for (int shift = 24; shift >= 0; shift -= 8) {
            file.push_back(char((crc >> shift) & 0xff));
        }
        return bytes(name, file);
    }
    std::string import(const fs::path& picked) {
        return TextureImport::import(String(picked.string().c_str()),
                                     String(textures.string().c_str()))
            .c_str();
    }

    fs::path root;
    fs::path textures;
};

TEST_F(TextureImportTest, CopiesAPictureIntoTheTextureFolderOnceUnderAFreeName) {
    const fs::path first = jpeg("sky.jpg", 40);
    const std::string stored = import(first);
    EXPECT_EQ(stored, (textures / "sky.jpg").string());
    EXPECT_TRUE(fs::exists(stored));
    // The same picture again is the same file; another picture of that name gets its own.
    EXPECT_EQ(import(first), stored);
    fs::create_directories(root / "picked" / "other");
    orvane::imagefile::ImageFile image = orvane::imagefile::readImageFile(first.string());
    // Same name and size as the first picture but shade 200 instead of 40, so only the content can
    // tell the two apart.
    image.samples.assign(image.samples.size(), 200);
    const fs::path second = root / "picked" / "other" / "sky.jpg";
    orvane::imagefile::writeImageFile(image, second.string());
    EXPECT_EQ(import(second), (textures / "sky-2.jpg").string());
    // The picked files may go: the copies stay.
    fs::remove_all(root / "picked");
    EXPECT_TRUE(fs::exists(textures / "sky.jpg"));
    EXPECT_TRUE(fs::exists(textures / "sky-2.jpg"));
    // The check on every entry would also catch a helper file with another extension left beside
    // the copies.
    for (const auto& entry : fs::directory_iterator(textures)) {
        EXPECT_EQ(entry.path().extension(), ".jpg");
    }
}

TEST_F(TextureImportTest, RefusesWhatIsNoUsablePicture) {
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"text", bytes("notes.jpg", "these are no pixels")},
        {"empty", bytes("empty.jpg", "")},
        {"30000 x 30000", hugePng("huge.png", 30000)},
        {"missing", root / "picked" / "gone.jpg"},
        {"folder", root / "picked"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged for one file cannot satisfy the check
        // of the next.
        LogCapture log;
        EXPECT_EQ(import(c.path), "") << c.what;
        EXPECT_GE(log.count("Texture file"), 1) << c.what;
    }
    // Passes both when the folder was never created and when it was created but stayed empty.
    EXPECT_FALSE(fs::exists(textures) && !fs::is_empty(textures));
}

}  // namespace texture_import_test
