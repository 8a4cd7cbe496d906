/*
 * Puts the filter record behind the interface that the rest of the program uses for files, so
 * loading code needs no special case for the host. Callers get null from openFile and must still
 * go on to createImageLoader, which takes its pixels from the record alone.
 */
#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"

#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"

namespace lumo::photoshop {

PhotoshopFilterFileIOUtilities::PhotoshopFilterFileIOUtilities(
    const PhotoshopFilterRecord::Ptr& record)
    : FileIOUtilities(util::SharedPtr<plugin_common::SupportedFileType>()), _record(record) {}

util::SharedPtr<imgio::ImageLoaderInterface> PhotoshopFilterFileIOUtilities::createImageLoader(
    filesystem::RandomAccessFile*) {
    // The file argument is left unnamed and unread, so the null from openFile can be passed on
    // here.
    return util::SharedPtr<imgio::ImageLoaderInterface>(
        new imageio::PhotoshopFilterImageLoader(_record));
}

std::unique_ptr<filesystem::RandomAccessFile> PhotoshopFilterFileIOUtilities::openFile(
    const String&) {
    return nullptr;
}

util::SharedPtr<plugin_common::FileIOUtilities> PhotoshopFilterFileIOUtilities::create(
    const PhotoshopFilterRecord::Ptr& record) {
    util::SharedPtr<plugin_common::FileIOUtilities> utilities(
        new PhotoshopFilterFileIOUtilities(record));
    storeInstance(utilities);
    return utilities;
}

}  // namespace lumo::photoshop
