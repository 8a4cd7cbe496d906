// The final processing rewrites each file with the filter object's result.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/app/UprightImage.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

// Builds the smallest block that can carry the tag, in little-endian TIFF form: the header points
// to offset 8, where a directory with one entry starts. The entry holds tag 0x0112 (274), type 3
// for a 16-bit value and a count of 1, which puts the value itself at byte 18.
std::vector<uint8_t> ExifWithOrientation(int orientation) {
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                              0,   1,   0,  0, 0, 0, 0, 0, 0, 0, 0,    0,    0};
    b[18] = static_cast<uint8_t>(orientation);
    return b;
}

// A textured image, so that sharpening changes it.
ImageFile Textured(FileType type, ColorMode mode, int width, int height, int bits, bool alpha,
                   int orientation) {
    ImageFile image;
    image.type = type;
    image.mode = mode;
    image.width = width;
    image.height = height;
    image.bitsPerSample = bits;
    image.colorChannels = mode == ColorMode::Grey ? 1 : 3;
    image.alpha = alpha;
    // rowBytes() is asked only after width, depth and channels are set, since the buffer has to
    // match them.
    image.samples.resize(image.rowBytes() * size_t(height));
    // A fixed seed makes the noise, and so the whole image, the same on every run.
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < image.channels(); ++k) {
                seed = seed * 1664525u + 1013904223u;
                // Squares of 4 by 4 pixels alternate between 60 and 180, with 10 more for each
                // further channel, which gives the filter edges to work on.
                const int base = ((x / 4 + y / 4) % 2) * 120 + 60 + k * 10;
                // Transparency is a plain ramp from 90 to 189 with no noise. Colour gains 0 to 7
                // from the top three bits of the seed, reaching at most 180 + 20 + 7 = 207, so it
                // fits 8 bits.
                const int value = k == image.colorChannels ? 90 + x % 100 : base + int(seed >> 29);
                const size_t at = size_t(y) * image.rowBytes() +
                                  (size_t(x) * image.channels() + k) * size_t(bits / 8);
                if (bits == 16) {
                    // Multiplying by 257 spreads 0 to 255 over 0 to 65535. The largest result, 207
                    // * 257 + 63 = 53262, stays within 16 bits.
                    const uint16_t v = uint16_t(value * 257 + int(seed >> 26));
                    std::memcpy(&image.samples[at], &v, 2);
                } else {
                    image.samples[at] = uint8_t(value);
                }
            }
        }
    }
    // An upright image gets no EXIF block at all, so those cases also cover a missing orientation
    // tag.
    if (orientation != 1) {
        image.metadata.exif = ExifWithOrientation(orientation);
    }
    image.metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>";
    return image;
}

// Reads the file unparsed for byte-for-byte comparison; a file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test its own folder, host, cache and filter. A test calls Write, Open and Processing
// in that order, then PrepareImage, FilterNextTile until it returns false, and FinishImage or
// SkipImage.
class FinalProcessingTest : public ::testing::Test {
protected:
    FinalProcessingTest()
        : _host(wxString::FromUTF8(_folder.path() + "/work")), _cache(512), _filter(nullptr) {
        // The filter is created last because it receives pointers to the cache and the parameters,
        // which are opened and filled in first.
        _cache.open();
        initParameters(_host.Record(), &_params);
        _filter = std::make_unique<KSW3FilterObjectPreview>(&_cache, &_params, wxSize(0, 0),
                                                            wxRect(0, 0, 0, 0), 1);
    }

    std::string Write(const ImageFile& image, const std::string& name) {
        const std::string path = _folder.path() + "/" + name;
        orvane::imagefile::writeImageFile(image, path);
        return path;
    }
    void Open(const std::vector<std::string>& paths) {
        wxArrayString list;
        for (const std::string& path : paths) {
            list.Add(wxString::FromUTF8(path));
        }
        _host.MacOpenFiles(list);
        _host.enableImages();
    }
    std::unique_ptr<FinalProcessing> Processing() {
        // The host's image list and count are taken as they stand at this moment, so Open has to
        // come before.
        return std::make_unique<FinalProcessing>(_host.Callbacks(), _host.Record(), _filter.get(),
                                                 &_params, _host.Images(), _host.ImageCount());
    }
    // The filter's result for the whole prepared image in one request, in the stored
    // orientation of `file`.
    ImageFile Expected(const ImageFile& file) {
        // PrepareImage must have run for the image, because the size and the pixels come from the
        // host's record. The record's rectangles are changed here, so the image has to be prepared
        // again before a normal run.
        StandaloneFilterRecord* r = _host.Record();
        const wxRect whole(0, 0, r->imageSize.h, r->imageSize.v);
        // The filter itself says which input it needs for the whole output, and that answer is
        // used both for the request and for ApplyFilter.
        const wxRect in = _filter->GetRequiredInputRect(whole, 1);
        r->outRect = Rect{0, 0, int16(whole.height), int16(whole.width)};
        // Rect lists top, left, bottom, right with the last two exclusive, whereas wxRect's
        // GetBottom and GetRight are inclusive. A height of 45 from 0 has GetBottom 44, hence the
        // + 1.
        r->inRect =
            Rect{int16(in.y), int16(in.x), int16(in.GetBottom() + 1), int16(in.GetRight() + 1)};
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        // The request has to be complete before this call, and the data pointers and steps in the
        // record are read only after it.
        r->advanceState();
        std::unique_ptr<FilterData> data(_filter->CreateFilterData(1));
        _filter->CalculateFilterData(data.get());
        EXPECT_EQ(_filter->ApplyFilter(1, in, r->inColumnBytes, r->inRowBytes, r->inPlaneBytes,
                                       r->inData, whole, r->outColumnBytes, r->outRowBytes,
                                       r->outPlaneBytes, r->outData, data.get()),
                  0);
        // Starting from a copy of the file keeps its transparency and metadata; the loop below
        // replaces nothing but colour samples.
        ImageFile expected = file;
        const ImageFacts facts = FactsOf(file);
        const int bytes = file.bitsPerSample / 8;
        const size_t colour = size_t(file.colorChannels) * bytes;
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                int row = 0, column = 0;
                // The filter's output is upright, so each pixel is put back where the file stores
                // it. The source steps by colour bytes alone, while the target steps by the full
                // pixel including transparency.
                StoredPosition(facts.orientation, x, y, file.width, file.height, &row, &column);
                std::memcpy(
                    &expected
                         .samples[file.rowBytes() * row + size_t(file.channels()) * bytes * column],
                    static_cast<const unsigned char*>(r->outData) + size_t(r->outRowBytes) * y +
                        colour * x,
                    colour);
            }
        }
        return expected;
    }

    TempFolder _folder;
    KSW3Host _host;
    DynamicParametersHostZUZ _params;
    keswick::TileCache _cache;
    std::unique_ptr<KSW3FilterObjectPreview> _filter;
};

// For a width of 2500, three tiles are needed to stay within 1024; 2500 / 3 rounds up to 834 and
// then to 848, the next multiple of 16. Heights are divided and rounded up but not aligned, so
// 1100 gives 550. An empty side makes the whole grid zero.
TEST_F(FinalProcessingTest, TilesAreAtMost1024SpreadEvenlyAndSixteenWide) {
    struct Case {
        int width, height, across, down, tileWidth, tileHeight;
    } cases[] = {{2500, 1100, 3, 2, 848, 550},
                 {1024, 1024, 1, 1, 1024, 1024},
                 {1025, 10, 2, 1, 528, 10},
                 {7, 3, 1, 1, 16, 3},
                 {0, 50, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        int across, down, tileWidth, tileHeight;
        FinalProcessing::TileGrid(c.width, c.height, &across, &down, &tileWidth, &tileHeight);
        EXPECT_EQ(across, c.across) << c.width;
        EXPECT_EQ(down, c.down) << c.width;
        EXPECT_EQ(tileWidth, c.tileWidth) << c.width;
        EXPECT_EQ(tileHeight, c.tileHeight) << c.width;
    }
}

// Each file type and depth, upright and turned: the rewritten file holds the filter's result
// in its own type, depth, orientation and metadata.
TEST_F(FinalProcessingTest, RewrittenFilesHoldTheFiltersResult) {
    struct Case {
        FileType type;
        ColorMode mode;
        int bits;
        bool alpha;
        int orientation;
        const char* name;
    } cases[] = {
        {FileType::Tiff, ColorMode::RGB, 8, false, 1, "rgb8.tif"},
        {FileType::Tiff, ColorMode::RGB, 16, true, 6, "rgba16.tif"},
        {FileType::Tiff, ColorMode::Grey, 16, false, 3, "grey16.tif"},
        {FileType::Png, ColorMode::RGB, 8, true, 8, "rgba8.png"},
        {FileType::Jpeg, ColorMode::RGB, 8, false, 5, "rgb.jpg"},
    };
    for (const Case& c : cases) {
        const std::string path =
            Write(Textured(c.type, c.mode, 70, 45, c.bits, c.alpha, c.orientation), c.name);
        ::chmod(path.c_str(), 0640);
        // A copy of the untouched bytes is kept beside the file, to show later that a failed
        // finish changed nothing.
        std::ofstream(path + ".kept", std::ios::binary) << Bytes(path);
        // The comparison starts from what the file decodes to, not from the generated image,
        // because JPEG has already altered the samples when writing.
        const ImageFile before = orvane::imagefile::readImageFile(path);
        Open({path});
        auto processing = Processing();
        // One host serves all cases and its list keeps growing, so the file just opened is the
        // last entry.
        const int index = _host.ImageCount() - 1;
        processing->PrepareImage(index);
        const ImageFile expected = Expected(before);
        // Expected has moved the record's rectangles, so the image is prepared afresh before the
        // run is judged.
        processing->PrepareImage(index);
        EXPECT_EQ(processing->TileCount(), 1);
        // Unfiltered tiles are never written.
        EXPECT_EQ(processing->FinishImage(), FinalProcessing::Outcome::Failed) << c.name;
        EXPECT_EQ(Bytes(path), Bytes(path + ".kept")) << c.name;
        // After the refused finish the image starts over, and this time every tile is filtered
        // before FinishImage.
        processing->PrepareImage(index);
        while (processing->FilterNextTile()) {
        }
        // An assertion that ends the test, since the checks below mean nothing for a file that was
        // not rewritten.
        ASSERT_EQ(processing->FinishImage(), FinalProcessing::Outcome::Written) << c.name;

        const ImageFile after = orvane::imagefile::readImageFile(path);
        EXPECT_EQ(after.type, before.type) << c.name;
        EXPECT_EQ(after.mode, before.mode) << c.name;
        EXPECT_EQ(after.bitsPerSample, before.bitsPerSample) << c.name;
        EXPECT_EQ(after.alpha, before.alpha) << c.name;
        EXPECT_EQ(after.width, before.width) << c.name;
        EXPECT_EQ(after.metadata.exif, before.metadata.exif) << c.name;
        EXPECT_EQ(after.metadata.icc, before.metadata.icc) << c.name;
        EXPECT_NE(after.samples, before.samples) << c.name;  // it was sharpened
        // Encoded the same way, the expected result decodes to the same samples.
        const std::string reference = _folder.path() + "/expected-" + c.name;
        orvane::imagefile::writeImageFile(expected, reference);
        EXPECT_TRUE(orvane::imagefile::readImageFile(reference).samples == after.samples) << c.name;
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // Permissions set before the run must survive the rewrite; the mask removes the file type
        // bits from the mode.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << c.name;
    }
}

TEST_F(FinalProcessingTest, ALockedFileIsOfferedAgain) {
    const std::string path =
        Write(Textured(FileType::Png, ColorMode::RGB, 40, 30, 8, false, 1), "locked.png");
    const std::string original = Bytes(path);
    ::chmod(path.c_str(), 0444);
    Open({path});
    auto processing = Processing();
    processing->PrepareImage(0);
    while (processing->FilterNextTile()) {
    }
    // A superuser can write despite mode 0444, so the refusal could not be observed and the test
    // is skipped.
    if (::access(path.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore file modes";
    }
    // A refused write does not use up the filtered tiles: FinishImage can be repeated, and
    // succeeds once the file is writable, with no further call to FilterNextTile.
    EXPECT_EQ(processing->FinishImage(), FinalProcessing::Outcome::WriteProtected);
    EXPECT_FALSE(processing->Message().empty());
    EXPECT_EQ(processing->FinishImage(), FinalProcessing::Outcome::WriteProtected);  // retry
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(processing->FinishImage(), FinalProcessing::Outcome::Written);  // retry, unlocked
    EXPECT_NE(Bytes(path), original);
}

TEST_F(FinalProcessingTest, ASkippedImageKeepsItsBytes) {
    const std::string other =
        Write(Textured(FileType::Png, ColorMode::RGB, 40, 30, 8, false, 1), "skipped.png");
    const std::string otherBytes = Bytes(other);
    Open({other});
    auto again = Processing();
    again->PrepareImage(0);
    while (again->FilterNextTile()) {
    }
    // Every tile is already filtered here, which shows that filtering alone does not touch the
    // file. Skipping still counts the image as done, so with a single image progress reaches 1.
    again->SkipImage();
    EXPECT_EQ(Bytes(other), otherBytes);
    EXPECT_DOUBLE_EQ(again->Progress(), 1.0);
}

TEST_F(FinalProcessingTest, AWorkingCopyThatCannotBeReadFailsTheImageAndKeepsTheFile) {
    const std::string path =
        Write(Textured(FileType::Tiff, ColorMode::RGB, 40, 30, 8, false, 1), "a.tif");
    const std::string original = Bytes(path);
    Open({path});
    auto processing = Processing();
    // The image is read once, then its working copy is damaged before the run reads it again.
    _host.loadImage(0);
    _host.preLoad();
    // The path of the working copy is taken only after loadImage and preLoad have run.
    const wxString copy = _host.Images()->front()->tmpPath;
    // Truncating leaves three bytes, the start of a TIFF signature without a usable header.
    std::ofstream(copy.utf8_string(), std::ios::trunc) << "II*";
    processing->PrepareImage(0);
    // False from FilterNextTile means only that there is nothing more to filter; whether the image
    // succeeded is learned from FinishImage.
    EXPECT_FALSE(processing->FilterNextTile());
    EXPECT_EQ(processing->FinishImage(), FinalProcessing::Outcome::Failed);
    EXPECT_FALSE(processing->Message().empty());
    EXPECT_EQ(Bytes(path), original);
}

}  // namespace
