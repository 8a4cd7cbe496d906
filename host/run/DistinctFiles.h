#pragma once

#include <string>
#include <vector>

namespace orvane::host {

/// A file named on the command line, by its option.
struct NamedFile {
    const char* option;
    std::string path;
};

/// Throws std::invalid_argument, naming both options, when two of the files are one: the
/// same device and inode where the file exists, the same resolved path where it does not
/// yet. Empty paths (options not given) are skipped.
void checkDistinctFiles(const std::vector<NamedFile>& files);

}  // namespace orvane::host
