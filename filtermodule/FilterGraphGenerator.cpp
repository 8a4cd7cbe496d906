/*
 * Builds a result by walking a module graph backwards from its root: resolveModule gathers one
 * pyramid for each source of a model, recursing along the edges, and then runs that model on them.
 * Sources whose name begins with "inputImage", in any letter case, are fed only by the graph, the
 * others only by the caller's named images. Single images travel as one-level pyramids, so both
 * public operations share the same walk.
 */
#include "filtermodule/FilterGraphGenerator.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "imaging/ImagingException.h"

namespace lumo::filtermodule {

namespace {

const String kInputImage("inputImage", lumo::text::MrmStatic);
const String kInputImagePrefix("INPUTIMAGE", lumo::text::MrmStatic);

// The length test comes first so that the prefix is cut only from names long enough to hold it.
// "InputImage2" becomes "INPUTIMAGE2" and matches; "mask" does not.
bool isInputImageSource(const String& name) {
    const String upper = lumo::text::upcase(name);
    return upper.length() >= kInputImagePrefix.length() &&
           String(upper, 0, kInputImagePrefix.length()) == kInputImagePrefix;
}

std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

[[noreturn]] void fail(const std::string& message) {
    throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::RenderingError, message,
                                          "filtermodule/FilterGraphGenerator");
}

}  // namespace

// Carries what stays the same through one walk. The map is held by reference, so an object of this
// type must not outlive the caller's map.
struct FilterGraphGenerator::Resolution {
    ImagePyramidPtr input;
    const std::map<String, ImagePyramidPtr>& imageDataMap;
    bool pyramid;
};

FilterGraphGenerator::FilterGraphGenerator(const std::vector<ModulePtr>& modules)
    : _graph(new Graph) {
    _graph->modules = modules;
    if (modules.empty()) {
        return;
    }
    for (const ModulePtr& module : modules) {
        const lumo::util::SharedPtr<FilterModel> model = module->model();
        bool foundInputImage = false;
        bool foundAnythingStartingWithInputImage = false;
        for (size_t i = 0; i < model->sourceCount(); ++i) {
            const String name = model->getSourceName(i);
            foundInputImage = foundInputImage || name == kInputImage;
            foundAnythingStartingWithInputImage =
                foundAnythingStartingWithInputImage || isInputImageSource(name);
        }
        // A chain feeds only the exact name "inputImage", so a model whose sole prefixed source
        // is, say, "inputImage2" is reported here.
        if (!(!foundAnythingStartingWithInputImage || foundInputImage)) {
            LUMO_FAIL("!foundAnythingStartingWithInputImage || foundInputImage");
        }
    }
    _graph->inputSources.insert(SourceKey(modules.front(), kInputImage));
    // For modules A, B, C this maps B's "inputImage" to A and C's to B; A has its entry in
    // inputSources instead.
    for (size_t k = 0; k + 1 < modules.size(); ++k) {
        _graph->edges[SourceKey(modules[k + 1], kInputImage)] = modules[k];
    }
    _graph->root = modules.back();
}

// Takes the graph as given, without checks; a missing edge or a cycle shows up only when a walk
// reaches it.
FilterGraphGenerator::FilterGraphGenerator(const std::vector<ModulePtr>& modules,
                                           const Edges& edges, const InputSources& inputSources,
                                           const ModulePtr& root)
    : _graph(new Graph{modules, edges, root, inputSources}) {}

FilterGraphGenerator::ImagePtr FilterGraphGenerator::createResultImage(
    const ImagePtr& inputImage, const lumo::math::Vec2i& originalSize,
    const std::map<String, ImagePtr>& imageDataMap, const ModulePtr& module) const {
    std::map<String, ImagePyramidPtr> pyramids;
    for (const auto& entry : imageDataMap) {
        pyramids[entry.first] = lumo::imaging::ImagePyramid::createSingle(entry.second);
    }
    const ImagePyramidPtr result = resolve(lumo::imaging::ImagePyramid::createSingle(inputImage),
                                           originalSize, pyramids, module, false);
    return result->level(0);
}

FilterGraphGenerator::ImagePyramidPtr FilterGraphGenerator::createResultImagePyramid(
    const ImagePyramidPtr& inputPyramid, const lumo::math::Vec2i& originalSize,
    const std::map<String, ImagePyramidPtr>& imageDataMap, const ModulePtr& module) const {
    return resolve(inputPyramid, originalSize, imageDataMap, module, true);
}

FilterGraphGenerator::ImagePyramidPtr FilterGraphGenerator::resolve(
    const ImagePyramidPtr& inputPyramid, const lumo::math::Vec2i& originalSize,
    const std::map<String, ImagePyramidPtr>& imageDataMap, const ModulePtr& module,
    bool pyramid) const {
    const lumo::math::Vec2i inputSize = inputPyramid->level(0)->size();
    LUMO_LOGF(TRACE,
              "FilterGraphGenerator::createResultImage Building sources list for inputImage size "
              "%* x %*.") %
        inputSize.x % inputSize.y;
    // Without modules the input itself is the result, even if a start module was passed.
    if (_graph->modules.empty()) {
        return inputPyramid;
    }
    ModulePtr start = module;
    if (!start) {
        // Covers every listed module, including those the root does not reach, and comes before
        // the walk so that the size is set when the models run.
        for (const ModulePtr& m : _graph->modules) {
            m->model()->setOriginalSize(originalSize.x, originalSize.y);
        }
        start = _graph->root;
        if (!start) {
            fail("The module graph has no root");
        }
        LUMO_LOGF(TRACE, "Begin resolving module graph with root filter %*") %
            start->name().identifier;
    }
    const Resolution resolution{inputPyramid, imageDataMap, pyramid};
    std::vector<const IFilterModule*> path;
    return resolveModule(resolution, start, path);
}

FilterGraphGenerator::ImagePyramidPtr FilterGraphGenerator::resolveModule(
    const Resolution& resolution, const ModulePtr& module,
    std::vector<const IFilterModule*>& path) const {
    // The path holds only the modules still being resolved, from the start down to this one. A
    // module that feeds two others is therefore no cycle; it is resolved once for each of them.
    if (std::find(path.begin(), path.end(), module.get()) != path.end()) {
        LUMO_LOGF(ERROR, "Filter %* feeds itself through the module graph") %
            module->name().identifier;
        fail("The module graph has a cycle through " + text(module->name().identifier));
    }
    path.push_back(module.get());

    const lumo::util::SharedPtr<FilterModel> model = module->model();
    const String& moduleName = module->name().identifier;
    std::vector<ImagePyramidPtr> sources;
    for (size_t i = 0; i < model->sourceCount(); ++i) {
        const String name = model->getSourceName(i);
        const SourceKey key(module, name);
        if (isInputImageSource(name)) {
            const auto edge = _graph->edges.find(key);
            // Checked before the edge, so a source listed in both tables takes the input image.
            if (_graph->inputSources.count(key) != 0) {
                LUMO_LOGF(TRACE, " - Adding 'inputImage' for source %* in filter %*") % name %
                    moduleName;
                sources.push_back(resolution.input);
                continue;
            }
            if (edge != _graph->edges.end()) {
                LUMO_LOGF(TRACE, " - Recursively resolve source %* in filter %* via filter %*") %
                    name % moduleName % edge->second->name().identifier;
                sources.push_back(resolveModule(resolution, edge->second, path));
                continue;
            }
        } else {
            const auto image = resolution.imageDataMap.find(name);
            if (image != resolution.imageDataMap.end()) {
                LUMO_LOGF(TRACE, " - Using imageDataMap to resolve source %* in filter %*") % name %
                    moduleName;
                sources.push_back(image->second);
                continue;
            }
        }
        // Reached by a prefixed source found in neither table, even if the image map has that
        // name, and by another name that the map lacks.
        LUMO_LOGF(ERROR, "Can't resolve source %* for filter %*") % name % moduleName;
        LUMO_FAIL("source resolved");
        fail("Can't resolve source " + text(name) + " for filter " + text(moduleName));
    }
    // The sources are done, so the module leaves the path before a sibling branch can meet it
    // again. A throw skips this, but the path is local to one resolve call.
    path.pop_back();

    if (resolution.pyramid) {
        return model->createResultImagePyramid(sources);
    }
    // Outside pyramid mode the model gets plain images, so just level 0 of each source is passed
    // on and the result is wrapped again for the consumer.
    std::vector<ImagePtr> images;
    images.reserve(sources.size());
    for (const ImagePyramidPtr& source : sources) {
        images.push_back(source->level(0));
    }
    return lumo::imaging::ImagePyramid::createSingle(model->createResultImage(images));
}

}  // namespace lumo::filtermodule
