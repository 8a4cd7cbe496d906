#pragma once

#include <utility>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageTile.h"

namespace lumo {
namespace filtering {

using lumo::math::Vec2f;

// An immutable plane figure in image coordinates (x right, y down) whose only operation is
// the point test. Shapes are shared: one outline can sit under several wrappers.
class GeometricShape {
public:
    using Ptr = lumo::util::SharedPtr<const GeometricShape>;

    virtual ~GeometricShape() = default;
    virtual bool contains(const Vec2f& p) const = 0;
};

// The points closer than the radius (less 1e-5) to the centre.
class GeometricShapeDisc : public GeometricShape {
public:
    GeometricShapeDisc(const Vec2f& centre, float radius) : _centre(centre), _radius(radius) {}
    bool contains(const Vec2f& p) const override;

private:
    Vec2f _centre;
    float _radius;
};

// A shape moved by an offset.
class GeometricShapeTranslated : public GeometricShape {
public:
    GeometricShapeTranslated(const Ptr& shape, const Vec2f& offset)
        : _shape(shape), _offset(offset) {}
    bool contains(const Vec2f& p) const override;

private:
    Ptr _shape;
    Vec2f _offset;
};

// A shape grown by a factor about a centre.
class GeometricShapeScaled : public GeometricShape {
public:
    GeometricShapeScaled(const Ptr& shape, const Vec2f& centre, float scale)
        : _shape(shape), _centre(centre), _scale(scale) {}
    bool contains(const Vec2f& p) const override;

private:
    Ptr _shape;
    Vec2f _centre;
    float _scale;
};

// A shape turned about a centre: the point is turned by +angle before the wrapped shape is
// asked, so on screen (y down) a positive angle turns the outline counter-clockwise.
class GeometricShapeRotated : public GeometricShape {
public:
    GeometricShapeRotated(const Ptr& shape, const Vec2f& centre, float radians);
    bool contains(const Vec2f& p) const override;

private:
    Ptr _shape;
    Vec2f _centre;
    float _cosAngle;
    float _sinAngle;
};

// A closed polygon; a point is inside when one of four axis rays crosses its edges an odd
// number of times.
class GeometricShapePolygon : public GeometricShape {
public:
    explicit GeometricShapePolygon(std::vector<Vec2f> vertices) : _vertices(std::move(vertices)) {}
    bool contains(const Vec2f& p) const override;
    bool oddRayCrossings(const Vec2f& p, bool positive, bool horizontal) const;

private:
    std::vector<Vec2f> _vertices;
};

// A closed outline of cubic Bezier edges: edge i runs from vertex i through the control pair i
// to the next vertex. The power-form coefficients of every edge are kept for the ray test.
class GeometricShapeBezierPolygon : public GeometricShape {
public:
    using Controls = std::pair<Vec2f, Vec2f>;
    using Vec2d = lumo::math::GenVec<double, 2>;

    GeometricShapeBezierPolygon(std::vector<Vec2f> vertices, std::vector<Controls> controls);
    bool contains(const Vec2f& p) const override;
    bool oddRayCrossings(const Vec2f& p, bool positive, bool horizontal) const;

private:
    std::vector<Vec2f> _vertices;
    std::vector<Controls> _controls;
    std::vector<Vec2d> _cubic;
    std::vector<Vec2d> _quadratic;
    std::vector<Vec2d> _linear;
    std::vector<Vec2d> _constant;
};

// A width x height L8 tile whose pixels hold the colour times the shape's coverage, counted
// over samples x samples points per pixel (the count limited to 1 to 10), written through the
// RGBA8 view: read as L8 a pixel gives the red byte.
lumo::util::SharedPtr<lumo::imaging::ImageTile> rasterizeShape(int width, int height,
                                                               const GeometricShape::Ptr& shape,
                                                               int samples, const float colour[4]);

}  // namespace filtering
}  // namespace lumo
