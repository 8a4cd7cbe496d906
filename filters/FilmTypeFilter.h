#pragma once

#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// The film-type colour cast behind the GPU/CPU switch: the CPU kernel of `FilmTypeColorCast.h`
// and its GPU twin, the program "filters/film_type" over the five curve tables and the faded
// tone table, both with the same 97 parameters and the source "inputImage".
class FilmTypeColorCastFilter : public GPUAutoSwitchFilter {
public:
    explicit FilmTypeColorCastFilter(bool cacheTiles);
    ~FilmTypeColorCastFilter() override;
};

// The film-type look: the colour cast followed by the film grain (`GrainFilter`), with the
// 97 colour-cast parameters and then the grain's under their own names.
class FilmTypeFilter : public CombinedFilter {
public:
    explicit FilmTypeFilter(int cacheTiles);
    ~FilmTypeFilter() override;

private:
    SharedFilter _colorCast;
    SharedFilter _grain;
};

}  // namespace filtering
}  // namespace lumo
