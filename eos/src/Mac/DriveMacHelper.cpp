/*
 * Builds the framework's Drive objects from what the platform reports about mounted volumes. The
 * Drive functions read the live mount table and hand it on with the block-device folder; the
 * DriveMacHelper functions take both as arguments, so they also work on a table and a folder of
 * the caller's choice.
 */
#include "eos/src/Mac/DriveMacHelper.h"

#include "platform/machine/Volumes.h"

namespace lumo::eos {

namespace {

constexpr const char* kBlockRoot = "/sys/class/block";

}  // namespace

std::vector<Drive> Drive::drivesImplMac() {
    // The table is read once for the whole list, so all drives are described from the same state.
    return DriveMacHelper::drives(orvane::machine::readMountTable(), kBlockRoot);
}

Drive Drive::fromDrivePath(const String& path) {
    return DriveMacHelper::fromDrivePath(std::string(path.data(), path.length()),
                                         orvane::machine::readMountTable(), kBlockRoot);
}

std::vector<Drive> DriveMacHelper::drives(const std::vector<orvane::machine::MountEntry>& table,
                                          const std::string& blockRoot) {
    std::vector<Drive> result;
    for (const std::string& path : orvane::machine::volumePaths(table)) {
        result.push_back(fromDrivePath(path, table, blockRoot));
    }
    return result;
}

Drive DriveMacHelper::fromDrivePath(const std::string& path,
                                    const std::vector<orvane::machine::MountEntry>& table,
                                    const std::string& blockRoot) {
    using String = text::FastString<char>;
    const orvane::machine::VolumeFacts facts =
        orvane::machine::describeVolume(path, table, blockRoot);
    FileProperties properties;
    properties.name = properties.targetPath = properties.fullPath = String(path);
    properties.title = String(facts.title);
    properties.setFlag(FP_READ_ONLY, facts.readOnly);
    // The cast maps by number, so the platform's volume kinds must keep the same values as
    // DriveType.
    return Drive(static_cast<DriveType>(facts.kind), properties, String(facts.mountFolder),
                 String(facts.volumeUrl));
}

}  // namespace lumo::eos
