/*
 * Renders an output tile of a GLSL filter by drawing its sub-items into the tile's texture in a
 * single pass. The number of bound textures picks the program, so the inputs and the optional
 * preprocessing texture are counted before anything is drawn. Uniform properties are uploaded once
 * per tile, whereas textures and their mapping uniforms are bound again for each sub-item. Texture
 * coordinates travel as positions in the output image, and the uniforms of each texture turn them
 * into that texture's own coordinates.
 */
#include "filters/ShaderFilterTask.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ProgramCache.h"
#include "filters/ShaderFilter.h"
#include "gpu/Drawer.h"
#include "gpu/Renderer.h"
#include "gpu/Shader.h"
#include "gpu/Texture.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/TextureOperator.h"
#include "gpu/TextureTarget.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::gpu::Texture;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using String = FilterData::String;

namespace {

// Builds the name of one element of a uniform array: "source_scale" with i = 2 gives
// "source_scale[2]".
String indexed(const char* name, size_t i) {
    const std::string text = std::string(name) + "[" + std::to_string(i) + "]";
    return String(text.c_str(), lumo::text::MrmCopy);
}

String sampler(size_t i) {
    const std::string text = "S" + std::to_string(i);
    return String(text.c_str(), lumo::text::MrmCopy);
}

// Binds texture i with the uniforms that map an image position p to p * scale + trans.
void bindTexture(lumo::gpu::TextureOperator& op, size_t i, const SharedPtr<Texture>& texture,
                 const Vec2i& imageSize, const Vec2i& origin) {
    // A position p lands on (p - origin) / allocated. With an origin of 256 and an allocated width
    // of 512, p = 384 gives 384/512 - 256/512 = 0.25. The divisor is the allocated texture size,
    // which is kept apart from the requested size sent as source_res. An empty texture counts as 1
    // x 1 here, so the division stays defined.
    op.setTexture(sampler(i), texture);
    const Vec2i allocated = texture ? texture->texSize() : Vec2i(1, 1);
    const Vec2i requested = texture ? texture->size() : Vec2i(0, 0);
    const float sx = 1.0f / float(allocated.x);
    const float sy = 1.0f / float(allocated.y);
    op.setUniform(indexed("source_scale", i), sx, sy);
    op.setUniform(indexed("source_trans", i), -float(origin.x) * sx, -float(origin.y) * sy);
    op.setUniform(indexed("source_delta", i), sx, sy);
    op.setUniform(indexed("source_res", i), float(requested.x), float(requested.y));
    op.setUniform(indexed("image_res", i), float(imageSize.x), float(imageSize.y));
}

// Sends the filter's uniform properties in the order uniformProperties() returns them. A value
// starts as four zeros, takes the parameter's current values if the data has them, and then passes
// through the conversion, which therefore also runs for a property without a parameter.
void uploadUniforms(lumo::gpu::TextureOperator& op, const ShaderFilterBase& filter,
                    const ShaderFilterTask* task, const FilterDataPtr& data) {
    for (const ShaderFilterBase::UniformProperty& property : filter.uniformProperties()) {
        ShaderFilterBase::Values values{0.0f, 0.0f, 0.0f, 0.0f};
        if (!property.parameter.empty()) {
            if (const float* current = data->parameterValues(property.parameter)) {
                values = {current[0], current[1], current[2], current[3]};
            }
        }
        if (property.conversion) {
            values = property.conversion(values, task, data);
        }
        switch (property.components) {
            case 1:
                op.setUniform(property.uniform, values[0]);
                break;
            case 2:
                op.setUniform(property.uniform, values[0], values[1]);
                break;
            case 3:
                op.setUniform(property.uniform, values[0], values[1], values[2]);
                break;
            case 4:
                op.setUniform(property.uniform, values[0], values[1], values[2], values[3]);
                break;
            default:
                LUMO_FAIL("false");
        }
    }
}

}  // namespace

// Wraps the single set of source tiles in a list of one. As the drawing loop stops at the shorter
// of the two lists, at most the first sub-item is drawn on this path.
void ShaderFilterTask::compute(SharedPtr<lumo::imaging::ImageTile>& destination,
                               const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                               const PreprocessDataPtr& preprocess) {
    compute(destination, std::vector<TiledFilter::SourceTiles>{sources}, data, preprocess);
}

void ShaderFilterTask::compute(SharedPtr<lumo::imaging::ImageTile>& destination,
                               const std::vector<TiledFilter::SourceTiles>& sources,
                               const FilterDataPtr& data, const PreprocessDataPtr& preprocess) {
    // Tasks run one at a time on the OpenGL thread.
    _rendered = preprocess;
    // Stored before uploadUniforms runs, because a conversion may read it through
    // renderedPreprocess().
    const size_t n = data->sourceCount();
    if (n == 0) {
        LUMO_FAIL("source_count > 0");
    }
    SharedPtr<Texture> preprocessTexture;
    if (const auto* shaderData = dynamic_cast<const ShaderPreprocessData*>(preprocess.get())) {
        if (shaderData->preprocessDataTile) {
            preprocessTexture = textureOf(shaderData->preprocessDataTile);
            if (!preprocessTexture) {
                LUMO_FAIL("ppdata->preprocessDataTile()->valid()");
            }
        }
    }
    // The preprocessing texture takes the index right after the sources: with two sources it is
    // S2, and the program is the one built for three textures.
    const size_t textureCount = n + (preprocessTexture ? 1 : 0);

    Filter* filter = this->filter()->unsafeGet();
    // ShaderFilterBase is a second base beside the tiling kind, so it is reached by a cross-cast
    // from Filter. This serves ShaderFilter and ShaderFilterGT alike.
    ShaderFilterBase* shaderFilter = dynamic_cast<ShaderFilterBase*>(filter);
    if (!shaderFilter) {
        LUMO_FAIL("sfilter");
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                              "A shader task without a shader filter",
                                              std::string());
    }
    // A failed build stays empty in the filter, so later tiles needing the same texture count
    // throw here too until invalidate() drops the programs.
    const SharedPtr<lumo::gpu::Shader> program = shaderFilter->programFor(textureCount);
    if (!program) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                              "Could not compile & link shader for: " +
                                                  std::string(shaderFilter->programName().c_str()),
                                              std::string());
    }
    const SharedPtr<lumo::gpu::Renderer> renderer = lumo::gpu::renderer();
    const SharedPtr<Texture> placeholder =
        renderer ? renderer->dummyTexture() : SharedPtr<Texture>();

    const SharedPtr<lumo::gpu::TextureImageStorage> storage =
        destination->getTargetStorage<lumo::gpu::TextureImageStorage>();
    if (!storage || !storage->target()) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                              "No texture target for the output tile",
                                              std::string());
    }
    const auto& items = taskInfo().subItems;
    // Needs at least one sub-item, since the first one's rectangle sets up the operator;
    // setSubrect then narrows the drawing to each item in turn.
    lumo::gpu::TextureOperator op(storage->target(), items.front().dstRect);
    op.setShader(program);
    SharedPtr<lumo::gpu::Drawer> drawer = op.begin();
    uploadUniforms(op, *shaderFilter, this, data);
    for (size_t k = 0; k < items.size() && k < sources.size(); ++k) {
        const TiledFilter::TaskInfo::SubItem& item = items[k];
        std::vector<Vec2i> sizes;
        for (const TiledFilter::TaskInfo::SourceTile& source : item.sources) {
            sizes.push_back(source.img ? source.img->size() : Vec2i(0, 0));
        }
        // Moves the rectangle from tile to image positions. A dstRect spanning 0 to 256 in x with
        // a tileOrigin of 512 becomes 512 to 768, and an input tile starting at 512 in a texture
        // 256 wide maps that to 0 to 1.
        const Recti outRect(item.dstRect.mins + item.tileOrigin,
                            item.dstRect.maxs + item.tileOrigin);
        for (size_t i = 0; i < textureCount; ++i) {
            if (i == n) {
                // The origin is zero because this texture is addressed from its own corner and is
                // not cut from a tiled input.
                bindTexture(op, i, preprocessTexture, preprocessTexture->size(), Vec2i(0, 0));
                continue;
            }
            // A source the filter does not use for these parameters keeps the placeholder, so its
            // sampler and uniforms are still set.
            const bool needed = i < sizes.size() && filter->usesSource(data, sizes, uint32_t(i));
            const SharedPtr<const lumo::imaging::ImageTile> tile =
                i < sources[k].size() ? sources[k][i] : SharedPtr<const lumo::imaging::ImageTile>();
            SharedPtr<Texture> texture = placeholder;
            if (needed && tile) {
                // A missing tile is reported only if the filter would read a non-empty part of
                // that source for this rectangle; otherwise the placeholder stands in.
                texture = textureOf(tile);
            } else if (needed && item.owner &&
                       !const_cast<TiledFilter::ImageSource*>(item.owner)
                            ->sourceRect(data, sizes, uint32_t(i), outRect)
                            .empty()) {
                LUMO_FAIL(
                    "srctile || subTileInfo.destinationSource->getInputRect(fData, sourceSizes, "
                    "i, outRect) .empty()");
            }
            // The input tile's corner in its own image, which bindTexture subtracts from the
            // positions.
            const Vec2i origin =
                needed && i < item.sources.size() ? item.sources[i].tile.mins : Vec2i(0, 0);
            bindTexture(op, i, texture, i < sizes.size() ? sizes[i] : Vec2i(0, 0), origin);
        }
        // These corners are image positions, not values from 0 to 1; the scale and trans uniforms
        // do the conversion for each texture.
        op._texCoordsSet = true;
        op._texCoords[0] = float(outRect.mins.x);
        op._texCoords[1] = float(outRect.mins.y);
        op._texCoords[2] = float(outRect.maxs.x);
        op._texCoords[3] = float(outRect.maxs.y);
        op.setSubrect(item.dstRect);
        op.apply(drawer);
    }
    op.end();
    // Once the pass has ended, every sampler bound above is reset to an empty texture, the
    // preprocessing one included.
    for (size_t i = 0; i < textureCount; ++i) {
        op.setTexture(sampler(i), SharedPtr<Texture>());
    }
}

}  // namespace filtering
}  // namespace lumo
