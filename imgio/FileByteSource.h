#pragma once

#include <cstdint>
#include <string>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "platform/imagefile/ByteStream.h"

namespace lumo {
namespace imgio {

/// The codec layer's byte source over a framework file, which it borrows. Every read seeks,
/// so the file's position afterwards is behind the last bytes read.
class FileByteSource : public orvane::imagefile::ByteSource {
public:
    explicit FileByteSource(lumo::filesystem::RandomAccessFile& file,
                            std::string name = "the image file")
        : _file(file), _name(std::move(name)) {}

    const std::string& name() const override { return _name; }
    /// 0 when the file cannot tell.
    std::uint64_t size() const override;
    bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const override;

private:
    lumo::filesystem::RandomAccessFile& _file;
    std::string _name;
};

}  // namespace imgio
}  // namespace lumo
