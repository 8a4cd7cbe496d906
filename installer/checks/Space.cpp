#include "installer/checks/Space.h"

#include <filesystem>

#include "installer/state/Values.h"
#include "platform/machine/MountTable.h"

namespace orvane::installer {

double requiredMegabytes(unsigned long long photoshop, unsigned long long lightroom,
                         unsigned long long dezoraza) {
    return static_cast<double>(
        (1143559ull * photoshop + 1138675ull * lightroom + 1264147ull * dezoraza + 2) / 1000);
}

std::string formattedSize(double megabytes) {
    const bool gigabytes = megabytes > 999;
    const std::string digits =
        std::to_string(static_cast<long long>(gigabytes ? megabytes : megabytes * 1000));
    std::string number;
    if (digits.size() > 1) {
        number = digits.substr(0, digits.size() - 1);
        if (number.size() >= 2) {
            number.insert(number.size() - 2, ".");
        }
    } else {
        number = digits;
    }
    return number + " " + (gigabytes ? "GB" : "MB");
}

double freeMegabytes(const Values& v, const std::string& path) {
    std::optional<unsigned long long> bytes = v.getFreeSpace(path);
    if (!bytes) {
        const std::size_t slash = path.rfind('/');
        bytes = v.getFreeSpace(slash == std::string::npos ? std::string() : path.substr(0, slash));
    }
    return bytes ? static_cast<double>(*bytes / 1000000) : 0;
}

void calculateTmpSpace(Values& v) {
    const std::optional<unsigned long long> bytes = v.getFreeSpace(v.getTmpPath());
    const double free = bytes ? static_cast<double>(*bytes / 1000000) : 0;
    if (free < 7447.400100000001) {
        v.setTmpPath(v.getPlaces().home + "/.tmp");
    }
}

std::string getVolumeNameOf(const std::string& path) {
    const std::vector<machine::MountEntry> table = machine::readMountTable();
    const machine::MountEntry* mount = machine::mountForPath(table, path);
    if (!mount) {
        return "/";
    }
    if (mount->mountPoint == "/") {
        return std::filesystem::path(mount->source).filename().string();
    }
    return std::filesystem::path(mount->mountPoint).filename().string();
}

}  // namespace orvane::installer
