#pragma once
// The long-wave (ULF) stage: `ULFFilter` keeps of the luminance what the cross-scale operator
// removes (its detail), computed per tile over a neighbourhood that grows with the strength;
// `PreULFFilter` makes the small local-contrast luminance the pre-tone-mapping step looks at:
// histogram conversion, transfer tables and worker, scaled to a fixed size.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class ULFFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    ULFFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class PreULFFilter : public filtering::CombinedFilter {
public:
    explicit PreULFFilter(const math::Vec2i& targetSize);
    static filtering::SharedFilter create(const math::Vec2i& targetSize);

private:
    filtering::SharedFilter _converter;
    filtering::SharedFilter _tables;
    filtering::SharedFilter _worker;
    filtering::SharedFilter _scale;
};

}  // namespace lumo::kelda
