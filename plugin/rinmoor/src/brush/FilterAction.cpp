/*
 * Runs one host tile through the step pipeline and moves the pipeline's parameters to and from
 * text. Execute makes a working copy of the input, lets the pipeline's input node borrow that
 * copy's memory, evaluates the composite into a result block and copies the result's inner
 * rectangle to the output. The text methods share one running number, which a restart resets
 * before the composite is walked.
 */
#include "plugin/rinmoor/src/brush/FilterAction.h"

#include <memory>
#include <vector>

#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"

void cFilterAction::ReadScripting(char* text, char** cursor, bool restart) {
    if (restart) {
        LUMO_STD::cParameter::Reset();
    }
    composite.ReadScripting(text, cursor, LUMO_STD::cParameter::scripting_counter);
}

void cFilterAction::WriteScripting(char* text, char** cursor, bool restart) {
    if (restart) {
        LUMO_STD::cParameter::Reset();
    }
    composite.WriteScripting(text, cursor, LUMO_STD::cParameter::scripting_counter);
}

std::string cFilterAction::Text() {
    // One byte more than the script size, all zero, so the text is terminated even when it fills
    // the whole size.
    std::vector<char> buffer(static_cast<size_t>(composite.ScriptSize()) + 1, '\0');
    char* cursor = nullptr;
    WriteScripting(buffer.data(), &cursor, true);
    return std::string(buffer.data());
}

cRGB32FilterAction::cRGB32FilterAction() : in(new KERNEL::cRGB32PixelBlock) {
    in->_wrap();
}

// The pipeline's input node holds a reference of its own; the block goes with the last.
cRGB32FilterAction::~cRGB32FilterAction() {
    in->unwrap();
}

void cRGB32FilterAction::Execute(KERNEL::cPixelBlock* input, KERNEL::cPixelBlock* output) {
    if (!Enabled()) {
        return;
    }
    // 17 is the mode that RunningMode reports.
    std::unique_ptr<KERNEL::cPixelBlock> working(input->Copy(17));
    working->Lock();
    std::unique_ptr<KERNEL::cPixelBlock> result(working->Copy());
    result->Lock();
    in->outerRect = working->outerRect;
    in->innerRect = working->innerRect;
    in->scale = working->scale;
    in->colorSpace = working->colorSpace;
    in->data = working->data;
    in->bytesPlane = working->bytesPlane;
    in->bytesPix = working->bytesPix;
    in->rowBytes = working->rowBytes;
    in->mem = nullptr;  // the working block keeps its memory
    in->trueLight = working->trueLight;
    try {
        *result = composite;
        const LUMO_STD::cRect valid = result->innerRect;
        result->CopyTile(output, valid.left, valid.top, valid.left, valid.top, valid);
    } catch (...) {
        // Both exits empty the input node while the working block is still alive, since the node's
        // data points into that block's memory.
        in->Empty();
        throw;
    }
    in->Empty();
}
