#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "filtermodule/DynamicTextureMap.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtermodule {
namespace texturemapsupport {

using lumo::filtering::scalingtest::Flat;
using lumo::imaging::Image;
using lumo::imaging::PfRGB8;
using String = DynamicTextureMap::String;

// Images as files of our own: "RAW8", width and height as int32, then RGB8 pixels. The map
// under test only passes paths to these operations, so they stand in for the image codecs.
inline void writeRaw(const std::string& path, const Flat<PfRGB8>& flat) {
    std::ofstream out(path, std::ios::binary);
    const int32_t size[2] = {flat.width, flat.height};
    out.write("RAW8", 4);
    out.write(reinterpret_cast<const char*>(size), sizeof(size));
    out.write(reinterpret_cast<const char*>(flat.samples.data()),
              std::streamsize(flat.samples.size()));
}

inline Flat<PfRGB8> uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Flat<PfRGB8> flat(w, h);
    for (size_t i = 0; i < flat.samples.size(); i += 3) {
        flat.samples[i] = r, flat.samples[i + 1] = g, flat.samples[i + 2] = b;
    }
    return flat;
}

class RawTextureMap : public DynamicTextureMap {
public:
    using DynamicTextureMap::DynamicTextureMap;

    std::map<std::string, int> reads;
    // Runs at the start of every read, as a progress dialog's loop would.
    std::function<void()> onRead;

protected:
    void readImage(const Progress&, const String& path,
                   lumo::util::SharedPtr<lumo::imaging::ImageSource>& image, ProfilePtr&) override {
        if (onRead) {
            onRead();
        }
        ++reads[std::filesystem::path(path.c_str()).filename().string()];
        std::ifstream in(path.c_str(), std::ios::binary);
        char magic[4] = {};
        int32_t size[2] = {0, 0};
        in.read(magic, 4);
        in.read(reinterpret_cast<char*>(size), sizeof(size));
        if (!in || std::string(magic, 4) != "RAW8" || size[0] <= 0 || size[1] <= 0 ||
            size[0] > 40000 || size[1] > 40000) {
            return;
        }
        Flat<PfRGB8> flat(size[0], size[1]);
        in.read(reinterpret_cast<char*>(flat.samples.data()), std::streamsize(flat.samples.size()));
        if (!in) {
            return;
        }
        image = lumo::filtering::scalingtest::toImage(flat, 64)->source();
    }
    void writeJpeg(const String& path, const ImagePtr& image) override {
        writeRaw(path.c_str(), lumo::filtering::scalingtest::toFlat<PfRGB8>(image));
    }
    ImagePtr toWorkingColorSpace(const ImagePtr& image, const ProfilePtr&) override {
        return image;
    }
    float workingGamma() override { return 1.8f; }
};

}  // namespace texturemapsupport
}  // namespace filtermodule
}  // namespace lumo
