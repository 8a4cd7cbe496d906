#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo {
namespace filtering {

// One levels-and-curves adjustment of tones in [0, 1]: a black point (low node), a white point
// (high node), a signed gamma and a tone curve through up to ten user nodes, evaluated as a
// natural cubic spline in the space that the levels and the gamma normalise to. Observers hear
// of changes through `changed` and of whole new adjustments through `assigned`. No lock of its
// own: the owner serialises access.
class LevelsAndCurvesData {
public:
    using Point = lumo::math::Vec2f;

    static constexpr uint64_t MAXIMAL_NODECOUNT = 10;

    // The identity: black (0, 0), white (1, 1), no nodes, gamma 0.
    LevelsAndCurvesData();
    // Copies the first `nodeCount` nodes; more than ten are reported and only ten are kept.
    LevelsAndCurvesData(const Point& low, const Point& high, const Point* nodes, uint64_t nodeCount,
                        float gamma);
    // Copies the adjustment and the notification flags; the signals stay the object's own.
    LevelsAndCurvesData(const LevelsAndCurvesData& other);
    LevelsAndCurvesData& operator=(const LevelsAndCurvesData& other);
    virtual ~LevelsAndCurvesData() = default;

    // Back to the identity, then notifies.
    virtual void reset();
    // Replaces the y of each point, sorted by ascending x, by the adjustment's output for its x.
    virtual void evaluate(std::vector<Point>& xy) const;
    // The outputs at x = i / (count - 1), i = 0 ... count - 1; a count of 1 gives the output
    // at 0.
    virtual void sample(float* out, uint64_t count) const;
    // Emits `changed` now, or remembers the change while notifications are off.
    virtual void notifyChanged();

    uint64_t nodeCount() const { return _nrcps; }
    Point node(uint64_t index) const;
    // Appends a user node and notifies. Refused (false) when ten nodes exist or when x is
    // already taken, by another node or by the ends 0 and 1: two nodes at one x leave the
    // spline undefined.
    bool addNode(const Point& point);
    // Whether x is 0 or 1 or the x of a node other than `excludedIndex` (10 excludes none).
    bool doesXCoordinateExist(float x, uint64_t excludedIndex) const;

    const Point& lowNode() const { return _low; }
    const Point& highNode() const { return _high; }
    float gamma() const { return _gamma; }
    // Each stores the value and notifies when it differs from the stored one.
    void setLowNode(const Point& low);
    void setHighNode(const Point& high);
    void setGamma(float gamma);

    // From input tones to the curve's unit square and back.
    Point toNormalized(const Point& point) const;
    Point fromNormalized(const Point& point) const;

    bool operator==(const LevelsAndCurvesData& other) const;
    bool operator!=(const LevelsAndCurvesData& other) const { return !(*this == other); }

    // Takes over the whole adjustment of `other`, then emits `changed` and `assigned`.
    void assign(const LevelsAndCurvesData& other);

    lumo::util::Signal0& changed() { return _changed; }
    lumo::util::Signal1<LevelsAndCurvesData*>& assigned() { return _assigned; }

private:
    void copyFrom(const LevelsAndCurvesData& other);

    lumo::util::Signal0 _changed;
    lumo::util::Signal1<LevelsAndCurvesData*> _assigned;
    bool _notificationsEnabled = true;
    bool _changePending = false;
    uint64_t _nrcps = 0;
    Point _nodes[MAXIMAL_NODECOUNT];
    Point _low{0.0f, 0.0f};
    Point _high{1.0f, 1.0f};
    float _gamma = 0.0f;
};

}  // namespace filtering
}  // namespace lumo
