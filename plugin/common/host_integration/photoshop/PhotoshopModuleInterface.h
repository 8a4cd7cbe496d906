#pragma once

#include <cstdint>

namespace lumo::photoshop {

// The host module that started the product application: the filter module of a filter call
// or the automation module of an automation call. The application keeps it as this base and
// finds the kind by a checked downcast.
class PhotoshopModuleInterface {
public:
    virtual ~PhotoshopModuleInterface() = default;
    // Whether the module holds a host filter record.
    virtual bool hasFilterRecord() const = 0;
    virtual bool isAutomation() const = 0;
};

// The automation module of one automation call.
class PhotoshopActionInterface : public PhotoshopModuleInterface {
public:
    // The window the product's user interface opens under.
    virtual void* parentWindow() = 0;
    bool hasFilterRecord() const override { return false; }
    bool isAutomation() const override { return true; }
    // Called once the product application has been initialised.
    virtual void applicationInitialized() {}
    // A report of a long operation; answers 0 to go on.
    virtual int32_t progress(const char* text, double fraction) = 0;
    // Runs the call for the host's plug-in message and answers the host result.
    virtual int32_t doIt(void* message) = 0;
    // An integer query without arguments.
    virtual int32_t queryValue() = 0;
};

}  // namespace lumo::photoshop
