/*
 * Keeps its own copy of a histogram and hands it out through a plain record whose channel pointers
 * lead into that copy. A change fills the bins first and then runs PointRecord, and only after
 * that does SetValue push the record to the control, since the record must match the arrays it
 * points into.
 */
#include "plugin/pellow/src/app/HistogramParam.h"

#include <algorithm>

namespace {

constexpr int kChannelSlots = 4;
constexpr int kDefaultBins = 256;

}  // namespace

HistogramParam::HistogramParam(const _lumoHistogram* histogram) {
    if (histogram) {
        Assign(histogram);
    } else {
        _bins.assign(kChannelSlots, std::vector<double>(kDefaultBins, 0.0));
        PointRecord();
    }
}

int HistogramParam::WriteParamEntry(_ParamEntry* entry, const wxString&) const {
    if (!entry) {
        return -50;
    }
    WriteUnstoredEntry(entry);
    return 0;
}

void HistogramParam::UpdateControl(const wxString& name, DynamicControlInterface* control) const {
    if (control) {
        control->SetDynamicValue(name, kType, &_record);
    }
}

int HistogramParam::SetValue(const _lumoHistogram* histogram) {
    Assign(histogram);
    PushToControl(wxString(), kType, &_record);
    return 0;
}

void HistogramParam::Assign(const _lumoHistogram* histogram) {
    _bins.clear();
    if (histogram) {
        const int channels = std::clamp(histogram->count, 0, kChannelSlots);
        const int bins = std::max(histogram->bins, 0);
        for (int c = 0; c < channels; ++c) {
            const double* values = histogram->values[c];
            // Added before the null check, so a channel without values stays as zeros and the
            // channels after it keep their numbers.
            _bins.emplace_back(bins, 0.0);
            if (values) {
                std::copy(values, values + bins, _bins.back().begin());
            }
        }
    }
    PointRecord();
}

void HistogramParam::PointRecord() {
    _record.count = static_cast<int32_t>(_bins.size());
    if (_bins.empty()) {
        _record.bins = 0;
    } else {
        _record.bins = static_cast<int32_t>(_bins.front().size());
    }
    // Slots past the held channels are nulled, so a change from four channels to two leaves no
    // pointer to released bins in slots 2 and 3.
    for (int c = 0; c < kChannelSlots; ++c) {
        _record.values[c] = c < _record.count ? _bins[c].data() : nullptr;
    }
    _record.methods = nullptr;
}
