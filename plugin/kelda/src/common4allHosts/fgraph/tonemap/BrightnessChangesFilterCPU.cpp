/*
 * Computes one tile of tone-mapped luminance by collecting parameters, two metadata records and
 * eight picture inputs into the structures of a backend kernel. The constructor registers sources
 * and parameters, createResultImage builds the lazy image, and its tasks run compute for each
 * tile. The field list is shared by registration and reading, so both use the same names and
 * defaults. Source indices come from the enum in the header and must agree with the order in which
 * the constructor adds the sources.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterCPU.h"

#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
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

// Name and field of every parameter, in declaration order.
std::vector<std::pair<const char*, float*>> fields(hdrToneMapParams& p) {
    // The pointers lead into the caller's p, so p must outlive the list. The constructor reads
    // defaults through them and compute writes the current values through them; a new entry here
    // therefore reaches both places.
    return {{"strength", &p.strength},
            {"strengthModifierDark", &p.strengthModifierDark},
            {"strengthModifierBright", &p.strengthModifierBright},
            {"surreal", &p.surreal},
            {"structureStrength", &p.structureStrength},
            {"ulfInfluence", &p.ulfInfluence},
            {"weightReflum", &p.lsc.weightReflum},
            {"ec", &p.ec},
            {"gndRotation", &p.gnd.gndRotation},
            {"gndBlend", &p.gnd.gndBlend},
            {"gndVerticalShift", &p.gnd.gndVerticalShift},
            {"gndAlpha0", &p.gnd.gndAlpha0},
            {"gndAlpha1", &p.gnd.gndAlpha1},
            {"gndActive", &p.gnd.gndActive}};
}

}  // namespace

class BrightnessChangesFilterCPU::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const MIIRecord mii = readStatistics(grids[MIIMetaImage]);
        // The kernel takes the targets (the adjusted image's points) and where they lie in
        // the sinter image.
        const hdrBlackAndWhitePoints baw =
            kernelPoints(readBlackAndWhitePoint(grids[BAWMetaImage]));
        hdrToneMapParams p;
        // Initialising first matters because the list does not cover the whole structure: the
        // control-point strengths, for example, keep their defaults.
        hdrToneMapParamsInit(&p);
        for (const auto& [name, field] : fields(p)) {
            *field = merge::scalar(*data, name);
        }
        // The gradient's width and height are no parameters. They come from the whole size of
        // source 0, not from the tile, so that all tiles of a picture share the same geometry.
        const auto sizes =
            static_cast<const filtering::GenericCPUFilter::ImageSource*>(source())->sourceSizes();
        p.gnd.gndWidth = sizes[HDRImage].x;
        p.gnd.gndHeight = sizes[HDRImage].y;

        const std::pair<int32_t, Source> slots[] = {{kToneMapLum, LumImage},
                                                    {kToneMapUlf, ULFImage},
                                                    {kToneMapGauss, GaussImage},
                                                    {kToneMapLsc, LSCImage},
                                                    {kToneMapStructure, StructureImage},
                                                    {kToneMapSinter, SinterImage},
                                                    {kToneMapCp0, CPMask0Image},
                                                    {kToneMapCp1, CPMask1Image}};
        hdrToneMapSources in;
        hdrToneMapSourcesClear(&in);
        // The kernel's slots hold raw pointers, so this vector keeps the tile wrappers alive until
        // the kernel has returned. Growth of the vector moves only the smart pointers, not the
        // tiles they point to.
        std::vector<lbwrap::TilePtr> views;
        for (const auto& [slot, index] : slots) {
            // The formats must match what the inputs deliver: mask 0 has four 8-bit channels, mask
            // 1 four floats, and the other six pictures a single float.
            const imaging::RawPixelFormat format = index == CPMask0Image   ? imaging::PfRGBA8
                                                   : index == CPMask1Image ? imaging::PfRGBA32F
                                                                           : imaging::PfR32F;
            views.push_back(merge::sourceTile(grids, origins, index, format));
            in.slots[slot] = views.back().get();
        }
        const Recti rect = info().tileRect;
        // The result tile is placed at its position in the picture, and the cutout limits writing
        // to the tile's rectangle, so input and output share picture coordinates.
        const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, rect.mins, imaging::PfR32F);
        const lbwrap::Rect r(rect);
        lbTile cutout;
        raiseOnError(lbGetTileCutout(out.get(), &r, &cutout));
        raiseOnError(computeBrightnessChanges(nullptr, in, mii, baw, p, &cutout));
    }
};

// The mask sets bits 1 and 2, that is 2 | 4 = 6, for the two metadata records. Their extent has
// nothing to do with the output's, unlike that of the pictures.
class BrightnessChangesFilterCPU::ImageSource
    : public StageSource<BrightnessChangesFilterCPU::Task,
                         (1u << MIIMetaImage) | (1u << BAWMetaImage)> {
public:
    using StageSource::StageSource;
};

BrightnessChangesFilterCPU::BrightnessChangesFilterCPU(bool cacheTiles)
    : CPUFilter(64, cacheTiles) {
    // The position in this list is the source index used in compute: "hdrImg" is 0 and
    // "cpMask1Img" is 10. The eleven names match the count passed in createResultImage.
    for (const char* name : {"hdrImg", "miiImg", "bawImg", "ulfImg", "gaussImg", "lscImg",
                             "structureImg", "sinterImg", "lumImg", "cpMask0Img", "cpMask1Img"}) {
        addSource(String(name));
    }
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    for (const auto& [name, field] : fields(p)) {
        merge::addScalar(*this, name, *field, 0.0f, 1.0f, false);
    }
}

filtering::SharedFilter BrightnessChangesFilterCPU::create(bool cacheTiles) {
    return makeSharedFilter(new BrightnessChangesFilterCPU(cacheTiles));
}

ImagePtr BrightnessChangesFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createStageImage<ImageSource>(*this, sources, 11, imaging::PfR32F);
}

}  // namespace lumo::kelda
