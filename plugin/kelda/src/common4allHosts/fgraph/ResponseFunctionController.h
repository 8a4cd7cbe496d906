#pragma once
// The camera response curves offered for merging bracketed exposures: two computed from the
// exposures, three measured fallbacks and a linear curve, 256 samples each, read out at 256
// or 65,536 samples with their short names.

#include <string>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "plugin/kelda/src/common4allHosts/backend/response.h"

namespace lumo::kelda {

class ResponseFunctionController {
public:
    // `curveFolder`: where curves past the built-in six are read from (the bundle's resource
    // folder); this product's list has none.
    explicit ResponseFunctionController(const std::string& curveFolder = std::string());
    virtual ~ResponseFunctionController();
    ResponseFunctionController(const ResponseFunctionController&) = delete;
    ResponseFunctionController& operator=(const ResponseFunctionController&) = delete;

    int getNumberOfCurves() const;
    // An id outside the list is reported and answers an empty name.
    std::string getCurveName(int id) const;
    std::string getCurveNameShort(int id) const;

    // Curve 0 estimated from the exposures (8-bit copies of each, darkest first) and their
    // linear exposure values, curve 1 set to 0.5. Fewer than two exposures, an image without
    // tiles, values that do not match the exposures or cannot be used are reported and leave
    // both curves as they were.
    void calculateResponses(const std::vector<util::SharedPtr<imaging::Image>>& exposures,
                            const std::vector<float>& exposureValues,
                            const util::Function1<void, const double&>& progress);

    // Curve `curveId` into a record of 256 samples (a plain copy) or 65,536 (spread and scaled
    // to 0.18 at the middle). A wrong id or another length is reported; nothing is written.
    void getResponseCurve(int curveId, Response* response) const;

    // Loads a curve file (256 little-endian floats) into curve `id`, normalised to 0.18 at
    // 128. A missing file, another size, or a sample that is not finite is reported and the
    // curve keeps what it held; answers whether it was loaded.
    bool loadCurveFile(int id, const std::string& path);

private:
    void setCurve(int id, const float* samples, bool normalise);

    std::vector<Response*> _responseCurves;
    std::vector<std::string> _responseCurveNames;
    std::vector<std::string> _responseCurveNamesShort;
};

// The ramp i / (length - 1) in all four arrays (length 256 or 65,536; another is reported and
// still gets the ramp).
void setLinearResponse(Response* response);

}  // namespace lumo::kelda
