/*
 * Renders one tile of the display image along a path chosen from the parameters. The task tests
 * for the inking view first and returns early. Otherwise it reads the black and white points,
 * fills a parameter block and calls one of three kernels, which writes a temporary four-channel
 * tile that is then copied out without its last channel. The constructor registers sources and
 * parameters that the task later looks up by index and by name, so the two have to be changed
 * together.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterCPU.h"

#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

// Pairs each parameter name with the address of its field. The constructor uses the list to
// register defaults and compute uses it to fill the block, so an entry added here serves both. The
// pointers lead into p, which therefore has to outlive the returned list.
std::vector<std::pair<const char*, float*>> fields(hdrToneMapParams& p) {
    return {{"strength", &p.strength},
            {"ec", &p.ec},
            {"structureStrength", &p.structureStrength},
            {"contrast", &p.contrast},
            {"saturation", &p.saturation},
            {"satModifier", &p.satModifier},
            {"blackPoint", &p.blackPoint},
            {"whitePoint", &p.whitePoint},
            {"blacks", &p.blacks},
            {"whites", &p.whites},
            {"temperature", &p.temperature},
            {"tint", &p.tint},
            {"showClippedShadows", &p.showClippedShadows},
            {"showClippedHighlights", &p.showClippedHighlights}};
}

}  // namespace

class DisplayFilterCPU::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // The rectangle is in image coordinates. Input tiles are addressed with its corner added,
        // while lines and columns of the output count from 0: in a tile starting at x = 64, output
        // column 0 takes input pixel 64.
        const Recti rect = info().tileRect;
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfRGB16>();
        if (!out) {
            raiseOnError(LB_ERROR_LOCK_FAILED);
        }
        // This test comes before the black and white points and the parameters are read, because
        // the mask view needs just the display mask and leaves at once.
        if (KeldaFilteringUtils::inkingRequired(*data)) {
            // The inking mask, the fourth byte of the display mask, as grey.
            const lbwrap::TilePtr cp2 =
                merge::sourceTile(grids, origins, CP2Image, imaging::PfRGBA8);
            const lbLockedTile in(cp2.get(), LB_LOCKMODE_READ);
            raiseOnError(in.error());
            for (int32_t y = 0; y < rect.height(); ++y) {
                uint16_t* o = out->line(y);
                for (int32_t x = 0; x < rect.width(); ++x) {
                    const uint8_t v = in.pixel(rect.mins.x + x, rect.mins.y + y)[3];
                    // v / 255 in 16 bits: 257 v exactly.
                    o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = uint16_t(v * 257u);
                }
            }
            return;
        }

        const MIIRecord mii = readStatistics(grids[MIIMetaImage]);
        const hdrBlackAndWhitePoints baw =
            kernelPoints(readBlackAndWhitePoint(grids[BAWMetaImage]));
        hdrToneMapParams p;
        hdrToneMapParamsInit(&p);
        // The mode is stored back as a whole number, so the kernels see the same value that
        // selects the branch below. It is not in the fields list, so the loop that follows does
        // not overwrite it.
        const int32_t mode = displayModeFromParam(merge::scalar(*data, "showPureHDR"));
        p.showPureHDR = float(mode);
        // The block was initialised first, so a field outside the list, such as cpGlobalStrength,
        // keeps its default.
        for (const auto& [name, field] : fields(p)) {
            *field = merge::scalar(*data, name);
        }
        p.disableAllControlPoints =
            flagFromParam(merge::scalar(*data, "disableAllControlPoints")) ? 1.0f : 0.0f;

        // The kernels write four 16-bit channels; their colour part goes into the result.
        const lbwrap::TilePtr rgba =
            lbwrap::createTile(lbwrap::Rect(rect), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA);
        const lbwrap::TilePtr hdr = merge::sourceTile(grids, origins, HDRImage, imaging::PfRGB32F);
        lbError rc = LB_ERROR_NONE;
        // The two pure views take the HDR tile alone. The luminance and control-point tiles are
        // fetched only in the last branch, which also takes any mode other than 1 and 2.
        if (mode == 2) {
            rc = computeDisplayLinearHdr(hdr.get(), nullptr, p, rgba.get());
        } else if (mode == 1) {
            rc = computeDisplayPureHdr(hdr.get(), nullptr, p, rgba.get());
        } else {
            hdrToneMapSources in;
            // Slots that are not assigned below stay in the cleared state. The slots hold plain
            // pointers, so the tile references declared in this block have to live until
            // computeDisplay returns.
            hdrToneMapSourcesClear(&in);
            const lbwrap::TilePtr tlum =
                merge::sourceTile(grids, origins, ToneMappedImage, imaging::PfR32F);
            const lbwrap::TilePtr lum =
                merge::sourceTile(grids, origins, LumImage, imaging::PfR32F);
            const lbwrap::TilePtr cp0 =
                merge::sourceTile(grids, origins, CP0Image, imaging::PfRGBA8);
            const lbwrap::TilePtr cp1 =
                merge::sourceTile(grids, origins, CP1Image, imaging::PfRGBA32F);
            const lbwrap::TilePtr cp2 =
                merge::sourceTile(grids, origins, CP2Image, imaging::PfRGBA8);
            in.slots[kToneMapLum] = lum.get();
            in.slots[kToneMapCp0] = cp0.get();
            in.slots[kToneMapCp1] = cp1.get();
            in.slots[kToneMapCp2] = cp2.get();
            // The tone-mapped luminance goes in as an argument of its own, whereas the plain
            // luminance and the three masks travel in the slots.
            rc = computeDisplay(hdr.get(), tlum.get(), in, nullptr, baw, p, rgba.get());
        }
        // The kernel's result code is checked before the temporary tile is locked, so colours from
        // a failed run are not copied into the result.
        raiseOnError(rc);
        const lbLockedTile colours(rgba.get(), LB_LOCKMODE_READ);
        raiseOnError(colours.error());
        for (int32_t y = 0; y < rect.height(); ++y) {
            uint16_t* o = out->line(y);
            for (int32_t x = 0; x < rect.width(); ++x) {
                const auto* c = reinterpret_cast<const uint16_t*>(
                    colours.pixel(rect.mins.x + x, rect.mins.y + y));
                // The source advances by four channels a pixel and the target by three, so the
                // fourth value is dropped. Both are 16-bit, and the values are copied unscaled.
                o[3 * x] = c[0], o[3 * x + 1] = c[1], o[3 * x + 2] = c[2];
            }
        }
    }
};

// The bits for sources 1 and 2 are set, which gives a mask of 6. These are the two record images,
// which compute reads without passing the tile origins.
class DisplayFilterCPU::ImageSource
    : public StageSource<DisplayFilterCPU::Task, (1u << MIIMetaImage) | (1u << BAWMetaImage)> {
public:
    using StageSource::StageSource;
};

// The names are added in the order of the Source enum, because compute indexes its grids with
// those values: hdrImg has to be 0 and cp2Img 7.
DisplayFilterCPU::DisplayFilterCPU(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    for (const char* name :
         {"hdrImg", "miiImg", "bawImg", "tlumImg", "lumImg", "cp0Img", "cp1Img", "cp2Img"}) {
        addSource(String(name));
    }
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    merge::addScalar(*this, "showPureHDR", 0.0f, 0.0f, 2.0f, true);
    // The defaults come from the same initialiser that compute uses, so an untouched parameter and
    // an untouched field agree. All of these are continuous from 0 to 1; showPureHDR is registered
    // apart because it is discrete and reaches 2.
    for (const auto& [name, field] : fields(p)) {
        merge::addScalar(*this, name, *field, 0.0f, 1.0f, false);
    }
    merge::addScalar(*this, "globalInking", 0.0f, 0.0f, 2.0f, true);
    merge::addScalar(*this, "disableAllControlPoints", 0.0f, 0.0f, 1.0f, true);
    const float zero = 0.0f, one = 1.0f;
    // The pointers give the default, the minimum and the maximum, so a new handle starts activated
    // and with inking off.
    addHandleParameter(String("inking"), 1, &zero, &zero, &one);
    addHandleParameter(String("activated"), 1, &one, &zero, &one);
}

filtering::SharedFilter DisplayFilterCPU::create(bool cacheTiles) {
    return makeSharedFilter(new DisplayFilterCPU(cacheTiles));
}

ImagePtr DisplayFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createStageImage<ImageSource>(*this, sources, 8, imaging::PfRGB16);
}

}  // namespace lumo::kelda
