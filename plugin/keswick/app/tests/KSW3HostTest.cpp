// The application's image side driven in process, with a stand-in window that records what
// it is told.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/FileHelper.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/tests/RecordingWindow.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

// A TIFF-structured EXIF block holding one orientation entry.
std::vector<uint8_t> OrientationExif(int orientation) {
    // Little-endian layout: the header points to offset 8, where a directory of one entry starts.
    // The entry has tag 0x0112 at offset 10, type 3 (a 16-bit value), a count of 1 and its value
    // at offset 18. Four zero bytes at the end say that no directory follows.
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                              0,   1,   0,  0, 0, 0, 0, 0, 0, 0, 0,    0,    0};
    b[18] = static_cast<uint8_t>(orientation);
    return b;
}

// A stored image whose pixel (x, y) has the samples (x + 1, y + 1, 200) (and alpha 100 + x),
// scaled by 257 at 16 bits.
ImageFile Pattern(FileType type, int width, int height, int bits, bool alpha, int orientation) {
    ImageFile image;
    image.type = type;
    image.mode = ColorMode::RGB;
    image.width = width;
    image.height = height;
    image.bitsPerSample = bits;
    image.colorChannels = 3;
    image.alpha = alpha;
    image.samples.resize(image.rowBytes() * size_t(height));
    // 257 is 65535 / 255, so a 16-bit sample keeps the same fraction of full range as its 8-bit
    // twin: 200 becomes 51400.
    const int scale = bits == 16 ? 257 : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int values[4] = {x + 1, y + 1, 200, 100 + x};
            for (int k = 0; k < image.channels(); ++k) {
                // Byte offset of sample k: with four channels at 16 bits, x 2 and k 1 in the first
                // row give (2 * 4 + 1) * 2 = 18.
                const size_t at = size_t(y) * image.rowBytes() +
                                  (size_t(x) * image.channels() + k) * size_t(bits / 8);
                // Values too large for the sample type wrap instead of saturating, so coordinates
                // can be read back from the samples of small images only.
                const uint16_t v = uint16_t(values[k] * scale);
                if (bits == 16) {
                    std::memcpy(&image.samples[at], &v, 2);
                } else {
                    image.samples[at] = uint8_t(v);
                }
            }
        }
    }
    // Orientation 1 is written with no EXIF block at all, so that case also covers files that
    // carry no orientation entry.
    if (orientation != 1) {
        image.metadata.exif = OrientationExif(orientation);
    }
    image.metadata.xResolution = 300;
    image.metadata.yResolution = 150;
    return image;
}

// Gives each test its own temporary folder for source files. The host's working folder is a child
// of it that the fixture only names; the host's constructor creates it.
class KSW3HostTest : public ::testing::Test {
protected:
    wxString Write(const ImageFile& image, const std::string& name) {
        const std::string path = _folder.path() + "/" + name;
        orvane::imagefile::writeImageFile(image, path);
        return wxString::FromUTF8(path);
    }
    wxString Work() const { return wxString::FromUTF8(_folder.path() + "/work"); }

    TempFolder _folder;
};

TEST_F(KSW3HostTest, IntakeNamesWorkingCopiesPrivatelyAndReportsFailures) {
    const wxString a = Write(Pattern(FileType::Tiff, 4, 3, 8, false, 1), "a.tif");
    const wxString b = Write(Pattern(FileType::Png, 4, 3, 8, false, 1), "b.png");
    const wxString c = Write(Pattern(FileType::Tiff, 4, 3, 16, true, 1), "noext");
    RecordingWindow window;
    KSW3Host host(Work());
    host.SetWindow(&window);
    // A name left over from an earlier run is never written through.
    const wxString taken = Work() + wxString::Format("/LumoSoftKSW%d_1.png", int(::getpid()));
    // The link dangles, so a host that opened this name for writing would create "victim" at its
    // far end. It has to be planted after the host exists, because the folder does not exist
    // before that, and before the files are opened.
    ASSERT_EQ(::symlink((_folder.path() + "/victim").c_str(), taken.utf8_str()), 0);

    host.MacOpenFiles(
        wxArrayString(4, std::vector<wxString>{a, Work() + "/missing.tif", b, c}.data()));
    EXPECT_EQ(host.ImageCount(), 3);
    // One call with the final count covers the whole batch, not one call per accepted file.
    ASSERT_EQ(window.counts, std::vector<int>{3});
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_EQ(window.failures[0].code, kIntakeMissing);
    // The flag marks the last failure, not the last path: the missing file is second of four and
    // is still the last to fail.
    EXPECT_TRUE(window.failures[0].last);
    EXPECT_TRUE(host.FailedFiles().empty());
    EXPECT_EQ(host.FailureCode(), 0);

    const wxString pid = wxString::Format("%d", int(::getpid()));
    const ImageParametersList& images = *host.Images();
    // Numbers follow the count of images accepted so far, so the missing file uses none up. The
    // second image would get 1, but that .png name is taken, so it falls back to 0, which is free
    // because the extension differs. The third gets 2.
    EXPECT_EQ(images[0]->tmpPath, Work() + "/LumoSoftKSW" + pid + "_0.tif");
    EXPECT_EQ(images[1]->tmpPath, Work() + "/LumoSoftKSW" + pid + "_0.png");
    EXPECT_EQ(images[2]->tmpPath, Work() + "/LumoSoftKSW" + pid + "_2");
    for (const auto& image : images) {
        struct stat info;
        // lstat does not follow links, so a symbolic link in place of the copy would fail the
        // regular file check. The size is 0 because opening only reserves the name; the content is
        // copied when the image is first read.
        ASSERT_EQ(::lstat(image->tmpPath.utf8_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
        EXPECT_FALSE(image->copied);
    }
    EXPECT_FALSE(wxFileName::Exists(wxString::FromUTF8(_folder.path() + "/victim")));
    // 16-bit RGB with alpha, 4 by 3: colour rows of 32 bytes, alpha rows of 16, plus slack.
    EXPECT_EQ(images[2]->bufferSize, (32u + 16u) * 3u + 15u);

    // Two failures of different kinds are reported as one general failure.
    const wxString junk = Work() + "/junk.tif";
    ASSERT_TRUE(FileHelper::CreateFile(junk));
    EXPECT_FALSE(
        host.openFiles(wxArrayString(2, std::vector<wxString>{junk, Work() + "/gone"}.data())));
    ASSERT_EQ(window.failures.size(), 3u);
    EXPECT_EQ(window.failures[1].code, kIntakeUnreadable);
    EXPECT_FALSE(window.failures[1].last);
    EXPECT_TRUE(window.failures[2].last);
    ::unlink(taken.utf8_str());
    ::unlink(junk.utf8_str());
}

TEST_F(KSW3HostTest, WorkingCopiesGoWithTheirImages) {
    const wxString a = Write(Pattern(FileType::Png, 2, 2, 8, false, 1), "a.png");
    std::vector<wxString> copies;
    {
        KSW3Host host(Work());
        RecordingWindow window;
        host.SetWindow(&window);
        // Opening one path twice gives two images, each with a working copy of its own.
        host.MacOpenFiles(wxArrayString(2, std::vector<wxString>{a, a}.data()));
        for (const auto& image : *host.Images()) {
            copies.push_back(image->tmpPath);
        }
        // Closing shifts the later images down, so index 0 below is what was the second image.
        host.closeFile(0);
        EXPECT_FALSE(wxFileName::FileExists(copies[0]));
        EXPECT_TRUE(wxFileName::FileExists(copies[1]));
        EXPECT_EQ(window.counts.back(), 1);
        host.loadImage(0);
        host.closeFile(0);
        // Closing the current image leaves the host with none: the paths are empty, nothing counts
        // as loading and the record is back at the placeholder's mode.
        EXPECT_EQ(host.getTmpPath(), "");
        EXPECT_EQ(host.getPath(), "");
        EXPECT_FALSE(host.isLoading(nullptr, nullptr));
        EXPECT_EQ(host.Record()->imageMode, 1);
        // This image is left open on purpose, so that its copy and the working folder are there
        // for the host's destructor to remove.
        host.MacOpenFiles(wxArrayString(1, &a));
        copies.push_back(host.Images()->front()->tmpPath);
    }
    EXPECT_FALSE(wxFileName::FileExists(copies[2]));
    EXPECT_FALSE(wxDirExists(Work()));
}

// Where the stored top-left pixel lands upright for each EXIF orientation.
TEST_F(KSW3HostTest, EveryOrientationReadsUpright) {
    // Orientations 5 to 8 swap the axes. For 6, the stored 5 by 3 image becomes 3 wide and 5 high,
    // and its top-left pixel lands at the top right, x 2 and y 0.
    struct Case {
        int orientation;
        bool swapped;
        bool right, bottom;  // the stored top-left pixel's upright corner
    } cases[] = {{1, false, false, false}, {2, false, true, false}, {3, false, true, true},
                 {4, false, false, true},  {5, true, false, false}, {6, true, true, false},
                 {7, true, true, true},    {8, true, false, true}};
    for (const Case& c : cases) {
        const wxString path =
            Write(Pattern(FileType::Jpeg, 5, 3, 8, false, c.orientation), "o.jpg");
        // A fresh host for each case keeps the previous image's record and buffers out of the next
        // one.
        KSW3Host host(Work());
        host.MacOpenFiles(wxArrayString(1, &path));
        host.loadImage(0);
        host.enableImages();
        StandaloneFilterRecord* r = host.Record();
        // Eight by eight covers both the 5 by 3 and the 3 by 5 result, so any corner can be looked
        // up from the start of inData.
        r->inRect = Rect{0, 0, 8, 8};
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        EXPECT_EQ(host.preLoad(), 0);
        const int width = c.swapped ? 3 : 5, height = c.swapped ? 5 : 3;
        EXPECT_EQ(r->imageSize.h, width) << c.orientation;
        EXPECT_EQ(r->imageSize.v, height) << c.orientation;
        EXPECT_EQ(r->filterRect.right, width);
        EXPECT_EQ(r->filterRect.bottom, height);
        ASSERT_NE(r->inData, nullptr);
        const int x = c.right ? width - 1 : 0, y = c.bottom ? height - 1 : 0;
        const auto* at =
            static_cast<const unsigned char*>(r->inData) + y * r->inRowBytes + x * r->inColumnBytes;
        // JPEG is lossy: the corner is near (1, 1, 200).
        EXPECT_NEAR(at[0], 1, 6) << c.orientation;
        EXPECT_NEAR(at[1], 1, 6) << c.orientation;
        // Resolutions are 16.16 fixed point, so 300 is stored as 300 * 65536. They stay as written
        // even when the orientation swaps width and height.
        EXPECT_EQ(r->imageHRes, 300 << 16);
        EXPECT_EQ(r->imageVRes, 150 << 16);
    }
}

TEST_F(KSW3HostTest, RequestsAreAnsweredFromOneReadWithTransparencyOnDemand) {
    const wxString path = Write(Pattern(FileType::Tiff, 6, 4, 16, true, 1), "a.tif");
    KSW3Host host(Work());
    host.MacOpenFiles(wxArrayString(1, &path));
    host.loadImage(0);
    StandaloneFilterRecord* r = host.Record();

    // Not enabled: a placeholder of one byte per pixel.
    r->inRect = Rect{0, 0, 50, 100};
    EXPECT_EQ(host.advanceState(), 0);
    EXPECT_NE(r->inData, nullptr);
    EXPECT_EQ(r->planes, 1);
    EXPECT_EQ(r->depth, 8);
    EXPECT_EQ(r->imageMode, 1);
    // Rect is top, left, bottom, right, so the request is 50 rows of 100 one-byte pixels; rows may
    // be padded.
    EXPECT_GE(r->inRowBytes, 100);
    double progress = -1;
    EXPECT_TRUE(host.isLoading(&progress, nullptr));
    EXPECT_DOUBLE_EQ(progress, 0.0);

    host.enableImages();
    // Rows 1 and 2, columns 2 to 4: the first pixel delivered is x 2, y 1, with samples 3 and 2
    // before scaling.
    r->inRect = Rect{1, 2, 3, 5};
    host.advanceState();
    // The first request after enabling makes the working copy and reads it, and the record then
    // changes from the placeholder's layout to the file's.
    EXPECT_TRUE(host.Images()->front()->copied);
    EXPECT_FALSE(host.getTmpPath().empty());
    EXPECT_FALSE(host.isLoading(&progress, nullptr));
    EXPECT_DOUBLE_EQ(progress, 1.0);
    EXPECT_EQ(r->imageMode, 11);
    EXPECT_EQ(r->planes, 4);
    EXPECT_EQ(r->depth, 16);
    EXPECT_EQ(r->filterCase, 4);
    EXPECT_EQ(r->inTransparencyMask, 1);
    const uint16_t* pixel = static_cast<const uint16_t*>(r->inData);
    EXPECT_EQ(pixel[0], 3 * 257);  // x 2
    EXPECT_EQ(pixel[1], 2 * 257);  // y 1
    // The address of the decoded image is kept to show below that later requests reuse it.
    const ImageFile* read = host.CurrentFile();

    // Another rectangle, the transparency plane: no second read.
    r->inRect = Rect{0, 4, 1, 6};
    // Planes count from 0, so the three colours are 0 to 2 and transparency is 3. Asking for it
    // alone gives one 16-bit sample per pixel, which starts at x 4 with 100 + 4.
    r->inLoPlane = r->inHiPlane = 3;
    host.advanceState();
    EXPECT_EQ(host.CurrentFile(), read);
    EXPECT_EQ(r->inColumnBytes, 2);
    EXPECT_EQ(static_cast<const uint16_t*>(r->inData)[0], 104 * 257);

    // The output buffer has the layout's samples per pixel.
    r->outRect = Rect{0, 0, 2, 3};
    host.advanceState();
    // Three colour samples of two bytes make 6 per pixel, so three columns need at least 18 bytes
    // per row.
    EXPECT_EQ(r->outColumnBytes, 6);
    EXPECT_GE(r->outRowBytes, 18);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r->outData) % 16, 0u);
}

TEST_F(KSW3HostTest, ImageMemoryGrowsOrKeepsItsSize) {
    KSW3Host host(Work());
    EXPECT_EQ(host.ImageMemorySize(), 50000000u);
    // A request for 2^50 bytes cannot be met. The refusal must leave the existing block and its
    // size usable, which the next line checks.
    EXPECT_FALSE(host.AllocImageMemory(uint64_t(1) << 50));
    EXPECT_EQ(host.ImageMemorySize(), 50000000u);
    EXPECT_TRUE(host.AllocImageMemory(60000000));
    EXPECT_EQ(host.ImageMemorySize(), 60000000u);
}

TEST_F(KSW3HostTest, CopyingAndLoadingProgressIsReadWhileTheLoadRuns) {
    // A large file copied and read on another thread while this one asks for progress.
    const wxString path = Write(Pattern(FileType::Tiff, 1200, 900, 16, false, 1), "big.tif");
    KSW3Host host(Work());
    host.MacOpenFiles(wxArrayString(1, &path));
    host.loadImage(0);
    host.enableImages();
    double progress = 0;
    // An image that is enabled but not yet read already counts as loading. Without that, the loop
    // below could end before the new thread has started.
    EXPECT_TRUE(host.isLoading(&progress, nullptr));
    std::thread load([&] { host.Callbacks()->preLoad(); });
    double last = 0;
    // The load may finish before the first pass, so nothing here relies on the body running;
    // "last" then keeps its 0.
    while (host.isLoading(&progress, nullptr)) {
        EXPECT_GE(progress, 0.0);
        EXPECT_LE(progress, 1.0);
        last = progress;
    }
    load.join();
    EXPECT_LE(last, 1.0);
    EXPECT_FALSE(host.isLoading(&progress, nullptr));
    EXPECT_DOUBLE_EQ(progress, 1.0);
    wxString name;
    int width = 0, height = 0;
    host.Callbacks()->getImageInfo(&name, nullptr, nullptr, &width, &height);
    EXPECT_EQ(name, "big.tif");
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 900);
}

}  // namespace
