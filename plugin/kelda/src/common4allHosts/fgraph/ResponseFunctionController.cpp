/*
 * Keeps a list of camera response curves addressed by id and hands them out at either of two
 * lengths. The constructor fills the table-based and linear entries; calculateResponses later
 * estimates curve 0 from a set of exposures, and until then that entry holds zeros. Callers of
 * getResponseCurve receive copies in a Response they supply, while the controller owns the stored
 * ones. Most bad arguments are reported through LUMO_FAIL and leave the stored curves as they
 * were. The class does no locking, so calculating and reading at the same time needs care from the
 * caller.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/ResponseFunctionController.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/libs/stdlib/debug/Log.h"
#include "lbase/lbCopy.h"
#include "plugin/common/util/DistributableProgress.h"
#include "plugin/kelda/src/common4allHosts/backend/CurveRepair.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseEstimator.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseTables.h"

namespace lumo::kelda {

namespace {

// A name's position is its curve id, and the constructor and calculateResponses use these ids as
// plain numbers. Inserting or reordering names would attach curves to the wrong ones; a name added
// at the end is loaded from a curve file by the constructor.
const char* const kCurveNames[] = {"AUTO_KELDA",     "AUTO_KOLBRAN",  "FALLBACK_D90",
                                   "FALLBACK_D7000", "FALLBACK_5DII", "LINEAR"};

void fillAll(Response* r, float value) {
    for (float* a : {r->channel0, r->channel1, r->channel2, r->channel3}) {
        std::fill(a, a + r->length, value);
    }
}

// An 8-bit RGB copy of the whole image source.
lbwrap::TilePtr eightBitCopy(const util::SharedPtr<imaging::Image>& image) {
    // The image becomes one single tile of three bytes per pixel, so a 6000 by 4000 exposure takes
    // about 72 million bytes. calculateResponses keeps these copies for all its exposures at once.
    // Failures are thrown, and the guarded block there turns them into an error code.
    const imaging::TileLayout layout = image->tileLayout();
    if (!(layout.tileCount.y > 0 && layout.tileCount.x > 0)) {
        LUMO_FAIL("srcTileRows > 0 && srcTileCols > 0");
        throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
    }
    const lbwrap::TileSetPtr set = lbwrap::createTileSetFromImage(image);
    const lbwrap::TilePtr tile =
        lbwrap::createTile(lbwrap::Rect(0, 0, layout.imageSize.x, layout.imageSize.y),
                           LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    lbwrap::copyTileSet2Tile(set, tile);
    return tile;
}

}  // namespace

ResponseFunctionController::ResponseFunctionController(const std::string& curveFolder) {
    for (const char* name : kCurveNames) {
        _responseCurveNames.emplace_back(name);
        _responseCurveNamesShort.emplace_back(name);
        Response* r = nullptr;
        // The entries are created in id order and before any curve is filled, because setCurve
        // writes into an existing Response.
        lbwrap::check(createResponse(&r, kResponseSamples));
        _responseCurves.push_back(r);
    }
    setCurve(2, responseTableD90().data(), true);
    setCurve(3, responseTableD7000().data(), true);
    setCurve(4, responseTable5DII().data(), true);
    setLinearResponse(_responseCurves[5]);
    for (size_t id = 6; id < _responseCurveNames.size(); ++id) {
        loadCurveFile(int(id), curveFolder + "/tonecurves/pelagi/InvToneCurve_" +
                                   _responseCurveNames[id] + ".profile.curve");
    }
}

ResponseFunctionController::~ResponseFunctionController() {
    // These are raw owning pointers. Since getResponseCurve copies samples out, no caller is left
    // holding memory freed here.
    for (Response* r : _responseCurves) {
        freeResponse(r);
    }
}

int ResponseFunctionController::getNumberOfCurves() const {
    return int(_responseCurves.size());
}

std::string ResponseFunctionController::getCurveName(int id) const {
    if (!(id >= 0 && id < (int)_responseCurveNames.size())) {
        LUMO_FAIL("id >= 0 && id < (int)_responseCurveNames.size()");
        return std::string();
    }
    return _responseCurveNames[size_t(id)];
}

std::string ResponseFunctionController::getCurveNameShort(int id) const {
    if (!(id >= 0 && id < (int)_responseCurveNamesShort.size())) {
        LUMO_FAIL("id >= 0 && id < (int)_responseCurveNamesShort.size()");
        return std::string();
    }
    return _responseCurveNamesShort[size_t(id)];
}

// Writes one curve into the four channels alike. The id is not checked here, so callers must pass
// a valid one, and samples must hold kResponseSamples values.
void ResponseFunctionController::setCurve(int id, const float* samples, bool normalise) {
    Response* r = _responseCurves[size_t(id)];
    // Normalising brings entry 128 to 0.18: if it holds 0.36 the scale is 0.5, and a last sample
    // of 1.0 is stored as 0.5. A zero there keeps the scale at 1 and avoids a division by zero.
    const float scale = normalise && samples[128] != 0.0f ? 0.18f / samples[128] : 1.0f;
    for (uint32_t i = 0; i < kResponseSamples; ++i) {
        const float v = samples[i] * scale;
        r->channel0[i] = r->channel1[i] = r->channel2[i] = r->channel3[i] = v;
    }
}

// The file is a bare run of 32-bit floats with no header. It is read and checked completely before
// setCurve is called, so a bad file leaves the stored curve untouched.
bool ResponseFunctionController::loadCurveFile(int id, const std::string& path) {
    if (!(id >= 0 && id < getNumberOfCurves())) {
        LUMO_FAIL("id >= 0 && id < (int)_responseCurves.size()");
        return false;
    }
    std::ifstream ifs(path, std::ios::binary);
    if (!ifs.is_open()) {
        LUMO_FAIL("ifs.is_open()");
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(ifs)),
                                  std::istreambuf_iterator<char>());
    if (bytes.size() != 4 * kResponseSamples) {
        LUMO_FAIL("samples.size() == kResponseSamples");
        return false;
    }
    float samples[kResponseSamples];
    for (uint32_t i = 0; i < kResponseSamples; ++i) {
        // Assembling the bytes from the lowest up makes the file little-endian on any host. They
        // are read as unsigned because a char of 0x80 or more could otherwise be sign-extended and
        // spoil the higher bits.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
        const uint32_t bits =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        std::memcpy(&samples[i], &bits, sizeof(float));
        if (!std::isfinite(samples[i])) {
            LUMO_FAIL("std::isfinite(samples[i])");
            return false;
        }
    }
    setCurve(id, samples, true);
    return true;
}

void ResponseFunctionController::calculateResponses(
    const std::vector<util::SharedPtr<imaging::Image>>& exposures,
    const std::vector<float>& exposureValues,
    const util::Function1<void, const double&>& progress) {
    // Estimation compares exposures with one another, so a single image is refused, and each image
    // needs its own exposure value.
    if (!(exposures.size() > 1)) {
        LUMO_FAIL("exposures.size() > 1");
        return;
    }
    if (exposureValues.size() != exposures.size()) {
        LUMO_FAIL("exposureValues.size() == exposures.size()");
        return;
    }
    // An empty callback is replaced by one that does nothing, so the code below can report without
    // testing for it.
    const util::Function1<void, const double&> report =
        progress ? progress : util::Function1<void, const double&>([](const double&) {});
    report(0.0);
    std::vector<lbwrap::TilePtr> images;
    const lbError rc = lbwrap::runGuarded([&] {
        {
            const plugin_common::DistributableProgress::Ptr root =
                plugin_common::DistributableProgress::create(report);
            const plugin_common::DistributableProgress::Ptr child =
                plugin_common::DistributableProgress::createChild(root, 1.0);
            const size_t n = exposures.size();
            for (size_t i = 0; i < n; ++i) {
                // Progress counts the exposure about to be copied: with four of them, the first
                // copy starts at 0.25 and the last at 1.0. The estimator is not given the progress
                // object.
                child->setProgress(double(i + 1) / double(n));
                images.push_back(eightBitCopy(exposures[i]));
            }
        }
        LUMO_LOGF(TRACE, "Starting response calculation");
        hdrResponseCurves* curves = nullptr;
        lbwrap::check(hdrResponseCurvesCreate(&curves, int32_t(kResponseSamples)));
        // The owner frees the temporary curves even when estimate throws.
        const std::unique_ptr<hdrResponseCurves, void (*)(hdrResponseCurves*)> owner(
            curves, hdrResponseCurvesDestroy);
        ResponseEstimator estimator;
        estimator.estimate(images, exposureValues, curves);
        estimator.clear();
        // Only the green curve is kept, and it serves as all four channels. It is stored without
        // normalising, unlike the tables. As this comes after estimate, a failed estimation leaves
        // the previous curve 0 in place.
        setCurve(0, curves->green, false);
        LUMO_LOGF(TRACE, "Response Curve 1 Done");
        fillAll(_responseCurves[1], 0.5f);
        LUMO_LOGF(TRACE, "Finished response calculation");
    });
    // The failure is reported but not passed on, so a caller cannot tell from this call whether
    // curve 0 was renewed.
    if (rc != LB_ERROR_NONE) {
        LUMO_FAIL("rc == LB_ERROR_NONE");
    }
}

// The caller allocates the response, and its length selects the form: kResponseSamples gets a
// plain copy, 65536 gets an expanded and rescaled curve, and any other length is reported and left
// unwritten.
void ResponseFunctionController::getResponseCurve(int curveId, Response* response) const {
    if (!(curveId >= 0 && curveId < (int)_responseCurves.size())) {
        LUMO_FAIL("curveId < (int)_responseCurves.size()");
        return;
    }
    const Response* source = _responseCurves[size_t(curveId)];
    if (source == nullptr) {
        LUMO_FAIL("_responseCurves[curveId] != NULL");
        return;
    }
    if (response->length == kResponseSamples) {
        copyResponse(source, response);
        return;
    }
    if (response->length != 65536) {
        LUMO_FAIL("false");
        return;
    }
    const float marker = curveGapMarker<float>();
    // A curve that is still all zeros (0 and 1 before the calculation) stays zeros.
    const float middle = source->channel1[source->length / 2];
    // One scale, taken from the middle of channel1, is applied to the four channels, which keeps
    // their ratios. For the linear curve the middle is 128/255, about 0.502, so the scale is about
    // 0.359. The short form above is copied without this step.
    const float scale = middle != 0.0f ? 0.18f / middle : 1.0f;
    const float* from[4] = {source->channel0, source->channel1, source->channel2, source->channel3};
    float* to[4] = {response->channel0, response->channel1, response->channel2, response->channel3};
    for (int c = 0; c < 4; ++c) {
        // Stored sample k lands at entry 256 k, so sample 3 goes to 768 and entries 769 to 1023
        // still hold the marker until fillMarkedGaps replaces them.
        std::fill(to[c], to[c] + 65536, marker);
        for (uint32_t k = 0; k < kResponseSamples; ++k) {
            to[c][256 * k] = from[c][k];
        }
        fillMarkedGaps(to[c], 65536, marker);
        // Scaling has to wait until the gaps are filled; a scaled marker would no longer equal the
        // value that fillMarkedGaps looks for.
        for (uint32_t i = 0; i < 65536; ++i) {
            to[c][i] *= scale;
        }
    }
}

void setLinearResponse(Response* response) {
    LUMO_ASSERT(response->length == 256 || response->length == 65536);
    // Where the assertion does not stop the program, this keeps a length of 1 from dividing by
    // zero below.
    if (response->length < 2) {
        fillAll(response, 0.0f);
        return;
    }
    // The step is taken over length - 1 so that the ramp runs from 0 to about 1 at the last entry:
    // for 256 entries it is 1/255, and entry 51 holds about 0.2.
    const float step = 1.0f / float(response->length - 1);
    for (uint32_t i = 0; i < response->length; ++i) {
        const float v = float(i) * step;
        response->channel0[i] = response->channel1[i] = response->channel2[i] =
            response->channel3[i] = v;
    }
}

}  // namespace lumo::kelda
