#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace math {

// A convex polygon, closed from the last vertex to the first; fewer than three vertices make
// it empty. Convexity is assumed, not checked. Clipping one polygon by another keeps the part
// inside every edge of the clipping polygon (one half-plane per edge); the vertices of the
// result are added through the virtual operations, so that a polygon with attributes per
// vertex carries them along.
template <class S>
class ConvexPolygon {
public:
    using Vec = GenVec<S, 2>;

    ConvexPolygon() = default;
    explicit ConvexPolygon(std::vector<Vec> vertices) : _vertices(std::move(vertices)) {}
    virtual ~ConvexPolygon() = default;

    virtual size_t size() const { return _vertices.size(); }
    virtual bool empty() const { return _vertices.size() < 3; }
    virtual void clear() { _vertices.clear(); }

    // `result` becomes this polygon clipped by `second`; true when something is left.
    virtual bool intersect(const ConvexPolygon& second, ConvexPolygon& result) const {
        if (this == &result) {
            LUMO_FAIL("this != &result");
        }
        result._vertices = _vertices;
        ConvexPolygon scratch;
        return clipBy(second, result, scratch);
    }

    virtual void swap(ConvexPolygon& other) { _vertices.swap(other._vertices); }

    virtual void addVertex(const ConvexPolygon& source, size_t index) {
        _vertices.push_back(source._vertices[index]);
    }

    // Appends the point at `t` along the source's edge from vertex `index` to the next.
    virtual void addEdgePoint(const ConvexPolygon& source, size_t index, S t) {
        const Vec& a = source._vertices[index];
        const Vec& b = source._vertices[(index + 1) % source._vertices.size()];
        _vertices.push_back(Vec(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
    }

    // Appends to `result` the part of this polygon where n . x - d >= 0.
    void clipByHalfPlane(ConvexPolygon& result, const Vec& n, S d) const {
        if (!result.empty()) {
            LUMO_FAIL("result.empty()");
        }
        const size_t count = _vertices.size();
        for (size_t c = 0; c < count; ++c) {
            const Vec& p = _vertices[c];
            const Vec& q = _vertices[(c + 1) % count];
            const bool pInside = isInside(dot(n, p) - d);
            const bool qInside = isInside(dot(n, q) - d);
            if (pInside) {
                result.addVertex(*this, c);
                if (!qInside) {
                    const S t = crossing(p, q, n, d);
                    if (std::fabs(t) >= kEpsilon) {
                        result.addEdgePoint(*this, c, t);
                    }
                }
            } else if (qInside) {
                const S t = crossing(p, q, n, d);
                if (std::fabs(t - S(1)) >= kEpsilon) {
                    result.addEdgePoint(*this, c, t);
                }
            }
        }
    }

    // Decided by the first three vertices.
    bool isCounterClockwise() const {
        if (_vertices.size() < 3) {
            return false;
        }
        S d;
        const Vec n = edgeNormal(0, d);
        return dot(n, _vertices[2] - _vertices[0]) >= S(0);
    }

    // Points on an edge are outside.
    bool contains(const Vec& point) const {
        const bool ccw = isCounterClockwise();
        for (size_t i = 0; i < _vertices.size(); ++i) {
            S d;
            Vec n = edgeNormal(i, d);
            if (!ccw) {
                n = Vec(-n.x, -n.y);
                d = -d;
            }
            if (dot(n, point) - d < S(1e-20)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<Vec>& vertices() const { return _vertices; }

protected:
    static constexpr S kEpsilon = S(2.220446049250313e-16);

    // Clips `result` by every edge of `second`; `scratch` is an empty polygon of the result's
    // kind, so that attributes follow the vertices.
    static bool clipBy(const ConvexPolygon& second, ConvexPolygon& result, ConvexPolygon& scratch) {
        if (second.size() < 3) {
            LUMO_FAIL("second.size() >= 3");
        }
        if (!scratch.empty()) {
            LUMO_FAIL("scratch.empty()");
        }
        if (second.size() < 3) {
            result.clear();
            return false;
        }
        const bool ccw = second.isCounterClockwise();
        for (size_t i = 0; i < second._vertices.size(); ++i) {
            S d;
            Vec n = second.edgeNormal(i, d);
            if (!ccw) {
                n = Vec(-n.x, -n.y);
                d = -d;
            }
            result.clipByHalfPlane(scratch, n, d);
            result.swap(scratch);
            scratch.clear();
        }
        return !result.empty();
    }

private:
    static S dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }
    static bool isInside(S v) { return v > S(0) || std::fabs(v) < kEpsilon; }

    static S crossing(const Vec& p, const Vec& q, const Vec& n, S d) {
        const S s = dot(n, q - p);
        if (std::fabs(s) < kEpsilon) {
            return S(0);
        }
        const S t = (d - dot(n, p)) / s;
        return t < S(0) ? S(0) : (t > S(1) ? S(1) : t);
    }

    // The unit normal of edge i, pointing inside for a counter-clockwise polygon, and its offset.
    Vec edgeNormal(size_t i, S& d) const {
        const Vec& p = _vertices[i];
        const Vec& q = _vertices[(i + 1) % _vertices.size()];
        const Vec e = q - p;
        const S length = std::sqrt(e.x * e.x + e.y * e.y);
        const Vec n = length > S(0) ? Vec(-e.y / length, e.x / length) : Vec(S(0), S(0));
        d = dot(n, p);
        return n;
    }

    std::vector<Vec> _vertices;
};

// A convex polygon with one attribute per vertex (or none), interpolated in I along the edges
// that clipping cuts.
template <class S, class A, class I>
class ConvexPolygonExt : public ConvexPolygon<S> {
public:
    using Base = ConvexPolygon<S>;
    using Vec = typename Base::Vec;

    ConvexPolygonExt() = default;
    ConvexPolygonExt(std::vector<Vec> vertices, std::vector<A> data)
        : Base(std::move(vertices)), _data(std::move(data)) {}

    size_t size() const override {
        if (!(_data.size() == 0 || _data.size() == Base::size())) {
            LUMO_FAIL("_data.size() == 0 || _data.size() == ConvexPolygon<S>::size()");
        }
        return Base::size();
    }

    bool empty() const override {
        if (!(_data.size() == 0 || (_data.size() < 3) == Base::empty())) {
            LUMO_FAIL("_data.size() == 0 || (_data.size() < 3) == ConvexPolygon<S>::empty()");
        }
        return Base::size() < 3;
    }

    void clear() override {
        Base::clear();
        _data.clear();
    }

    void swap(Base& other) override {
        Base::swap(other);
        auto* ext = dynamic_cast<ConvexPolygonExt*>(&other);
        if (!ext) {
            LUMO_FAIL("ext");
            return;
        }
        _data.swap(ext->_data);
    }

    void addVertex(const Base& source, size_t index) override {
        Base::addVertex(source, index);
        if (const ConvexPolygonExt* ext = attributedSource(source, index)) {
            _data.push_back(ext->_data[index]);
        }
    }

    void addEdgePoint(const Base& source, size_t index, S t) override {
        Base::addEdgePoint(source, index, t);
        if (const ConvexPolygonExt* ext = attributedSource(source, index)) {
            const A& a = ext->_data[index];
            const A& b = ext->_data[(index + 1) % ext->_data.size()];
            _data.push_back(interpolate(a, b, static_cast<I>(t)));
        }
    }

    // `result` becomes this polygon clipped by `second`, with the attributes.
    bool intersectWithAttributes(const Base& second, ConvexPolygonExt& result) const {
        if (&result != this) {
            result = *this;
        }
        ConvexPolygonExt scratch;
        return Base::clipBy(second, result, scratch);
    }

    const std::vector<A>& data() const { return _data; }

private:
    // The source's attributes when it has them; null (after a report where that is a misuse)
    // otherwise.
    static const ConvexPolygonExt* attributedSource(const Base& source, size_t index) {
        const auto* ext = dynamic_cast<const ConvexPolygonExt*>(&source);
        if (!ext) {
            LUMO_FAIL("ext");
            return nullptr;
        }
        if (ext->_data.empty()) {
            return nullptr;
        }
        if (ext->_data.size() <= index) {
            LUMO_FAIL("ext->_data.size() > idx");
            return nullptr;
        }
        return ext;
    }

    static A interpolate(const A& a, const A& b, I t) {
        return A(a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b),
                 a.a + t * (b.a - a.a));
    }

    std::vector<A> _data;
};

}  // namespace math
}  // namespace lumo
