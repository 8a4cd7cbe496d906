/*
 * Passes the images and the progress callback on to the state and builds the results from it as
 * new vectors. The image pointers in them are shared with the state, so the pixels are not copied.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/AlignmentController.h"

namespace lumo::kelda {

AlignmentController::AlignmentController() : _state(new AlignmentControllerState()) {}

AlignmentController::~AlignmentController() = default;

void AlignmentController::setImages(const std::vector<util::SharedPtr<imaging::Image>>& images) {
    _state->setImages(images);
}

void AlignmentController::align(const util::Function1<void, const double&>& progress) {
    _state->align(progress);
}

std::vector<util::SharedPtr<imaging::Image>> AlignmentController::alignedImages() const {
    std::vector<util::SharedPtr<imaging::Image>> out;
    out.reserve(_state->_outImgs.size());
    for (const auto& entry : _state->_outImgs) {
        // The rectangle in entry.second is used for cropping inside the state and is not handed
        // out.
        out.push_back(entry.first);
    }
    return out;
}

std::vector<AlignmentTransform> AlignmentController::transforms() const {
    return _state->_transforms;
}

}  // namespace lumo::kelda
