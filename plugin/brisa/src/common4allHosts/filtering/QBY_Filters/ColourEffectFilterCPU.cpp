/*
 * Runs a colour effect over tiles: preprocess turns the key parameters into integers and has the
 * effect build its tables when they changed, createTask copies the kernel parameters and contexts
 * out of the filter, and the kernel then maps each tile row by row. Rows are converted to 11-bit
 * tones, changed in place by the effect and converted back, so one set of tables serves both
 * sample depths. Tone sources with a context pass through a small ring of converted rows.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

constexpr RawPixelFormat kToneFormats[2] = {PfRGB8, PfRGB16};

// `names` and `factors` run in parallel: entry i of one belongs to entry i of the other, and the
// result keeps that order, which createData indexes.
std::vector<int32_t> quantisedAll(const FilterData& data,
                                  const std::vector<FilterData::String>& names,
                                  const std::vector<float>& factors) {
    std::vector<int32_t> values;
    values.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        values.push_back(ColourEffectFilterCPU::quantised(data, names[i], factors[i]));
    }
    return values;
}

template <RawPixelFormat PF>
int32_t toTone(lumo::imaging::SampleOf<PF> v) {
    if constexpr (PF == PfRGB8) {
        return tone::from8(v);
    } else {
        return tone::from16(v);
    }
}

template <RawPixelFormat PF>
lumo::imaging::SampleOf<PF> fromTone(int32_t t) {
    if constexpr (PF == PfRGB8) {
        return tone::to8(t);
    } else {
        return tone::to16(t);
    }
}

}  // namespace

// The rows of one tone source around the row being mapped: a ring of its last rows, each
// with the source's context columns before the tile's first, held at the level's edges.
template <RawPixelFormat PF>
class ToneSourceRows {
public:
    using T = lumo::imaging::SampleOf<PF>;

    // The ring has one slot for the current row and one for each context row above it. `_origin`
    // is the level position of the first pixel the reader delivers, so fill can subtract it from
    // level coordinates.
    ToneSourceRows(const KernelTile& tile, size_t s, const Vec2i& context, int x0, int width)
        : _grid(lumo::filtering::typedGrid<PF>(tile.grids[s])),
          _reader(_grid, tile.inputRects[s]),
          _origin(tile.inputRects[s].mins + tile.inputOrigins[s]),
          _context(context),
          _x0(x0),
          _width(width),
          _ring(size_t(context.y) + 1, std::vector<int32_t>(size_t(context.x + width) * 3)),
          _gathered(1, context.x + width) {}

    // Converts level row y (held at 0) into its slot.
    void fill(int y) {
        y = std::max(y, 0);
        // Consecutive rows take different slots: with two context rows, rows 8, 9 and 10 lie in
        // slots 2, 0 and 1, and row 11 then replaces row 8, which is no longer needed. Rows above
        // the level all become row 0.
        std::vector<int32_t>& slot = _ring[size_t(y) % _ring.size()];
        // Columns left of the level can't be read. With a context of 2 and a tile at x = 0,
        // reading starts at 0 and the output 2 triples into the slot; with a tile at x = 64 it
        // starts at 62 and fills the slot from its beginning.
        const int first = std::max(_x0 - _context.x, 0);
        const int count = _x0 + _width - first;
        const T* in = _reader.row(y - _origin.y, first - _origin.x, count, _gathered[0]);
        int32_t* out = slot.data() + size_t(first - (_x0 - _context.x)) * 3;
        for (int k = 0; k < count * 3; ++k) {
            out[k] = toTone<PF>(in[k]);
        }
        // Repeats the first column read into the context columns outside the level; does nothing
        // when the whole context lies inside.
        for (int32_t* held = slot.data(); held < out; held += 3) {
            std::copy_n(out, 3, held);
        }
    }
    const int32_t* row(int y) const {
        // Points at the tile's first pixel, so the context columns are at negative offsets, the
        // nearest at -3. The row must be among the last ones filled, since later fills reuse its
        // slot.
        return _ring[size_t(std::max(y, 0)) % _ring.size()].data() + size_t(_context.x) * 3;
    }
    int contextRows() const { return _context.y; }

private:
    // Must stay declared before `_reader`, whose initialiser uses it.
    lumo::filtering::TypedGrid<PF> _grid;
    lumo::imaging::RowReader<T, 3> _reader;
    Vec2i _origin;
    Vec2i _context;
    int _x0;
    int _width;
    std::vector<std::vector<int32_t>> _ring;
    lumo::imaging::RowBuffers<T, 3> _gathered;
};

template <RawPixelFormat PF>
void mapToneTile(const KernelTile& tile, const ColourEffectData& effect, const int32_t* kernel,
                 const std::vector<Vec2i>& contexts) {
    using T = lumo::imaging::SampleOf<PF>;
    // Needs a grid and a rectangle for the image and for each context; otherwise the result is
    // left unwritten.
    if (tile.grids.size() <= contexts.size() || tile.inputRects.size() <= contexts.size()) {
        return;
    }
    const auto grid = lumo::filtering::typedGrid<PF>(tile.grids[0]);
    const Recti& rect = tile.inputRects[0];
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    const int width = std::min(tile.result->width(), rect.width());
    const int height = std::min(tile.result->height(), rect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const Vec2i position = tile.info.tileRect.mins;
    std::vector<ToneSourceRows<PF>> sources;
    // Reserved in full so that no emplace_back moves an earlier source, whose reader was built
    // from its own grid member.
    sources.reserve(contexts.size());
    size_t stride = 1;
    for (size_t s = 0; s < contexts.size(); ++s) {
        sources.emplace_back(tile, s + 1, contexts[s], position.x, width);
        // All sources share the stride of the tallest context, as ToneRows finds a row by (s - 1)
        // * stride + above.
        stride = std::max(stride, size_t(contexts[s].y) + 1);
    }
    std::vector<const int32_t*> rows(sources.size() * stride);
    const lumo::imaging::RowReader<T, 3> in(grid, rect);
    lumo::imaging::RowBuffers<T, 3> gathered(1, width);
    std::vector<int32_t> tones(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const int level = position.y + y;
        for (size_t s = 0; s < sources.size(); ++s) {
            // The tile's first row fills the whole ring, from the topmost context row down; each
            // later row adds just itself, because the rows above it are still held.
            for (int above = y == 0 ? sources[s].contextRows() : 0; above >= 0; --above) {
                sources[s].fill(level - above);
            }
            // The pointers are set anew for each row since the slots rotate. A source with a
            // shorter context repeats its furthest row: with contexts of 0 and 2 rows the stride
            // is 3, and all three entries of the first source point at the current row.
            for (size_t above = 0; above < stride; ++above) {
                rows[s * stride + above] =
                    sources[s].row(level - std::min(int(above), sources[s].contextRows()));
            }
        }
        const T* row = in.row(y, 0, width, gathered[0]);
        for (int k = 0; k < width * 3; ++k) {
            tones[k] = toTone<PF>(row[k]);
        }
        effect.mapRows(ToneRows{tones.data(), width, Vec2i(position.x, level),
                                tile.info.layout.imageSize, rows.data(), stride},
                       kernel);
        T* line = out->line(y);
        for (int k = 0; k < width * 3; ++k) {
            line[k] = fromTone<PF>(tones[k]);
        }
    }
}

// The template's body is only in this source file, so other files can link against just these two
// formats.
template void mapToneTile<PfRGB8>(const KernelTile&, const ColourEffectData&, const int32_t*,
                                  const std::vector<Vec2i>&);
template void mapToneTile<PfRGB16>(const KernelTile&, const ColourEffectData&, const int32_t*,
                                   const std::vector<Vec2i>&);

// Does nothing, so that effects overriding mapRows need not define it. An effect that overrides
// neither leaves the tones as they were read.
void ColourEffectData::mapRow(int32_t*, int, const int32_t*) const {}

class ColourEffectFilterCPU::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // The tables depend on parameters alone, so no input tiles are requested for them.
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    // Always true, so that the key comparison in preprocess decides whether tables are rebuilt.
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        const auto* effect = dynamic_cast<const ColourEffectFilterCPU*>(filter()->unsafeGet());
        if (!effect || !data) {
            LUMO_FAIL("false");
            return previous;
        }
        std::vector<int32_t> key =
            quantisedAll(*data, effect->keyParameters(), effect->keyFactors());
        // The cast also yields null when there is no previous data or it has another type, and new
        // tables are built then.
        const auto* old = dynamic_cast<const ColourEffectData*>(previous);
        if (old && old->key == key) {
            return previous;
        }
        ColourEffectData* built = effect->createData(key);
        // Stored only after createData has read it. Without this step the next comparison would
        // fail and the tables would be rebuilt each time.
        built->key = std::move(key);
        return built;
    }
    // Every result pixel depends on the pixels at its place and, for a tone source with a
    // context, on those just before it.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        const auto* effect = dynamic_cast<const ColourEffectFilterCPU*>(filter()->unsafeGet());
        if (index >= sizes.size()) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        Recti rect = outputRect;
        // Context lies only to the left and above, so just the minimum corner moves: with a
        // context of (2, 1), output from (64, 64) to (128, 128) needs input from (62, 63) to (128,
        // 128). What the intersection cuts off at the level's edge is filled in by ToneSourceRows.
        if (effect && index >= 1 && index <= effect->sourceContexts().size()) {
            rect.mins = rect.mins - effect->sourceContexts()[index - 1];
        }
        return rect & Recti(sizes[index]);
    }
};

// What a task carries, taken from the filter when it is made: the kernel parameters and the
// contexts of the tone sources after the first.
struct ColourEffectState {
    std::vector<KernelParameter> kernelParameters;
    std::vector<Vec2i> contexts;
};

// Reads each row of the source in the result's format, maps it through the effect and writes it.
struct ColourEffectKernel {
    static constexpr const auto& kFormats = kToneFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const ColourEffectState& state) {
        const size_t sources = state.contexts.size() + 1;
        // Stricter than the check in mapToneTile, which accepts additional grids: here the counts
        // must match exactly.
        if (tile.grids.size() != sources || tile.inputRects.size() != sources) {
            LUMO_FAIL("sources.size() == count");
            return;
        }
        const auto* effect = dynamic_cast<const ColourEffectData*>(tile.preprocessData.get());
        if (!effect) {
            LUMO_FAIL("preprocessData");
            return;
        }
        std::vector<int32_t> kernel;
        kernel.reserve(state.kernelParameters.size());
        // Read from the tile's own data in the order given to setKernelParameters, which is the
        // order mapRow indexes. A change in a parameter that isn't also a key needs no new tables.
        for (const KernelParameter& p : state.kernelParameters) {
            kernel.push_back(ColourEffectFilterCPU::quantised(*tile.data, p.name, p.factor));
        }
        mapToneTile<PF>(tile, *effect, kernel.data(), state.contexts);
    }
};

class ColourEffectFilterCPU::Task
    : public lumo::filtering::KernelTask<ColourEffectKernel, ColourEffectState> {
public:
    using KernelTask<ColourEffectKernel, ColourEffectState>::KernelTask;
};

// Runs before the effect's own constructor, so "inputImage" is source 0 and the frame's two
// parameters precede the effect's.
ColourEffectFilterCPU::ColourEffectFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(FilterData::String("inputImage"));
    const ParameterSpec frame[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                   {"originalHeight", 0.0f, 0.0f, 1000000.0f}};
    lumo::filtering::addParameters(*this, frame);
}

void ColourEffectFilterCPU::addToneSource(const char* name, Vec2i context) {
    addSource(FilterData::String(name));
    // Entry i belongs to source i + 1, since the image itself has no context; inputRect and
    // mapToneTile rely on this offset.
    _sourceContexts.push_back(context);
}

// Truncates instead of rounding: 0.452 and 0.458 both become 45 with the factor 100, so moving
// between them keeps the tables. Discrete parameters ignore the factor: a value of 5 stays 5. An
// unknown name is reported and counts as 0.
int32_t ColourEffectFilterCPU::quantised(const FilterData& data, const FilterData::String& name,
                                         float factor) {
    const FilterData::ParameterInfo* info = data.parameterInfo(name);
    if (!info) {
        LUMO_FAIL_MSG("false", "Parameter not found");
        return 0;
    }
    const float value = lumo::filtering::clampedParameter(data, name);
    // Declared ranges keep both products far inside the integers; NaN counts as the minimum.
    return info->discrete ? static_cast<int32_t>(value) : static_cast<int32_t>(value * factor);
}

lumo::filtering::ImagePtr ColourEffectFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    const size_t count = _sourceContexts.size() + 1;
    if (sources.size() != count || !sources[0]) {
        LUMO_FAIL("sources.size() == count");
        return lumo::filtering::ImagePtr();
    }
    // A tone source of another size would be read at other pixels than the image's.
    for (size_t s = 1; s < count; ++s) {
        if (!sources[s] || sources[s]->size() != sources[0]->size()) {
            LUMO_LOGF(ERROR, "Source %* of %*x%* does not match the image of %*x%*") % s %
                (sources[s] ? sources[s]->size().x : 0) % (sources[s] ? sources[s]->size().y : 0) %
                sources[0]->size().x % sources[0]->size().y;
            return lumo::filtering::ImagePtr();
        }
    }
    // Picks one of the two formats in kToneFormats, the only ones the kernel accepts.
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<lumo::filtering::FilterTask> ColourEffectFilterCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    const auto* effect = dynamic_cast<const ColourEffectFilterCPU*>(filter()->unsafeGet());
    ColourEffectState state;
    // The state is copied, so the task does not go back to the filter for its parameter list or
    // contexts.
    if (effect) {
        state.kernelParameters = effect->kernelParameters();
        state.contexts = effect->sourceContexts();
    }
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new Task(
        this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info), state));
}

}  // namespace pluginfilter
}  // namespace lumo
