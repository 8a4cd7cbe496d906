#pragma once

// Running the host program on a test bundle and knowing what it must deliver: the bundle's
// graph rendered in-process over the same document, in the samples of the output file.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/convert.h"
#include "filtering/ComputeImage.h"
#include "imaging/RawImageStorage.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/filter/HostSamples.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OneFilterGraph.h"

namespace photoshop_host_run {

using lumo::filtering::ImagePtr;

struct HostOutput {
    int status = -1;
    std::string text;
};

// `orvane-host apply BUNDLE ARGUMENTS` through the shell, its output and error text together;
// `environment` (NAME='VALUE' ...) is set for the host alone.
inline HostOutput runHost(const std::string& bundle, const std::string& arguments,
                          const std::string& environment = "") {
    HostOutput out;
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(ORVANE_HOST_PROGRAM) + " apply '" + bundle + "' " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.text.append(buffer, got);
    }
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

inline std::string readText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

inline bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// The samples of a rendered RGB image as the host stores them in the output file.
template <lumo::imaging::RawPixelFormat PF>
std::vector<uint32_t> fileSamplesOf(const ImagePtr& image) {
    const lumo::math::Vec2i size = image->tileLayout().imageSize;
    std::vector<uint32_t> samples(size_t(size.x) * size.y * 3);
    for (int ty = 0; ty * 256 < size.y; ++ty) {
        for (int tx = 0; tx * 256 < size.x; ++tx) {
            const auto tile = image->getTile(tx, ty, false);
            const auto data = tile->getStorage<lumo::imaging::RawImageStorage>()->getData<PF>();
            for (int y = 0; y < tile->height(); ++y) {
                for (int x = 0; x < tile->width() * 3; ++x) {
                    const uint32_t v = data->line(y)[x];
                    const size_t at = (size_t(ty * 256 + y) * size.x + tx * 256) * 3 + x;
                    // 16-bit samples reach the file through the host's 15-bit form.
                    samples[at] =
                        PF == lumo::imaging::PfRGB8
                            ? v
                            : (lumo::photoshop::hostSampleOf(uint16_t(v)) * 65535u + 16384u) /
                                  32768u;
                }
            }
        }
    }
    return samples;
}

inline std::vector<uint32_t> fileSamplesOf(const orvane::imagefile::ImageFile& file) {
    std::vector<uint32_t> samples(file.samples.size() / (file.bitsPerSample / 8));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = file.bitsPerSample == 8
                         ? file.samples[i]
                         : reinterpret_cast<const uint16_t*>(file.samples.data())[i];
    }
    return samples;
}

// The bundle's graph rendered here over the document as the host hands it over, computed
// whole; `resultFile`, when given, receives it through the saver's file mode.
struct Reference {
    std::vector<uint32_t> samples;

    explicit Reference(const orvane::imagefile::ImageFile& document,
                       const std::string& resultFile = "") {
        photoshop_host_session::HostSession run(document);
        lumo::photoshop::PhotoshopFilterRecord::Ptr record(
            new lumo::photoshop::PhotoshopFilterRecord(run.record));
        record->setUses32BitCoordinates(true);
        lumo::photoshop::imageio::PhotoshopFilterImageLoader loader(record);
        photoshop_test_graph::OneFilterGraph graph;
        const ImagePtr rendered = lumo::filtering::computeImage(
            graph.render(lumo::imaging::Image::create(loader.loadImage({}))));
        samples = document.bitsPerSample == 8 ? fileSamplesOf<lumo::imaging::PfRGB8>(rendered)
                                              : fileSamplesOf<lumo::imaging::PfRGB16>(rendered);
        if (!resultFile.empty()) {
            lumo::photoshop::PhotoshopImageSaver saver(
                lumo::plugin_common::ImageLoadResult::Ptr(new lumo::plugin_common::ImageLoadResult(
                    lumo::text::FastString<char>(resultFile.c_str()), rendered, {}, {})),
                {}, lumo::imaging::RawPixelFormat(0), 0);
            saver.save({});
        }
    }
};

}  // namespace photoshop_host_run
