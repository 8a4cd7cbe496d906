#pragma once

#include <optional>
#include <string>

namespace orvane::installer {

class Values;

// The megabytes (of 1,000,000 bytes) an installation takes for P Photoshop hosts and custom
// folders, L Lightroom and A Dezoraza hosts.
double requiredMegabytes(unsigned long long photoshop, unsigned long long lightroom,
                         unsigned long long dezoraza);

// A size in megabytes as shown: "1.14 GB", "512.00 MB" (truncated, never rounded); "0 MB" for
// nothing.
std::string formattedSize(double megabytes);

// The free megabytes of the volume that holds a path, else of its parent; 0 when neither can
// be asked.
double freeMegabytes(const Values& v, const std::string& path);

// Moves the state's working folder to ".tmp" in the home folder when its volume has 7447 MB or
// less free.
void calculateTmpSpace(Values& v);

// The display name of the volume that holds a path: the last part of its mount point, the
// file system's device name for the root.
std::string getVolumeNameOf(const std::string& path);

}  // namespace orvane::installer
