// A small application for `orvane-host edit`: started on one image file, it does what
// EDIT_MODE says and ends.
//   invert       inverts every byte of the samples and saves the file in its own type
//   keep         ends without saving
//   fail         ends with status 4 without saving
//   crash        aborts
//   other-type   saves the file as PNG whatever it was
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

#include "platform/imagefile/ImageFile.h"

int main(int argc, char** argv) {
    // The open-documents request hands over one absolute path.
    if (argc != 2 || argv[1][0] != '/') {
        std::cerr << "TestEditor: expected one absolute path\n";
        return 5;
    }
    const char* mode = EDIT_MODE;
    if (std::strcmp(mode, "keep") == 0) {
        return 0;
    }
    if (std::strcmp(mode, "fail") == 0) {
        return 4;
    }
    if (std::strcmp(mode, "crash") == 0) {
        std::abort();
    }
    try {
        using namespace orvane::imagefile;
        ImageFile image = readImageFile(argv[1]);
        if (std::strcmp(mode, "other-type") == 0) {
            image.type = FileType::Png;
        } else {
            for (auto& byte : image.samples) {
                byte = static_cast<std::uint8_t>(255 - byte);
            }
        }
        writeImageFile(image, argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "TestEditor: " << e.what() << "\n";
        return 6;
    }
    return 0;
}
