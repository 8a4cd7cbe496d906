/*
 * Tests how FileIOUtilities loads and saves images: which files are refused and with which text,
 * how a colour profile is guessed, which metadata is dropped, and how a save replaces a file. Some
 * tests write real pictures into a temporary folder and load them. Others use FakeIO, which opens
 * no file and hands out a FakeLoader, so that metadata can be made up freely. Product facts and
 * the global configuration are shared by the process; tests that set product facts put the
 * defaults back at the end.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imgio/tests/PatternSource.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/common/io/FileIOUtilities.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/ProductFacts.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace plugin_file_io_utilities_test {

using lumo::imgio::test::PatternSource;
using lumo::plugin_common::BaseSupportedFileType;
using lumo::plugin_common::ExceptionWithUIString;
using lumo::plugin_common::FileIOUtilities;
using lumo::plugin_common::ImageLoadResult;
using String = lumo::text::FastString<char>;
using MetaDataPtr = lumo::util::SharedPtr<lumo::imgio::ImageMetaData>;

const char* const kTooSmall =
    "Image size is too small. Please use images with more than 64x64 pixels.";

String S(const std::string& text) {
    return String(text);
}

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// Binary mode keeps every byte as it is, because the results are compared exactly and cut at byte
// positions.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names in `folder`, for checking that no temporary was left behind.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order; sorting lets the result be compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void writePicture(const std::string& path, orvane::imagefile::FileType type, int width, int height,
                  orvane::imagefile::ColorMode mode = orvane::imagefile::ColorMode::RGB) {
    orvane::imagefile::ImageFile image;
    image.type = type;
    image.mode = mode;
    image.colorChannels = mode == orvane::imagefile::ColorMode::Grey ? 1 : 3;
    image.width = width;
    image.height = height;
    // Type, mode, channels and size must be set before this call, and the loop below fills
    // whatever number of samples it made.
    orvane::imagefile::allocateSamples(image, path);
    for (std::size_t i = 0; i < image.samples.size(); ++i) {
        // The values run from 0 to 250 and start again, so they fit a byte and the picture is not
        // one flat colour.
        image.samples[i] = static_cast<uint8_t>(i % 251);
    }
    orvane::imagefile::writeImageFile(image, path);
}

// The UI text of the failure `load` throws, or "" when it throws none.
std::string loadFailure(FileIOUtilities& io, const std::string& path) {
    try {
        // The result is dropped, since callers want only the message. Exceptions of another type
        // are not caught here and fail the calling test.
        io.loadImage(S(path), {});
    } catch (const ExceptionWithUIString& error) {
        return error.what();
    }
    return "";
}

// A loader of made-up metadata and no embedded profile, over a computed image.
class FakeLoader : public lumo::imgio::ImageLoaderInterface {
public:
    FakeLoader(const MetaDataPtr& metaData, bool decodes)
        : _metaData(metaData), _decodes(decodes) {}
    MetaDataPtr getMetaData() override {
        // Hands out a copy, because loading removes keys from the metadata it gets. With the
        // shared object a second load through the same FakeIO would already miss the keys that the
        // first one dropped.
        return MetaDataPtr(new lumo::imgio::ImageMetaData(*_metaData));
    }
    lumo::icc::ColorProfile::Ptr getColorProfile() override { return {}; }
    lumo::util::SharedPtr<lumo::imaging::ImageSource> loadImage(
        const lumo::util::Function1<void, double>& progress) override {
        if (progress) {
            // One value between start and end, reported only if the caller passed a function;
            // several tests pass an empty one.
            progress(0.5);
        }
        // A null image stands for a picture whose metadata can be read but whose pixels cannot.
        // FileIOUtilities turns it into an ExceptionWithUIString.
        if (!_decodes) {
            return {};
        }
        // 64 by 64 is the smallest size that loads, so the size check does not get in the way of
        // what these tests look at.
        return PatternSource::create(lumo::math::Vec2i(64, 64), lumo::math::Vec2i(32, 32),
                                     lumo::imaging::PfRGB8);
    }

private:
    MetaDataPtr _metaData;
    bool _decodes;
};

// Opens no file and reads through the fake loader, as a host's own image is read.
class FakeIO : public FileIOUtilities {
public:
    FakeIO(const MetaDataPtr& metaData, bool decodes = true)
        : FileIOUtilities(lumo::util::SharedPtr<lumo::plugin_common::SupportedFileType>(
              new BaseSupportedFileType())),
          _metaData(metaData),
          _decodes(decodes) {}
    std::unique_ptr<lumo::filesystem::RandomAccessFile> openFile(const String&) override {
        // No file is needed: createImageLoader ignores its argument, so a name such as "host
        // image" can stand for a picture that is not on disk.
        return nullptr;
    }
    lumo::util::SharedPtr<lumo::imgio::ImageLoaderInterface> createImageLoader(
        lumo::filesystem::RandomAccessFile*) override {
        return lumo::util::SharedPtr<lumo::imgio::ImageLoaderInterface>(
            new FakeLoader(_metaData, _decodes));
    }

private:
    MetaDataPtr _metaData;
    bool _decodes;
};

MetaDataPtr metaDataWith(const std::vector<std::pair<const char*, const char*>>& properties) {
    MetaDataPtr metaData(new lumo::imgio::ImageMetaData());
    for (const auto& p : properties) {
        metaData->setProperty(S(p.first), S(p.second));
    }
    return metaData;
}

FileIOUtilities::Ptr fileService() {
    return FileIOUtilities::Ptr(
        new FileIOUtilities(lumo::util::SharedPtr<lumo::plugin_common::SupportedFileType>(
            new BaseSupportedFileType())));
}

// Sizes on both sides of the limit for three formats. One side below 64 is enough to be refused,
// as 63 by 200 and 200 by 63 show. Size, final progress and file name are checked only for loads
// that succeed; log, progress order and the untouched file are checked afterwards.
TEST(FileIOUtilitiesTest, RealFilesLoadFromSixtyFourPixelsOnAndOtherwiseFailWithTheirText) {
    TempSettingsHome home;
    const auto io = fileService();
    using orvane::imagefile::FileType;
    const struct {
        FileType type;
        int width, height;
        const char* failure;
    } cases[] = {
        {FileType::Tiff, 64, 64, ""},        {FileType::Png, 64, 64, ""},
        {FileType::Jpeg, 64, 64, ""},        {FileType::Tiff, 63, 200, kTooSmall},
        {FileType::Png, 200, 63, kTooSmall}, {FileType::Jpeg, 63, 63, kTooSmall},
    };
    int index = 0;
    for (const auto& c : cases) {
        // The extension fits none of the formats, so the format has to be found from the content.
        const std::string path = home.folder.file("p" + std::to_string(index++) + ".img");
        writePicture(path, c.type, c.width, c.height);
        const std::string before = contents(path);
        LogCapture log;
        std::vector<double> progress;
        // Stays empty when nothing is thrown, which is what the table holds for the sizes that
        // load.
        std::string failure;
        try {
            const auto result =
                io->loadImage(S(path), [&progress](double value) { progress.push_back(value); });
            ASSERT_TRUE(result && result->image);
            EXPECT_EQ(str(result->fileName), path);
            EXPECT_EQ(result->image->size(), lumo::math::Vec2i(c.width, c.height));
            EXPECT_EQ(progress.back(), 1.0);
        } catch (const ExceptionWithUIString& error) {
            failure = error.what();
        }
        EXPECT_EQ(failure, c.failure) << path;
        if (*c.failure) {
            EXPECT_TRUE(log.contains("Image too small.", lumo::debug::ERROR));
        }
        // Progress must have been reported at least once even for a picture that is then refused
        // as too small, and it must never run backwards.
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(contents(path), before) << "the file on disk is never touched";
    }
}

TEST(FileIOUtilitiesTest, BadFilesAndForeignRepresentationsAreRefusedWithTheirText) {
    TempSettingsHome home;
    const auto io = fileService();
    home.folder.write("garbage.tif", "this is no image at all");
    writePicture(home.folder.file("whole.tif"), orvane::imagefile::FileType::Tiff, 80, 80);
    // Forty bytes cannot hold an 80 by 80 picture. The cut TIFF is already refused as a format,
    // whereas the PNG cut at three fifths is recognised and fails later, while its pixels are
    // decoded. The two give different texts.
    home.folder.write("cut.tif", contents(home.folder.file("whole.tif")).substr(0, 40));
    writePicture(home.folder.file("whole.png"), orvane::imagefile::FileType::Png, 80, 80);
    const std::string png = contents(home.folder.file("whole.png"));
    home.folder.write("cut.png", png.substr(0, png.size() * 3 / 5));
    // This file is whole and large enough; it is refused for being grey.
    writePicture(home.folder.file("grey.tif"), orvane::imagefile::FileType::Tiff, 80, 80,
                 orvane::imagefile::ColorMode::Grey);
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {
        {"missing.tif", "Unsupported Image format"}, {"garbage.tif", "Unsupported Image format"},
        {"cut.tif", "Unsupported Image format"},     {"grey.tif", "Unsupported Image format"},
        {"cut.png", "Failed to load image"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(loadFailure(*io, home.folder.file(c.name)), c.failure) << c.name;
        EXPECT_GE(log.count("", lumo::debug::ERROR), 1) << c.name;
    }

    // A representation the product does not take is refused, except in a Photoshop build.
    FakeIO separated(metaDataWith({{"tiff:PhotometricInterpretation", "5"}}));
    {
        LogCapture log;
        EXPECT_EQ(loadFailure(separated, "host image"), "Unsupported Image format");
        EXPECT_TRUE(log.contains("Unsupported Image format 5", lumo::debug::ERROR));
    }
    // With the first fact set to true the same object loads the same picture, so the fact is
    // looked up at load time and not when FakeIO is built.
    lumo::plugin_common::setProductFacts({true, String()});
    EXPECT_EQ(loadFailure(separated, "host image"), "");
    // The facts belong to the whole process, so the defaults are put back for the tests that
    // follow.
    lumo::plugin_common::setProductFacts({});
}

// The fake loader never has an embedded profile, so each profile found here was guessed from the
// metadata. R03 gives the Adobe RGB compatible profile, R98 and THM give sRGB, and the same
// letters in lower case give none. A profile name left by Photoshop is logged but not used as a
// guess.
TEST(FileIOUtilitiesTest, ProfilesAreGuessedFromTheInteroperabilityIndexExactly) {
    TempSettingsHome home;
    const struct {
        const char* key;
        const char* value;
        int profile;  // a built-in profile, -1 for none
        const char* logged;
    } cases[] = {
        {"exif:InteroperabilityIndex", "R03", lumo::icc::kAdobeRGBCompatible,
         "exif:InteroperabilityIndex: R03"},
        {"exif:InteroperabilityIndex", "R98", lumo::icc::kSRGB, "exif:InteroperabilityIndex: R98"},
        {"exif:InteroperabilityIndex", "THM", lumo::icc::kSRGB, "exif:InteroperabilityIndex: THM"},
        {"exif:InteroperabilityIndex", "r03", -1, "No color profile found"},
        {"exif:InteroperabilityIndex", "thm", -1, "No color profile found"},
        {"photoshop:ICCProfile", "sRGB IEC61966-2.1", -1,
         "Photoshop xmp has ICCProfile info but embedded profile was removed"},
        {"dc:creator", "someone", -1, "No color profile found"},
    };
    for (const auto& c : cases) {
        FakeIO io(metaDataWith({{c.key, c.value}}));
        LogCapture log;
        const auto result = io.loadImage(S("host image"), {});
        ASSERT_TRUE(result);
        // The value -1 marks a row without a profile and must not reach the cast to
        // StandardColorProfile below.
        if (c.profile >= 0) {
            ASSERT_TRUE(result->colorProfile) << c.value;
            // Compares the profile's bytes, since the guessed profile need not be the same object
            // as the built-in one.
            EXPECT_EQ(result->colorProfile->data(),
                      lumo::icc::ColorProfile::standard(lumo::icc::StandardColorProfile(c.profile))
                          ->data())
                << c.value;
        } else {
            EXPECT_FALSE(result->colorProfile) << c.value;
        }
        EXPECT_TRUE(log.contains(c.logged)) << c.value;
    }
}

// Loads the same picture before and after the setting changes. The list in the configuration
// replaces the built-in one and is not added to it: at first xmpMM:History is dropped, and once
// the list names two other keys it stays and those go.
TEST(FileIOUtilitiesTest, LoadingDropsTheMetadataKeysOfTheConfiguration) {
    TempSettingsHome home;
    const MetaDataPtr metaData =
        metaDataWith({{"xmpMM:History", "edits"}, {"dc:creator", "someone"}, {"xmp:Rating", "3"}});
    FakeIO io(metaData);
    String value;
    {
        const auto result = io.loadImage(S("host image"), {});
        EXPECT_FALSE(result->metaData->getProperty(S("xmpMM:History"), value));
        EXPECT_TRUE(result->metaData->getProperty(S("dc:creator"), value));
    }
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    configuration->setProperty(
        S("Metadata"), S("Delete"),
        lumo::plugin_common::Configuration::StringArray{S("dc:creator"), S("xmp:Rating")}, true);
    // The same FakeIO as before, so a new list takes effect on the next load without a new object.
    const auto result = io.loadImage(S("host image"), {});
    EXPECT_TRUE(result->metaData->getProperty(S("xmpMM:History"), value));
    EXPECT_FALSE(result->metaData->getProperty(S("dc:creator"), value));
    EXPECT_FALSE(result->metaData->getProperty(S("xmp:Rating"), value));

    // The loader now gives metadata but no image. The failure must reach the caller as an
    // exception and the log must name the picture.
    FakeIO failing(metaData, false);
    LogCapture log;
    EXPECT_THROW(failing.loadImage(S("host image"), {}), ExceptionWithUIString);
    EXPECT_TRUE(log.contains("Tried to load 'host image' but failed", lumo::debug::ERROR));
}

TEST(FileIOUtilitiesTest, DataRepresentationsAndTheProcessWideInstance) {
    LogCapture log;
    const auto io = FileIOUtilities::create(
        lumo::util::SharedPtr<lumo::plugin_common::SupportedFileType>(new BaseSupportedFileType()));
    // The object returned by create is also the one that getInstance hands out, compared here by
    // address.
    EXPECT_EQ(FileIOUtilities::getInstance().get(), io.get());
    // The strings are photometric values in decimal: 6, which is YCbCr in TIFF, is taken, and 5 is
    // not and leaves a debug entry.
    EXPECT_TRUE(io->isSupportedDataRepresentation(S("6")));
    EXPECT_FALSE(io->isSupportedDataRepresentation(S("5")));
    EXPECT_TRUE(log.contains("Unknown data representation: 5", lumo::debug::DEBUG));

    // Without a file type object there is nothing to ask, so the answer is no and a critical entry
    // names the missing member.
    FileIOUtilities none{lumo::util::SharedPtr<lumo::plugin_common::SupportedFileType>()};
    EXPECT_FALSE(none.isSupportedDataRepresentation(S("2")));
    EXPECT_TRUE(log.contains("_supportedFileType", lumo::debug::CRITICAL));
}

// An image of 70 by 66 pixels is just above the minimum, so a saved copy can be loaded again for
// checking, and neither side is a multiple of 32. The faults are passed on to the source, so a
// read can be made to fail in the middle of a save.
lumo::util::SharedPtr<lumo::imaging::Image> pattern(
    lumo::imaging::RawPixelFormat format,
    const PatternSource::Faults& faults = PatternSource::Faults()) {
    return lumo::imaging::Image::create(PatternSource::create(
        lumo::math::Vec2i(70, 66), lumo::math::Vec2i(32, 32), format, faults));
}

// Gives 0 for a file that libtiff cannot open. The defaulted getter supplies the standard's value
// when the tag is absent.
uint16_t tiffBits(const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr) {
        return 0;
    }
    uint16_t bits = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFClose(tiff);
    return bits;
}

// A requested format of 0 keeps the image's own, so the 16-bit pattern gives a 16-bit TIFF, while
// PfRGB8 brings it down to 8. The extension picks the writer in any case of letters. A JPEG comes
// back with 8 bits even when 16 were asked for.
TEST(FileIOUtilitiesTest, SavingChoosesWriterAndFormatByNameAndReplacesTheFileWhole) {
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    lumo::plugin_common::setProductFacts({false, S("Corvia Marlow 2 2.0.12.10")});
    const auto io = fileService();
    const struct {
        const char* name;
        lumo::imaging::RawPixelFormat requested;
        uint16_t tiffBits;  // 0: a JPEG
    } cases[] = {
        {"keep.tif", lumo::imaging::RawPixelFormat(0), 16},
        {"eight.TIFF", lumo::imaging::PfRGB8, 8},
        {"photo.JPEG", lumo::imaging::RawPixelFormat(0), 0},
        {"photo2.jpg", lumo::imaging::PfRGB16, 0},
    };
    std::filesystem::create_directory(home.folder.file("out"));
    for (const auto& c : cases) {
        const std::string path = home.folder.file(std::string("out/") + c.name);
        // Something already stands under each name, so every save here is a replacement and not a
        // first write.
        std::ofstream(path) << "the old file";
        const auto result = lumo::util::SharedPtr<ImageLoadResult>(new ImageLoadResult(
            S(path), pattern(lumo::imaging::PfRGB16), metaDataWith({{"dc:creator", "someone"}}),
            lumo::icc::ColorProfile::Ptr()));
        io->saveImage(result, {}, c.requested);
        if (c.tiffBits) {
            EXPECT_EQ(tiffBits(path), c.tiffBits) << c.name;
        }
        const auto loaded = io->loadImage(S(path), {});
        EXPECT_EQ(loaded->image->size(), lumo::math::Vec2i(70, 66));
        if (!c.tiffBits) {
            EXPECT_EQ(loaded->image->pixelFormat(), lumo::imaging::PfRGB8) << c.name;
        }
        String creator;
        // The creator tool is read from the file just saved, which shows that saveImage added it:
        // the metadata passed in held only dc:creator.
        ASSERT_TRUE(loaded->metaData->getProperty(S("xmp:CreatorTool"), creator)) << c.name;
        EXPECT_EQ(str(creator), "Corvia Marlow 2 2.0.12.10");
    }
    // In the sorted list "photo.JPEG" comes before "photo2.jpg" because the dot has a lower code
    // than the digit.
    EXPECT_EQ(namesIn(home.folder.file("out")),
              (std::vector<std::string>{"eight.TIFF", "keep.tif", "photo.JPEG", "photo2.jpg"}))
        << "no temporary is left behind";

    // The developer setting keeps the creator tool out.
    configuration->setProperty(S("INTERN"), S("WriteCreatorTool"), false, true);
    const auto result = lumo::util::SharedPtr<ImageLoadResult>(
        new ImageLoadResult(S(home.folder.file("out/plain.tif")), pattern(lumo::imaging::PfRGB8),
                            metaDataWith({}), lumo::icc::ColorProfile::Ptr()));
    io->saveImage(result, {}, lumo::imaging::RawPixelFormat(0));
    String creator;
    // Looks at the metadata object that was passed to saveImage and not at the saved file.
    EXPECT_FALSE(result->metaData->getProperty(S("xmp:CreatorTool"), creator));
    io->saveImage(ImageLoadResult::Ptr(), {},
                  lumo::imaging::RawPixelFormat(0));  // nothing to save does nothing
    lumo::plugin_common::setProductFacts({});
}

// Each row makes a save fail at another point: while pixels are read, on the extension, on a
// folder that has the target's name, on a missing parent folder, and on a picture that was itself
// loaded incomplete. All rows run first; the folder is checked once at the end, so a trace left by
// any of them would show.
TEST(FileIOUtilitiesTest, FailedSavesKeepTheOldFileWholeAndLeaveNoTemporary) {
    TempSettingsHome home;
    const auto io = fileService();
    std::filesystem::create_directory(home.folder.file("work"));
    const auto work = [&home](const std::string& name) { return home.folder.file("work/" + name); };
    std::ofstream(work("old.tif")) << "the old file";
    std::ofstream(work("old.png")) << "the old file";
    std::filesystem::create_directory(work("folder.tif"));
    // A JPEG cut in half loads, its missing rest grey, and must not replace what is left of it.
    writePicture(work("cut.jpg"), orvane::imagefile::FileType::Jpeg, 200, 150);
    // The picture is written whole, read back and cut to half its bytes. At 200 by 150 it is large
    // enough to pass the size check when it is loaded.
    const std::string whole = contents(work("cut.jpg"));
    home.folder.write("work/cut.jpg", whole.substr(0, whole.size() / 2));
    const std::string cut = contents(work("cut.jpg"));
    PatternSource::Faults failingTile;
    // This part of the image fails when it is read, so the save breaks off after it has begun,
    // with the old file still in place.
    failingTile.failingTile = lumo::math::Vec2i(1, 1);
    const struct {
        std::string path;
        PatternSource::Faults faults;
        bool loaded;    // the image is the file's own, loaded from it
        bool userText;  // an ExceptionWithUIString, else the writer's own exception
        const char* logged;
    } cases[] = {
        {work("old.tif"), failingTile, false, false, ""},
        {work("old.png"), {}, false, true, "only TIFF and JPEG files are written"},
        {work("folder.tif"), {}, false, true, "Some bad filesystem error"},
        {work("missing/new.tif"), {}, false, true, "Some filesystem error with"},
        {"", {}, false, true, "only TIFF and JPEG files are written"},
        {work("cut.jpg"), {}, true, false, "Not saving an incomplete image over the existing file"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The cut JPEG has to come from loadImage, because the refusal concerns a picture that was
        // loaded incomplete and would now go over its own file. The other rows use a computed
        // pattern.
        const auto result = c.loaded ? io->loadImage(S(c.path), {})
                                     : lumo::util::SharedPtr<ImageLoadResult>(new ImageLoadResult(
                                           S(c.path), pattern(lumo::imaging::PfRGB8, c.faults),
                                           MetaDataPtr(), lumo::icc::ColorProfile::Ptr()));
        bool userText = false;
        bool thrown = false;
        // Handlers are tried in order, so the one for ExceptionWithUIString stands first and the
        // broader one counts only the rest. The two flags then tell a failure with text for the
        // user from one raised by the writer.
        try {
            io->saveImage(result, {}, lumo::imaging::RawPixelFormat(0));
        } catch (const ExceptionWithUIString&) {
            thrown = userText = true;
        } catch (const lumo::Exception&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << c.path;
        EXPECT_EQ(userText, c.userText) << c.path;
        EXPECT_TRUE(log.contains(c.logged, lumo::debug::ERROR)) << c.path;
    }
    EXPECT_EQ(contents(work("old.tif")), "the old file");
    EXPECT_EQ(contents(work("old.png")), "the old file");
    // Compared with the bytes after the cut: the half that was left must still be there,
    // unchanged.
    EXPECT_EQ(contents(work("cut.jpg")), cut);
    EXPECT_TRUE(std::filesystem::is_directory(work("folder.tif")));
    // Four names and no more: no temporary file remains, and the folder that was missing has not
    // been created either.
    EXPECT_EQ(namesIn(home.folder.file("work")),
              (std::vector<std::string>{"cut.jpg", "folder.tif", "old.png", "old.tif"}));
}

}  // namespace plugin_file_io_utilities_test
