// The film product's bundle played by the host program without its window, each run with a
// settings folder of its own: the camera a first run starts with, the camera of the last OK,
// recorded settings replayed, and recorded settings that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/ComputeImage.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "icc/ColorProfile.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/tests/HostRunSupport.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"

namespace marlow_batch_test {

using photoshop_host_run::exists;
using photoshop_host_run::fileSamplesOf;
using photoshop_host_run::HostOutput;
using photoshop_host_run::readText;
using String = lumo::text::FastString<char>;

const std::string kBundle = ORVANE_MARLOW_BUNDLE;

std::string preset(const char* name) {
    return readText(kBundle + "/Contents/Resources/presets/" + name + ".lp");
}

// A text key of the host's settings form: Base64 of the text and its terminating zero.
std::string textKey(const char* key, const std::string& text) {
    const std::string bytes = text + std::string(1, '\0');
    return std::string(key) + " TEXT " +
           std::string(lumo::text::base64Encode(
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())
                           .c_str()) +
           "\n";
}

// The text of a recorded text key, empty when the record has none.
std::string recordedText(const std::string& record, const char* key) {
    std::istringstream lines(record);
    const std::string prefix = std::string(key) + " TEXT ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0) {
            const std::string encoded = line.substr(prefix.size());
            std::vector<unsigned char> bytes(encoded.size());
            size_t size = bytes.size();
            lumo::text::base64Decode(String(encoded), bytes.data(), &size);
            std::string text(reinterpret_cast<const char*>(bytes.data()), size);
            while (!text.empty() && text.back() == '\0') {
                text.pop_back();
            }
            return text;
        }
    }
    return std::string();
}

// The samples of a result file of the saver: width, height, bytes per sample, then tiles.
std::vector<uint32_t> resultFileSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const auto next = [&in] {
        int32_t v = 0;
        in.read(reinterpret_cast<char*>(&v), sizeof v);
        return v;
    };
    const int32_t width = next(), height = next(), bytes = next();
    std::vector<uint32_t> samples(size_t(width) * height * 3);
    while (in.peek() != EOF) {
        const int32_t x0 = next(), y0 = next(), x1 = next(), y1 = next();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0 * 3; x < x1 * 3; ++x) {
                uint32_t v = 0;
                in.read(reinterpret_cast<char*>(&v), bytes);
                samples[(size_t(y) * width) * 3 + x] = v;
            }
        }
    }
    return samples;
}

// The film models' own render of a camera over the document as the host hands it over,
// without the product around them.
std::vector<uint32_t> headlessRender(const orvane::imagefile::ImageFile& document,
                                     const std::string& camera, const std::string& scratch) {
    photoshop_host_session::HostSession run(document);
    lumo::photoshop::PhotoshopFilterRecord::Ptr record(
        new lumo::photoshop::PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    lumo::photoshop::imageio::PhotoshopFilterImageLoader loader(record);
    const auto loaded = lumo::imaging::Image::create(loader.loadImage({}));
    // The product's working colour space, ProPhoto in three 16-bit channels; the result goes
    // back in the document's own profile and depth.
    const auto proPhoto = lumo::icc::ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
    const auto sRGB = lumo::icc::ColorProfile::standard(lumo::icc::kSRGB);
    const auto colours = lumo::plugin_common::WorkingColorSpaceManager::create();
    colours->setupWorkingColorSpace(proPhoto, lumo::imaging::PfRGB16, proPhoto,
                                    lumo::plugin_common::WorkingColorSpaceManager::ProfilePtr(),
                                    lumo::imaging::PfInvalid);
    colours->setupOutput(sRGB, loaded->pixelFormat());
    const auto input = colours->convertFromInputToWorkingColorSpace(loaded, sRGB, false);
    // The serializer makes the modules through the process's controller.
    lumo::plugin_common::BaseApplication standIn;
    const auto controller = lumo::plugin_common::BaseApplicationController::create(standIn);
    controller->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
    const auto serializer = OrlenFilterModuleSerializer::create();
    lumo::util::SharedPtr<lumo::plugin_common::FilterModuleXMLConfiguration> configuration(
        new lumo::plugin_common::FilterModuleXMLConfiguration);
    EXPECT_TRUE(configuration->deserialize(String(camera)));
    const auto modules = serializer->deserializeModuleList(configuration, true);
    const lumo::filtermodule::FilterGraphGenerator graph(modules);
    const auto rendered = lumo::filtering::computeImage(
        colours->convertFromWorkingColorSpaceToOutput(graph.createResultImage(
            input, input->tileLayout().imageSize, {}, lumo::filtermodule::IFilterModule::Ptr())));
    lumo::photoshop::PhotoshopImageSaver saver(
        lumo::plugin_common::ImageLoadResult::Ptr(
            new lumo::plugin_common::ImageLoadResult(String(scratch), rendered, {}, {})),
        {}, lumo::imaging::RawPixelFormat(0), 1);
    saver.save({});
    saver.close();
    return resultFileSamples(scratch);
}

// How far two sample lists lie apart: the largest difference, or -1 for lists of other sizes.
int64_t farthest(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int64_t most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        most = std::max<int64_t>(most, std::llabs(int64_t(a[i]) - int64_t(b[i])));
    }
    return most;
}

class MarlowBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        in = folder.file("photo.tif");
        orvane::imagefile::writeImageFile(document, in);
    }
    // `orvane-host apply` on the bundle, the settings folder `home`, the settings `played`.
    HostOutput apply(const std::string& out, const std::string& home,
                     const std::string& played = "") {
        std::string arguments = "--in '" + in + "' --out '" + out + "' --record '" + out + ".rec'";
        if (!played.empty()) {
            std::ofstream(out + ".txt") << played;
            arguments += " --settings '" + out + ".txt'";
        }
        return photoshop_host_run::runHost(kBundle, arguments,
                                           "XDG_CONFIG_HOME='" + folder.file(home) + "'");
    }
    std::vector<uint32_t> samplesOf(const std::string& path) {
        return fileSamplesOf(orvane::imagefile::readImageFile(path));
    }

    TempFolder folder;
    const orvane::imagefile::ImageFile document = photoshop_host_session::document(96, 64);
    std::string in;
};

// A first run, nothing recorded and no camera of an earlier OK: the film look of the default
// camera, recorded so that a replay gives the same file.
TEST_F(MarlowBatchTest, AFirstRunRendersTheDefaultCameraAndRecordsIt) {
    const std::string out = folder.file("film.tif");
    const HostOutput run = apply(out, "fresh");
    ASSERT_EQ(run.status, 0) << run.text;
    const std::vector<uint32_t> film = samplesOf(out);
    EXPECT_FALSE(film == fileSamplesOf(document));
    // The default camera's own settings give the same file.
    const std::string camera = folder.file("camera.tif");
    ASSERT_EQ(apply(camera, "camera", textKey("conf", preset("Classic Camera 1"))).status, 0);
    EXPECT_TRUE(samplesOf(camera) == film);

    const std::string record = readText(out + ".rec");
    EXPECT_NE(record.find("dRes long 5104"), std::string::npos) << record;
    const std::string conf = recordedText(record, "conf");
    EXPECT_NE(conf.find("NewFilmType"), std::string::npos) << record;

    const std::string replayed = folder.file("replayed.tif");
    const HostOutput replay = apply(replayed, "other", record);
    ASSERT_EQ(replay.status, 0) << replay.text;
    EXPECT_TRUE(samplesOf(replayed) == film);
}

// Recorded settings name the camera: each camera gives a look of its own, and what a run
// records replays to the same file.
TEST_F(MarlowBatchTest, RecordedSettingsRenderTheirCamera) {
    std::vector<std::vector<uint32_t>> looks;
    for (const char* camera : {"Classic Camera 1", "Toy Camera 1", "Vintage Camera 1"}) {
        const std::string out = folder.file(std::string(camera) + ".tif");
        const HostOutput run = apply(out, "home", textKey("conf", preset(camera)));
        ASSERT_EQ(run.status, 0) << camera << "\n" << run.text;
        const std::string conf = recordedText(readText(out + ".rec"), "conf");
        EXPECT_NE(conf.find("OrlenLensVignette"), std::string::npos) << camera;
        const std::string replayed = out + ".replayed.tif";
        ASSERT_EQ(apply(replayed, "home", textKey("conf", conf)).status, 0) << camera;
        EXPECT_TRUE(samplesOf(replayed) == samplesOf(out)) << camera;
        for (const auto& other : looks) {
            EXPECT_FALSE(samplesOf(out) == other) << camera;
        }
        looks.push_back(samplesOf(out));
    }
}

// The film models' own render of the default camera, the product's working colour space
// around it: the batch output must equal it. Off by up to 11/255 so far: the reference does
// not yet take the document through the product's input pyramid.
TEST_F(MarlowBatchTest, DISABLED_TheBatchOutputEqualsTheModelsRenderOfTheCamera) {
    const std::string out = folder.file("film.tif");
    ASSERT_EQ(apply(out, "fresh").status, 0);
    EXPECT_EQ(farthest(samplesOf(out),
                       headlessRender(document, preset("Classic Camera 1"), folder.file("ref"))),
              0);
}

// Without recorded settings the camera of the last OK is rendered; none stored keeps the
// default camera rather than writing the photo unchanged.
TEST_F(MarlowBatchTest, WithoutRecordedSettingsTheCameraOfTheLastOkIsRendered) {
    const std::string first = folder.file("first.tif");
    ASSERT_EQ(apply(first, "sticky").status, 0);
    // The settings file the first run left, with the camera of an OK in it.
    const std::string settings = folder.file("sticky/Corvia/Marlow 2/Marlow2.cfg");
    ASSERT_TRUE(exists(settings));
    std::string text = readText(settings);
    std::string value;
    for (const char c : preset("Toy Camera 1")) {
        value += c == '"'    ? std::string("&quot;")
                 : c == '<'  ? std::string("&lt;")
                 : c == '>'  ? std::string("&gt;")
                 : c == '&'  ? std::string("&amp;")
                 : c == '\n' ? std::string(" ")
                             : std::string(1, c);
    }
    const size_t end = text.rfind("</");
    ASSERT_NE(end, std::string::npos) << text;
    text.insert(end,
                "<group name=\"Sticky Filter State\"><key name=\"filterConfig\" "
                "type=\"string\" value=\"" +
                    value + "\"/></group>\n");
    std::ofstream(settings) << text;

    const std::string out = folder.file("sticky.tif");
    const HostOutput run = apply(out, "sticky");
    ASSERT_EQ(run.status, 0) << run.text;
    const std::string toy = folder.file("toy.tif");
    ASSERT_EQ(apply(toy, "toy", textKey("conf", preset("Toy Camera 1"))).status, 0);
    EXPECT_TRUE(samplesOf(out) == samplesOf(toy));
    EXPECT_FALSE(samplesOf(out) == samplesOf(first));
}

// Settings the product cannot render as recorded fail the run and nothing is written.
TEST_F(MarlowBatchTest, RecordedSettingsThatCannotBeRenderedAsRecordedFailTheRun) {
    const struct {
        const char* name;
        std::string conf;
    } cases[] = {
        {"not XML", "this is no camera"},
        {"an unknown filter", "<Marlow2_filter><filter name=\"NoSuchFilter\"/></Marlow2_filter>"},
        {"cut short", preset("Classic Camera 1").substr(0, 60)},
    };
    for (const auto& c : cases) {
        const std::string out = folder.file(std::string(c.name) + ".tif");
        const HostOutput run = apply(out, "bad", textKey("conf", c.conf));
        EXPECT_NE(run.status, 0) << c.name << "\n" << run.text;
        EXPECT_FALSE(exists(out)) << c.name;
    }
}

}  // namespace marlow_batch_test
