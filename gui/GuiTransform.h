#pragma once

#include "common/libs/stdlib/math/GenMatrix.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::gui {

// The 3x3 transform of widgets and drawing; a point (x, y) is the column (x, y, 1). Post
// operations apply a step after the transform (in parent coordinates), pre operations before
// it (in the widget's own coordinates). A plain value.
class GuiTransform {
public:
    using Matrix = math::GenMatrix<double, 3, 3>;
    using Vec = math::GenVec<double, 2>;
    using Linear = math::GenMatrix<double, 2, 2>;

    GuiTransform() : _m(Matrix::identity()) {}
    explicit GuiTransform(const Vec& translation);
    GuiTransform(const Linear& linear, const Vec& translation);
    explicit GuiTransform(const Matrix& m) : _m(m) {}

    static GuiTransform fromTranslation(const Vec& translation) {
        return GuiTransform(translation);
    }
    static GuiTransform fromRotation(double angle);
    static GuiTransform fromPerspectiveX(bool positive, double distance);

    void postTranslate(double dx, double dy);
    void preTranslate(double dx, double dy);
    void postRotate(double angle);
    void preRotate(double angle);
    void postScale(double sx, double sy);
    void postScale(double s) { postScale(s, s); }
    void preScale(double sx, double sy);
    void preScale(double s) { preScale(s, s); }
    void postPerspectiveX(bool positive, double distance);
    void prePerspectiveX(bool positive, double distance);
    void postRotate3D(const math::GenVec<double, 3>& position, double angleX, double angleY,
                      double depth);
    void preRotate3D(const math::GenVec<double, 3>& position, double angleX, double angleY,
                     double depth);

    GuiTransform inverse() const;
    // Maps with the projective divide; a point on the vanishing line comes back unchanged.
    Vec map(const Vec& point) const;
    Vec inverseMap(const Vec& point) const { return inverse().map(point); }

    Vec scale() const;
    Vec translation() const { return Vec(_m(0, 2), _m(1, 2)); }
    void setTranslation(double x, double y);
    Linear linearPart() const;
    bool isProjective() const;
    bool isIdentity() const;

    double operator()(int row, int column) const { return _m(row, column); }
    const Matrix& matrix() const { return _m; }

private:
    Matrix _m;
};

GuiTransform operator*(const GuiTransform& a, const GuiTransform& b);

}  // namespace lumo::gui
