#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Paper Toner": the eight paper tones, strength, texture and the shadow and highlight
// protection.
class PaperTonerModel : public lumo::filtermodule::FilterModel {
public:
    PaperTonerModel();
    ~PaperTonerModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
