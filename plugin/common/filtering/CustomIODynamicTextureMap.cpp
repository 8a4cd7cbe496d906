/*
 * Connects the texture map to the image loaders, the JPEG saving and the working colour space
 * manager. A read picks a loader by the file's content, checks its header, loads the pixels and
 * then hands out the image with its colour profile. Colour conversion and gamma ask for the
 * manager on each call, and both have a fallback for when there is none.
 */
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"

#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/util/Exception.h"
#include "imgio/FileTypes.h"
#include "imgio/JpegLoader.h"
#include "imgio/PngLoader.h"
#include "imgio/TiffLoader.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/io/ImageSaving.h"

namespace lumo {
namespace plugin_common {

using String = lumo::filtermodule::DynamicTextureMap::String;

namespace {

// Returns a loader only once its header has been read, so a caller that gets one can go straight
// on to loadImage.
template <class Loader>
std::unique_ptr<lumo::imgio::ImageLoaderInterface> withHeader(
    lumo::filesystem::RandomAccessFile& file) {
    auto loader = std::make_unique<Loader>(file);
    if (!loader->readHeader()) {
        return nullptr;
    }
    return loader;
}

// The loader the file's first bytes name, TIFF, then JPEG, then PNG; none when the matching
// loader cannot read its header (a file is never tried as a second kind).
std::unique_ptr<lumo::imgio::ImageLoaderInterface> openImageLoader(
    lumo::filesystem::RandomAccessFile& file) {
    // The kind check looks into the file, so the file is set back to its start before the loader
    // reads the header from there.
    if (lumo::imgio::isTiffFile(file)) {
        file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin);
        return withHeader<lumo::imgio::TiffLoader>(file);
    }
    if (lumo::imgio::isJpegFile(file)) {
        file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin);
        return withHeader<lumo::imgio::JpegLoader>(file);
    }
    if (lumo::imgio::isPngFile(file)) {
        file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin);
        return withHeader<lumo::imgio::PngLoader>(file);
    }
    // An unknown kind and an unreadable header both end in a null loader, so readImage reports
    // them with the same message.
    return nullptr;
}

// lock() gives an empty pointer when there is no manager. Otherwise the returned pointer keeps the
// manager alive while the caller uses it.
WorkingColorSpaceManager::Ptr manager() {
    return WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock();
}

}  // namespace

CustomIODynamicTextureMap::CustomIODynamicTextureMap(const String& folder,
                                                     const String& resourceFolder)
    : DynamicTextureMap(folder, resourceFolder) {}

CustomIODynamicTextureMap::~CustomIODynamicTextureMap() = default;

void CustomIODynamicTextureMap::readImage(const Progress& progress, const String& fileName,
                                          lumo::util::SharedPtr<lumo::imaging::ImageSource>& image,
                                          ProfilePtr& profile) {
    try {
        // Opened inside the try block, so a lumo::Exception from opening is logged like one from
        // loading. It is declared before the loader, so it is also destroyed after it.
        lumo::filesystem::RandomAccessFileStd file(fileName, lumo::filesystem::RFRead);
        const std::unique_ptr<lumo::imgio::ImageLoaderInterface> loader = openImageLoader(file);
        if (!loader) {
            LUMO_LOGF(ERROR, "Failed to load image %*. Unsupported file format.") % fileName;
            return;
        }
        const lumo::util::SharedPtr<lumo::imaging::ImageSource> loaded =
            loader->loadImage(progress);
        // A null image leaves both outputs as they were.
        if (loaded) {
            image = loaded;
            profile = loader->getColorProfile();
        }
    } catch (const lumo::Exception& e) {
        // Only lumo::Exception ends here; other exception types pass on to the caller.
        LUMO_LOGF(ERROR, "Failed to load image %*. Error: %*") % fileName % e.what();
    }
}

void CustomIODynamicTextureMap::writeJpeg(const String& fileName, const ImagePtr& image) {
    if (!lumo::imgio::IsJpeg(fileName)) {
        LUMO_FAIL("imgio::IsJpeg(fileName)");
    }
    // Thumbnails are saved as 8-bit RGB, with an empty colour profile, empty metadata and no
    // progress callback.
    saveImageWithSettings(fileName, 1, image, ProfilePtr(),
                          lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
                          lumo::imaging::PfRGB8, lumo::util::Function1<void, double>());
}

lumo::filtermodule::DynamicTextureMap::ImagePtr CustomIODynamicTextureMap::toWorkingColorSpace(
    const ImagePtr& image, const ProfilePtr& profile) {
    const WorkingColorSpaceManager::Ptr m = manager();
    // Without a manager the caller still gets an image, with its colours unconverted.
    if (!m) {
        LUMO_LOGF(ERROR, "No working color space manager to convert a texture with");
        return image;
    }
    return m->convertFromInputToWorkingColorSpace(image, profile, false);
}

float CustomIODynamicTextureMap::workingGamma() {
    const WorkingColorSpaceManager::Ptr m = manager();
    // 1.8 stands in when there is no manager; unlike the conversion above, this case is not
    // logged.
    return m ? m->storedFactor() : 1.8f;
}

lumo::util::SharedPtr<CustomIODynamicTextureMap> createCustomIODynamicTextureMap(
    const lumo::text::FastString<char>& folder,
    const lumo::text::FastString<char>& resourceFolder) {
    return lumo::util::SharedPtr<CustomIODynamicTextureMap>(
        new CustomIODynamicTextureMap(folder, resourceFolder));
}

}  // namespace plugin_common
}  // namespace lumo
