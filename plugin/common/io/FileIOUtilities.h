#pragma once

#include <memory>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSingleton.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imgio/ImageLoaderInterface.h"
#include "imgio/ImageMetaData.h"
#include "plugin/common/io/SupportedFileType.h"

namespace lumo::plugin_common {

// An image as it was loaded, or as it is to be saved.
struct ImageLoadResult {
    using Ptr = util::SharedPtr<ImageLoadResult>;

    ImageLoadResult(const text::FastString<char>& fileName,
                    const util::SharedPtr<imaging::Image>& image,
                    const util::SharedPtr<imgio::ImageMetaData>& metaData,
                    const icc::ColorProfile::Ptr& colorProfile)
        : fileName(fileName), image(image), metaData(metaData), colorProfile(colorProfile) {}

    text::FastString<char> fileName;
    util::SharedPtr<imaging::Image> image;
    util::SharedPtr<imgio::ImageMetaData> metaData;  // may be null
    icc::ColorProfile::Ptr colorProfile;             // may be null
};

// The process-wide service that turns an image file into an image to edit and writes an
// edited image back. Failures the user should read are thrown as ExceptionWithUIString with
// a translated text; the rest is logged. A host that hands over its own image derives from
// it and replaces `openFile` and `createImageLoader`.
class FileIOUtilities : public util::WeakSingleton<FileIOUtilities> {
public:
    using Ptr = util::SharedPtr<FileIOUtilities>;
    using String = text::FastString<char>;
    using Progress = util::Function1<void, double>;

    // `supportedFileType` may be null (a host's own image has no file type to check).
    explicit FileIOUtilities(const util::SharedPtr<SupportedFileType>& supportedFileType);
    FileIOUtilities(const FileIOUtilities&) = delete;
    FileIOUtilities& operator=(const FileIOUtilities&) = delete;
    virtual ~FileIOUtilities();

    // The loader for an opened file, chosen by its content; throws lumo::Exception
    // "Unsupported file format" when no loader takes it. `file` is borrowed.
    virtual util::SharedPtr<imgio::ImageLoaderInterface> createImageLoader(
        filesystem::RandomAccessFile* file);
    // Loads the whole image with its metadata (without the keys of "Metadata"/"Delete") and
    // its colour profile (embedded, else guessed from the metadata). `progress` may be empty.
    virtual ImageLoadResult::Ptr loadImage(const String& fileName, const Progress& progress);
    // Writes the result's image to its file name, ".tif"/".tiff" as TIFF in `tiffPixelFormat`
    // (0: the image's own), ".jpg"/".jpeg" as 8-bit RGB JPEG; any other name is refused. The
    // image is written beside the file under a unique temporary name and renamed over it only
    // when whole: on any failure the old file stays as it was. A null result does nothing.
    virtual void saveImage(const ImageLoadResult::Ptr& result, const Progress& progress,
                           imaging::RawPixelFormat tiffPixelFormat);
    // The file opened for reading; throws the file's exception when it cannot be opened.
    virtual std::unique_ptr<filesystem::RandomAccessFile> openFile(const String& fileName);

    // A new service, stored as the process-wide instance; the caller owns it.
    static Ptr create(const util::SharedPtr<SupportedFileType>& supportedFileType);

    // Whether the photometric interpretation `value` (a decimal text) is one the product takes.
    bool isSupportedDataRepresentation(const String& value) const;

private:
    util::SharedPtr<SupportedFileType> _supportedFileType;
};

}  // namespace lumo::plugin_common
