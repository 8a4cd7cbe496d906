/*
 * Joins a C function table to C++ virtual calls. The constructor fills the embedded record with
 * static functions and a pointer back to the object. Apart from releaseInstance, a slot recovers
 * the object through Of and calls the virtual of the matching name, so a derived class changes
 * behaviour without touching the table. releaseInstance destroys the object and the record with
 * it, so it must be the last call.
 */
#include "plugin/pellow/src/filtermodule/zuzFilter.h"

namespace {

// Needs a live record with its instance set; only releaseInstance checks for null before coming
// here.
zuzFilter* Of(_zuzEntryInstance* entry) {
    return static_cast<zuzFilter*>(entry->instance);
}

}  // namespace

// The record is value-initialised first, so a field not assigned below, such as `reserved`, stays
// null.
zuzFilter::zuzFilter(_lumoHost* host) : entryInstance_(), hostInterface_(host) {
    entryInstance_.version = 3;
    // Stored as a zuzFilter pointer, the type Of casts back to. The object must keep its address
    // while the host holds the record.
    entryInstance_.instance = this;
    entryInstance_.releaseInstance = &zuzFilter::releaseInstance;
    entryInstance_.getOutputFormat = &zuzFilter::getOutputFormat;
    entryInstance_.getFilterBounds = &zuzFilter::getFilterBounds;
    entryInstance_.getUIDescription = &zuzFilter::getUIDescription;
    entryInstance_.prefilter = &zuzFilter::prefilter;
    entryInstance_.filter = &zuzFilter::filter;
    entryInstance_.updateParameter = &zuzFilter::updateParameter;
    entryInstance_.isParameterEnabled = &zuzFilter::isParameterEnabled;
    entryInstance_.postfilter = &zuzFilter::postfilter;
    entryInstance_.getPrefilterType = &zuzFilter::getPrefilterType;
    entryInstance_.getInputPixel = &zuzFilter::getInputPixel;
    entryInstance_.convertParameters = &zuzFilter::convertParameters;
}

zuzFilter::~zuzFilter() = default;

int32_t zuzFilter::GetFilterBounds(ZUZ_CALL_GETFILTERBOUNDS* call) {
    // An output of {3, 4, 5, 6} asks for exactly that input, so a filter that reads neighbouring
    // pixels has to override this and widen it.
    call->inputRect = call->outputRect;
    return 0;
}

int32_t zuzFilter::GetOutputFormat(ZUZ_CALL_GETOUTPUTFORMAT* call) {
    call->output = call->input;
    return 0;
}

int32_t zuzFilter::GetUIDescription(ZUZ_CALL_GETUIDESCRIPTION* call) {
    // Overwrites whatever the caller left in the field, so no stale pointer is taken for a
    // description.
    call->description = nullptr;
    return 0;
}

int32_t zuzFilter::PreFilter(ZUZ_CALL_PREFILTER*) {
    return 0;
}

int32_t zuzFilter::Filter(ZUZ_CALL_FILTER*) {
    return 0;
}

int32_t zuzFilter::PostFilter(ZUZ_CALL_POSTFILTER*) {
    return 0;
}

int32_t zuzFilter::GetPrefilterType(ZUZ_CALL_GETPREFILTERTYPE* call) {
    call->type = 1;
    call->reserved = 1;
    return 0;
}

int32_t zuzFilter::UpdateParameter(ZUZ_CALL_UPDATEPARAMETER*) {
    return 0;
}

int32_t zuzFilter::IsParameterEnabled(ZUZ_CALL_ISPARAMETERENABLED* call) {
    call->enabled = 1;
    return 0;
}

int32_t zuzFilter::GetInputPixel(ZUZ_CALL_GETINPUTPIXEL*) {
    return 1;
}

int32_t zuzFilter::ConvertParameters(ZUZ_CALL_CONVERTPARAMETERS*) {
    return 0;
}

// No slot of the record forwards here, so it is reached through the C++ object only.
const void* zuzFilter::GetDefaultParameters() {
    return nullptr;
}

int32_t zuzFilter::releaseInstance(_zuzEntryInstance* entry) {
    if (entry != nullptr && entry->instance != nullptr) {
        // The virtual destructor makes this run the derived class's cleanup as well. `entry` lies
        // inside the deleted object and must not be read afterwards.
        delete Of(entry);
    }
    return 0;
}

// Here and below, the lower-case name is the static slot and the capitalised one the virtual it
// dispatches to.
int32_t zuzFilter::getOutputFormat(_zuzEntryInstance* entry, ZUZ_CALL_GETOUTPUTFORMAT* call) {
    return Of(entry)->GetOutputFormat(call);
}

int32_t zuzFilter::getFilterBounds(_zuzEntryInstance* entry, ZUZ_CALL_GETFILTERBOUNDS* call) {
    return Of(entry)->GetFilterBounds(call);
}

int32_t zuzFilter::getUIDescription(_zuzEntryInstance* entry, ZUZ_CALL_GETUIDESCRIPTION* call) {
    return Of(entry)->GetUIDescription(call);
}

int32_t zuzFilter::prefilter(_zuzEntryInstance* entry, ZUZ_CALL_PREFILTER* call) {
    return Of(entry)->PreFilter(call);
}

int32_t zuzFilter::filter(_zuzEntryInstance* entry, ZUZ_CALL_FILTER* call) {
    return Of(entry)->Filter(call);
}

int32_t zuzFilter::updateParameter(_zuzEntryInstance* entry, ZUZ_CALL_UPDATEPARAMETER* call) {
    return Of(entry)->UpdateParameter(call);
}

int32_t zuzFilter::isParameterEnabled(_zuzEntryInstance* entry, ZUZ_CALL_ISPARAMETERENABLED* call) {
    return Of(entry)->IsParameterEnabled(call);
}

int32_t zuzFilter::postfilter(_zuzEntryInstance* entry, ZUZ_CALL_POSTFILTER* call) {
    return Of(entry)->PostFilter(call);
}

int32_t zuzFilter::getPrefilterType(_zuzEntryInstance* entry, ZUZ_CALL_GETPREFILTERTYPE* call) {
    return Of(entry)->GetPrefilterType(call);
}

int32_t zuzFilter::getInputPixel(_zuzEntryInstance* entry, ZUZ_CALL_GETINPUTPIXEL* call) {
    return Of(entry)->GetInputPixel(call);
}

int32_t zuzFilter::convertParameters(_zuzEntryInstance* entry, ZUZ_CALL_CONVERTPARAMETERS* call) {
    return Of(entry)->ConvertParameters(call);
}
