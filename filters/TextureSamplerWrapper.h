#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/UpdateableTextureFilter.h"
#include "imaging/ImageProxy.h"

namespace lumo {
namespace filtering {

// Wraps a texture filter of the two sources "inputImage" and "texture" so that its texture can
// be replaced in the results already handed out. The wrapper mirrors the inner filter's
// parameters and handle parameters (a change of the wrapper's reaches the inner filter at once),
// hands out pyramids whose levels are proxies of the inner results and remembers the sources of
// each; `updateTexture` re-runs the inner filter on them with the new texture and re-points
// the proxies still alive. It keeps nothing alive: sources and proxies are held weakly. Only
// pyramids are made: a single-image request throws an ImagingException.
class TextureSamplerWrapperPyramid : public UpdateableTextureFilter {
public:
    TextureSamplerWrapperPyramid(uint64_t maxHandleCount, const SharedFilter& inner);
    ~TextureSamplerWrapperPyramid() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;
    void parameterChanged(int32_t pidx) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

    void updateTexture(const ImagePyramidPtr& texture) override;
    size_t resultCount() const override { return _resultProxies.size(); }

    const SharedFilter& inner() const { return _filter; }

private:
    typedef std::vector<lumo::util::WeakSharedPtr<lumo::imaging::ImageProxy>> ProxyList;
    typedef std::vector<lumo::util::WeakSharedPtr<lumo::imaging::ImagePyramid>> SourceList;

    SharedFilter _filter;
    std::vector<ProxyList> _resultProxies;
    std::vector<SourceList> _savedSources;
    // The inner filter's handle of each of ours.
    std::map<int64_t, int64_t> _innerHandles;
};

}  // namespace filtering
}  // namespace lumo
