#pragma once

#include <string>

#include "plugin/rinmoor/src/kernel/Components.h"

namespace KERNEL {
class cPixelBlock;
class cRGB32PixelBlock;
}  // namespace KERNEL

namespace GUI {

// An action that can be switched off, reference-counted by hand.
class cAction {
public:
    explicit cAction(bool enabled = true) : enabled(enabled) {}
    virtual ~cAction() = default;
    virtual void Enable() { enabled = true; }
    virtual void Disable() { enabled = false; }
    bool Enabled() const { return enabled; }
    void Add() { ++references; }
    void Delete() {
        if (--references <= 0) {
            delete this;
        }
    }
    bool Owned() const { return references != 0; }

private:
    bool enabled;
    int references = 0;
};

}  // namespace GUI

// The holder of a step pipeline that carries one host tile through it.
class cFilterAction : public GUI::cAction {
public:
    cFilterAction() : cAction(true) {}
    virtual void Execute(KERNEL::cPixelBlock* input, KERNEL::cPixelBlock* output) = 0;
    virtual void InitState() { composite.InitState(); }
    cFilterAction& operator=(KERNEL::__cFilterComponent__& root) {
        composite = root;
        return *this;
    }
    bool hasChanged() { return composite.hasChanged(); }
    void ResetBuffers() { composite.ResetBuffers(); }
    // With restart the running number starts again at 0.
    void ReadScripting(char* text, char** cursor, bool restart);
    void WriteScripting(char* text, char** cursor, bool restart);
    void ReadScripting(char* text, char** cursor, int& number) {
        composite.ReadScripting(text, cursor, number);
    }
    void WriteScripting(char* text, char** cursor, int& number) {
        composite.WriteScripting(text, cursor, number);
    }
    // The pipeline's whole parameter text, numbered from 0.
    std::string Text();

protected:
    KERNEL::cComposite composite;
};

// The action of the brush filters: the tile in RGB with 4-byte samples through the pipeline,
// the valid rectangle back into the host's output.
class cRGB32FilterAction : public cFilterAction {
public:
    cRGB32FilterAction();
    using cFilterAction::operator=;
    ~cRGB32FilterAction() override;
    void Execute(KERNEL::cPixelBlock* input, KERNEL::cPixelBlock* output) override;
    KERNEL::cRGB32PixelBlock* In() const { return in; }
    int RunningMode() const { return 17; }

private:
    KERNEL::cRGB32PixelBlock* in;
};
