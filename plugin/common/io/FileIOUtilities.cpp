/*
 * Loads an image file into a result holding pixels, metadata and colour profile, and saves such a
 * result as TIFF or JPEG. Loading opens the file, picks a loader, filters the metadata, settles a
 * profile and only then decodes the pixels. Saving chooses the writer from the file name, writes
 * to a temporary and commits it over the target. Failures to open, check or commit are logged in
 * detail and thrown again with a translated text, while an exception from the pixel writer passes
 * through unchanged. The global configuration steers which metadata keys are dropped and whether
 * the creator tool is written.
 */
#include "plugin/common/io/FileIOUtilities.h"

#include <sys/stat.h>

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "imgio/FileTypes.h"
#include "imgio/ImageIOException.h"
#include "imgio/ImageLoaderFactory.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/ImageSaving.h"
#include "plugin/common/io/ProductFacts.h"
#include "plugin/common/util/DistributableProgress.h"
#include "plugin/common/util/ReplacingFile.h"

namespace lumo::plugin_common {

namespace {

using String = FileIOUtilities::String;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// The translated text becomes the exception's what(). Because this cannot return, loadImage may go
// on after its catch block knowing that file and loader were set.
[[noreturn]] void throwForUser(const char* text) {
    const String translated = i18n::translate(literal(text));
    throw ExceptionWithUIString(std::string(translated.data(), translated.length()));
}

void removeDeletedKeys(imgio::ImageMetaData& metaData) {
    // Serves twice: as the list when the global configuration is gone, and as the fallback when it
    // has no "Delete" entry in "Metadata".
    const Configuration::StringArray defaults = {literal("xmpMM:History")};
    const lumo::util::SharedPtr<Configuration> configuration =
        GlobalConfiguration::Instance().lock();
    const Configuration::StringArray keys =
        configuration ? configuration->getPropertyAsStringArray(literal("Metadata"),
                                                                literal("Delete"), defaults)
                      : defaults;
    for (const String& key : keys) {
        metaData.removeProperty(key);
    }
}

// The built-in profile that the metadata's EXIF interoperability index names, if any.
icc::ColorProfile::Ptr guessProfile(const imgio::ImageMetaData& metaData) {
    String value;
    if (metaData.getProperty(literal("exif:InteroperabilityIndex"), value)) {
        LUMO_LOGF(DEBUG, "exif:InteroperabilityIndex: %*") % value;
        if (value == "R03") {
            return icc::ColorProfile::standard(icc::kAdobeRGBCompatible);
        }
        if (value == "R98" || value == "THM") {
            return icc::ColorProfile::standard(icc::kSRGB);
        }
        // An index with another value ends the search: the result is null and photoshop:ICCProfile
        // is not looked at. That property, when reached, is only logged and never yields a
        // profile.
        return icc::ColorProfile::Ptr();
    }
    if (metaData.getProperty(literal("photoshop:ICCProfile"), value)) {
        LUMO_LOGF(ERROR, "Photoshop xmp has ICCProfile info but embedded profile was removed");
    }
    return icc::ColorProfile::Ptr();
}

// The writer (0 TIFF, 1 JPEG) that the name's extension asks for; -1 for any other.
int writerFor(const String& fileName) {
    if (imgio::IsTiff(fileName)) {
        return 0;
    }
    return imgio::IsJpeg(fileName) ? 1 : -1;
}

// Any path that stat fails on counts as absent. stat follows links, so a link to nothing is absent
// too.
bool exists(const String& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// The metadata the writer gets. An image decoded from a file that ended early is never saved
// over an existing file; its metadata is otherwise handed on as complete, since the writer
// sees only the temporary, which always exists.
lumo::util::SharedPtr<imgio::ImageMetaData> metaDataToWrite(
    const lumo::util::SharedPtr<imgio::ImageMetaData>& metaData, const String& fileName) {
    if (!metaData || !metaData->incomplete()) {
        return metaData;
    }
    if (exists(fileName)) {
        LUMO_LOGF(ERROR, "Not saving an incomplete image over the existing file %*") % fileName;
        throw imgio::ImageIOException("'" + std::string(fileName.c_str()) +
                                      "': the image is incomplete and is not saved over an "
                                      "existing file");
    }
    // The flag is cleared on a copy because the caller still holds the original. Saving an
    // incomplete image to a new name works once; a second save to that name, which now exists,
    // must still be refused, and that needs the flag on the original.
    lumo::util::SharedPtr<imgio::ImageMetaData> copy(new imgio::ImageMetaData(*metaData));
    copy->setIncomplete(false);
    return copy;
}

}  // namespace

FileIOUtilities::FileIOUtilities(const lumo::util::SharedPtr<SupportedFileType>& supportedFileType)
    : _supportedFileType(supportedFileType) {}

FileIOUtilities::~FileIOUtilities() = default;

FileIOUtilities::Ptr FileIOUtilities::create(
    const lumo::util::SharedPtr<SupportedFileType>& supportedFileType) {
    Ptr service(new FileIOUtilities(supportedFileType));
    storeInstance(service);
    return service;
}

lumo::util::SharedPtr<imgio::ImageLoaderInterface> FileIOUtilities::createImageLoader(
    filesystem::RandomAccessFile* file) {
    lumo::util::SharedPtr<imgio::ImageLoaderInterface> loader;
    // A null file ends in the same exception as content no loader takes, so callers have one
    // failure to handle.
    if (file != nullptr) {
        loader = imgio::createImageLoader(*file);
    }
    if (!loader) {
        throw Exception("Unsupported file format");
    }
    return loader;
}

std::unique_ptr<filesystem::RandomAccessFile> FileIOUtilities::openFile(const String& fileName) {
    return std::make_unique<filesystem::RandomAccessFileStd>(filesystem::Path(fileName),
                                                             filesystem::RFRead);
}

bool FileIOUtilities::isSupportedDataRepresentation(const String& value) const {
    // Without a file type the check fails and the answer is false, which loadImage treats as an
    // unsupported format whenever the metadata names an interpretation.
    if (!_supportedFileType) {
        LUMO_FAIL("_supportedFileType");
        return false;
    }
    if (_supportedFileType->supportsPhotometricValue(value)) {
        return true;
    }
    LUMO_LOGF(DEBUG, "Unknown data representation: %*") % value;
    return false;
}

ImageLoadResult::Ptr FileIOUtilities::loadImage(const String& fileName, const Progress& progress) {
    // The caller's callback may be empty; testing it inside this wrapper lets the steps below
    // report through root without a test of their own.
    const DistributableProgress::Ptr root =
        DistributableProgress::create([progress](const double& value) {
            if (progress) {
                progress(value);
            }
        });
    root->setProgress(0);

    // Declared before loader so that it is destroyed after it: the loader works on a borrowed
    // reference to this file.
    std::unique_ptr<filesystem::RandomAccessFile> file;
    lumo::util::SharedPtr<imgio::ImageLoaderInterface> loader;
    try {
        file = openFile(fileName);
        loader = createImageLoader(file.get());
    } catch (const Exception& error) {
        LUMO_LOGF(ERROR, "tried to load %* but failed") % String(error.what(), text::MrmCopy);
        throwForUser("Unsupported Image format");
    }
    root->setProgress(0.05);

    const lumo::util::SharedPtr<imgio::ImageMetaData> metaData = loader->getMetaData();
    if (metaData) {
        removeDeletedKeys(*metaData);
    }
    String photometric;
    // Refuses only an interpretation that is named and not supported. An image without metadata or
    // without this property goes on, and in Photoshop the check is left out.
    if (!productFacts().isPhotoshop && metaData &&
        metaData->getProperty(literal("tiff:PhotometricInterpretation"), photometric) &&
        !isSupportedDataRepresentation(photometric)) {
        LUMO_LOGF(ERROR, "Unsupported Image format %*") % photometric;
        throwForUser("Unsupported Image format");
    }

    icc::ColorProfile::Ptr profile = loader->getColorProfile();
    if (profile) {
        LUMO_LOGF(DEBUG, "Color profile description: %*") %
            String(profile->description(), text::MrmCopy);
    } else {
        LUMO_LOGF(INFO,
                  "Could not get embedded color profile from image, therefore trying to "
                  "retrieve it from the metadata info.");
        if (metaData) {
            profile = guessProfile(*metaData);
        }
        // A missing profile is logged but does not stop the load; the result then carries a null
        // profile.
        if (!profile) {
            LUMO_LOGF(ERROR, "No color profile found");
        }
    }
    root->setProgress(0.1);

    // The pixels take 0.85 of the whole on top of the 0.1 already reported, which ends at 0.95,
    // the value reported once the size check has passed.
    const DistributableProgress::Ptr pixels = DistributableProgress::createChild(root, 0.85);
    const lumo::util::SharedPtr<imaging::ImageSource> source =
        loader->loadImage([pixels](double value) { pixels->setProgress(value); });
    if (!source) {
        LUMO_LOGF(ERROR, "Tried to load '%*' but failed") % fileName;
        throwForUser("Failed to load image");
    }
    // A file that ended early is known only once its pixels are decoded; the metadata taken
    // before then must carry that, or the picture would be saved over its original.
    if (metaData) {
        // Only the flag is taken from this second answer. Using it in place of metaData could
        // bring back the keys that removeDeletedKeys took out.
        const lumo::util::SharedPtr<imgio::ImageMetaData> decoded = loader->getMetaData();
        if (decoded && decoded->incomplete()) {
            metaData->setIncomplete(true);
        }
    }
    const math::Vec2i size = source->tileLayout().imageSize;
    // Either side alone is enough to refuse: 64x64 passes, 4000x63 does not.
    if (size.x < 64 || size.y < 64) {
        LUMO_LOGF(ERROR, "Tried to load '%*' but failed. Image too small.") % fileName;
        throwForUser("Image size is too small. Please use images with more than 64x64 pixels.");
    }
    if (progress) {
        progress(0.95);
    }
    const lumo::util::SharedPtr<imaging::Image> image = imaging::Image::create(source);
    if (progress) {
        progress(1.0);
    }
    return ImageLoadResult::Ptr(new ImageLoadResult(fileName, image, metaData, profile));
}

void FileIOUtilities::saveImage(const ImageLoadResult::Ptr& result, const Progress& progress,
                                imaging::RawPixelFormat tiffPixelFormat) {
    if (!result) {
        return;
    }
    const String& fileName = result->fileName;
    const String creatorTool = productFacts().creatorTool;
    const lumo::util::SharedPtr<Configuration> configuration =
        GlobalConfiguration::Instance().lock();
    // Changes the metadata held by the caller's result, not a copy, so the creator tool stays set
    // there even when the save fails later. It is written unless the setting turns it off.
    if (configuration && result->metaData && !creatorTool.empty() &&
        configuration->getPropertyAsBool(literal("INTERN"), literal("WriteCreatorTool"), true)) {
        result->metaData->setProperty(literal("xmp:CreatorTool"), creatorTool);
    }

    // Settled before the temporary is made, so a refused name leaves nothing on disk.
    const int writer = writerFor(fileName);
    if (writer < 0) {
        LUMO_LOGF(ERROR, "Not saving '%*': only TIFF and JPEG files are written") % fileName;
        throwForUser("Images can only be saved as TIFF or JPEG files.");
    }
    // JPEG always gets 8-bit RGB and ignores tiffPixelFormat. For TIFF, 0 means the image's own
    // format, so the result must hold an image.
    const imaging::RawPixelFormat format =
        writer == 1 ? imaging::PfRGB8
                    : (tiffPixelFormat != 0 ? tiffPixelFormat : result->image->pixelFormat());
    const lumo::util::SharedPtr<imgio::ImageMetaData> metaData =
        metaDataToWrite(result->metaData, fileName);

    // Declared outside the try so that it lives through both the writing and the commit; ending it
    // sooner would remove the temporary while it is still needed.
    std::unique_ptr<util::ReplacingFile> target;
    try {
        target = std::make_unique<util::ReplacingFile>(std::string(fileName.c_str()));
    } catch (const std::exception& error) {
        LUMO_LOGF(ERROR, "Some filesystem error with '%1'") % fileName;
        LUMO_LOGF(ERROR, "%*") % String(error.what(), text::MrmCopy);
        throwForUser("Failed to save image");
    }
    const String intermediate(target->temporaryPath());
    LUMO_LOGF(TRACE, "Will create intermediate saved image file with name '%1'") % intermediate;
    // A writer's failure reaches the caller; the temporary goes with `target`.
    saveImageWithSettings(intermediate, writer, result->image, result->colorProfile, metaData,
                          format, progress);
    LUMO_LOGF(TRACE, "Will move image file with name '%1' to '%2'") % intermediate % fileName;
    // Reached only when the writer returned normally, so a half-written temporary is never moved
    // over the old file.
    try {
        target->commit();
    } catch (const std::exception& error) {
        LUMO_LOGF(ERROR, "Some bad filesystem error '%1'") % intermediate;
        LUMO_LOGF(ERROR, "%*") % String(error.what(), text::MrmCopy);
        throwForUser("Failed to save image");
    }
}

}  // namespace lumo::plugin_common
