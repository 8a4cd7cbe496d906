#pragma once

#include "common/libs/stdlib/thread/JobQueue.h"
#include "imaging/TileLayout.h"

namespace lumo {
namespace imaging {

class ImageSource;

// Tiles nearest to a point of the requested source's image first, each with everything it
// depends on.
class DFSCenteredScoreFunction : public lumo::thread::JobScoreFunction {
public:
    explicit DFSCenteredScoreFunction(const Vec2i& center) : _center(center) {}
    void score(const lumo::thread::DependentJobList& jobs, lumo::thread::JobHeap& heap) override;

private:
    Vec2i _center;
};

// The same for the tiles of one source inside a larger graph; the jobs that wait for them run
// last, in the order they were reached.
class GeneralCenteredDFSScoreFunction : public lumo::thread::JobScoreFunction {
public:
    GeneralCenteredDFSScoreFunction(const lumo::util::SharedPtr<ImageSource>& target,
                                    const Vec2i& center)
        : _target(target), _center(center) {}
    void score(const lumo::thread::DependentJobList& jobs, lumo::thread::JobHeap& heap) override;

private:
    lumo::util::SharedPtr<ImageSource> _target;
    Vec2i _center;
};

// Tiles row by row from the top, so that rows complete in order; other jobs last.
class LineOrderScoreFunction : public lumo::thread::JobScoreFunction {
public:
    void score(const lumo::thread::DependentJobList& jobs, lumo::thread::JobHeap& heap) override;
};

}  // namespace imaging
}  // namespace lumo
