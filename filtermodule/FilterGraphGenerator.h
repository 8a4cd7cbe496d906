#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "filtermodule/IFilterModule.h"
#include "imaging/ImagePyramid.h"

namespace lumo::filtermodule {

// Resolves a graph of filter modules into one result: every source of every model on the way
// to the root is fed by the graph's input image, by a named extra image, or by the result of
// another module, built first. Copies share one graph; resolution changes nothing in it.
class FilterGraphGenerator {
public:
    typedef IFilterModule::Ptr ModulePtr;
    typedef lumo::imaging::Image::Ptr ImagePtr;
    typedef lumo::imaging::ImagePyramid::Ptr ImagePyramidPtr;
    typedef std::pair<ModulePtr, String> SourceKey;

    // Orders (module, source name) by the module's address, then by the name.
    struct SourceKeyLess {
        bool operator()(const SourceKey& a, const SourceKey& b) const {
            if (a.first.get() != b.first.get()) {
                return a.first.get() < b.first.get();
            }
            return a.second < b.second;
        }
    };
    typedef std::map<SourceKey, ModulePtr, SourceKeyLess> Edges;
    typedef std::set<SourceKey, SourceKeyLess> InputSources;

    // The chain: each module's "inputImage" is fed by the module before it, the first one's by
    // the input image; the last module is the root.
    explicit FilterGraphGenerator(const std::vector<ModulePtr>& modules);
    FilterGraphGenerator(const std::vector<ModulePtr>& modules, const Edges& edges,
                         const InputSources& inputSources, const ModulePtr& root);
    virtual ~FilterGraphGenerator() = default;

    // An empty `module` starts at the root and first sets every model's original size; another
    // resolves the graph below that module only. Both throw ImagingException for a source that
    // nothing feeds or a module that feeds itself, before any model runs with a short list.
    ImagePtr createResultImage(const ImagePtr& inputImage, const lumo::math::Vec2i& originalSize,
                               const std::map<String, ImagePtr>& imageDataMap,
                               const ModulePtr& module) const;
    ImagePyramidPtr createResultImagePyramid(const ImagePyramidPtr& inputPyramid,
                                             const lumo::math::Vec2i& originalSize,
                                             const std::map<String, ImagePyramidPtr>& imageDataMap,
                                             const ModulePtr& module) const;

private:
    struct Graph {
        std::vector<ModulePtr> modules;
        Edges edges;
        ModulePtr root;
        InputSources inputSources;
    };
    struct Resolution;

    ImagePyramidPtr resolve(const ImagePyramidPtr& inputPyramid,
                            const lumo::math::Vec2i& originalSize,
                            const std::map<String, ImagePyramidPtr>& imageDataMap,
                            const ModulePtr& module, bool pyramid) const;
    ImagePyramidPtr resolveModule(const Resolution& resolution, const ModulePtr& module,
                                  std::vector<const IFilterModule*>& path) const;

    lumo::util::SharedPtr<Graph> _graph;
};

}  // namespace lumo::filtermodule
