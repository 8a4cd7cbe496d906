#pragma once
// Local structure contrast: the luminance of every pixel mapped through 256-level transfer
// tables made from the histograms of the chunks around it. Split for the graphs into
// `LSCHist2TransferFilter` (converted histograms to a transfer image: row 0 the grid, one
// table per row after it) and `LSCWorkerFilter` (the luminance through a transfer image), or in
// one `LSCFilter` that builds its tables from the fine histograms once per task and keeps them
// while their inputs stay the same.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class LSCHist2TransferFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    LSCHist2TransferFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    // 256 wide; tall enough for every table of the grid a converted histogram image can carry.
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;
};

class LSCWorkerFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    LSCWorkerFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class LSCFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    LSCFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
