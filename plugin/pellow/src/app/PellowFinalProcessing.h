#pragma once

#include <memory>

#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/pellow/src/app/VUZUzazDLLHandler.h"

namespace pellow {

// The record's full-resolution samples of an area, as the module's prefilter passes take
// them: the area asked for through the record's advance-state call, a grey plane copied
// into all three.
ZUZFilterObject::HostSource RecordPixels(FilterRecord* record);

// Pellow 2's final processing: the stand-alone applications' rendering and rewriting of
// every image, through the filter object of the selected module filter. Each image starts
// from the parameter table with no control points (the filter's other parameters dropped)
// and takes its own stored block; before
// its tiles the module's prefilter passes run over the whole image at full resolution.
// The module renders colour: a grey image is given to it as three copies of its plane, and
// the three planes it renders are averaged back into the grey plane.
class FinalProcessing : public ::FinalProcessing {
public:
    // Null when there is nothing to run: no binding, no selected filter ("SelectedFilter")
    // or no filter object for it.
    static std::unique_ptr<FinalProcessing> Create(DialogCallbacks* callbacks,
                                                   StandaloneFilterRecord* record,
                                                   VUZUzazDLLHandler* handler,
                                                   ParameterStore* store,
                                                   ImageParametersList* images, int imageCount);

    ZUZFilterObject* FilterObject() const { return _object; }

protected:
    void ResetParameters(ImageParameters* image) override;
    void InitNewParameters() override {}
    bool Analyse() override;
    bool RenderTile(const wxRect& inRect, const wxRect& outRect, FilterData* data) override;

private:
    FinalProcessing(DialogCallbacks* callbacks, StandaloneFilterRecord* record,
                    ZUZFilterObject* object, ParameterStore* store, ImageParametersList* images,
                    int imageCount);

    ZUZFilterObject* _object;
    ParameterStore* _store;
};

}  // namespace pellow
