#pragma once
// The alignment controller's outer object: it owns the controller's state and forwards the
// calls. Order of use: setImages, align, then alignedImages or transforms.

#include <memory>
#include <vector>

#include "plugin/kelda/src/common4allHosts/fgraph/AlignmentControllerState.h"

namespace lumo::kelda {

class AlignmentController {
public:
    AlignmentController();
    ~AlignmentController();
    AlignmentController(const AlignmentController&) = delete;
    AlignmentController& operator=(const AlignmentController&) = delete;

    void setImages(const std::vector<util::SharedPtr<imaging::Image>>& images);
    void align(const util::Function1<void, const double&>& progress);
    // In input order; empty before align.
    std::vector<util::SharedPtr<imaging::Image>> alignedImages() const;
    // One per exposure: the transform into the reference exposure's frame.
    std::vector<AlignmentTransform> transforms() const;

private:
    std::unique_ptr<AlignmentControllerState> _state;
};

}  // namespace lumo::kelda
