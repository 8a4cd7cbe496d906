#include "plugin/rinmoor/src/kernel/Nodes.h"

#include "plugin/rinmoor/src/kernel/PixelBlock.h"
#include "plugin/rinmoor/src/kernel/Syntax.h"

namespace KERNEL {

__cFilterComponent__::__cFilterComponent__() : parameters(new LUMO_STD::cParameterSet) {}

__cFilterComponent__::~__cFilterComponent__() {
    DropOutput();
    delete parameters;
}

void __cFilterComponent__::DropOutput() {
    if (ownsOutput) {
        delete output;
    }
    output = nullptr;
    ownsOutput = false;
}

__cFilterComponent__& __cFilterComponent__::operator>(cPipe& pipe) {
    return *pipe.wrap(this);
}

__cBranchL__& __cFilterComponent__::operator>(cBranch& branch) {
    return *new __cBranchL__(this, &branch);
}

void __cFilterComponent__::ReadScripting(char* text, char** cursor, int& number) {
    parameters->ReadScripting(text, cursor, number);
}

void __cFilterComponent__::WriteScripting(char* text, char** cursor, int& number) {
    parameters->WriteScripting(text, cursor, number);
}

const unsigned int* __cFilterComponent__::GetID(unsigned int& length) const {
    length = static_cast<unsigned int>(identity.size());
    return identity.data();
}

void __cFilterComponent__::AddParameter(void* data, unsigned int length) {
    parameters->AddParameter(data, length);
}

void __cFilterComponent__::AddParameter(cPixelBlock* block) {
    // The description fields only: the reference count and instance number are the
    // component's own bookkeeping, not the geometry a node depends on.
    AddParameter(&block->outerRect, sizeof block->outerRect);
    AddParameter(&block->innerRect, sizeof block->innerRect);
    AddParameter(&block->scale, sizeof block->scale);
    AddParameter(&block->colorSpace, sizeof block->colorSpace);
    AddParameter(&block->data, sizeof block->data);
    AddParameter(&block->bytesPlane, sizeof block->bytesPlane);
    AddParameter(&block->bytesPix, sizeof block->bytesPix);
    AddParameter(&block->rowBytes, sizeof block->rowBytes);
}

bool __cFilterComponent__::SameID(__cFilterComponent__* a, __cFilterComponent__* b) {
    unsigned int lengthA = 0, lengthB = 0;
    const unsigned int* idA = a->GetID(lengthA);
    const unsigned int* idB = b->GetID(lengthB);
    if (lengthA != lengthB || lengthA == 0) {
        return false;
    }
    for (unsigned int i = 0; i < lengthA; ++i) {
        if (idA[i] != idB[i]) {
            return false;
        }
    }
    return true;
}

namespace {

// The block a pipe or branch computes: a locked copy of its (first) input.
cPixelBlock* lockedCopy(cPixelBlock* in) {
    cPixelBlock* out = in->Copy();
    try {
        out->Lock();
    } catch (...) {
        delete out;
        throw;
    }
    return out;
}

void appendID(std::vector<unsigned int>& to, __cFilterComponent__* node) {
    unsigned int length = 0;
    const unsigned int* id = node->CreateID(length);
    to.insert(to.end(), id, id + length);
}

}  // namespace

__cPipe__::__cPipe__(__cFilterComponent__* in, cPipe* p) : input(in), pipe(p) {
    pipe->_wrap();
    pipe->GetParameters(this);
}

__cPipe__::~__cPipe__() {
    if (ownsInput) {
        delete input;
    }
    pipe->unwrap();
}

cPixelBlock* __cPipe__::Out() {
    if (output && !(recompute && hasChanged())) {
        return output;
    }
    DropOutput();
    cPixelBlock* in = input->Out();
    if (!in) {
        return nullptr;
    }
    if (pipe->On()) {
        cPixelBlock* out = lockedCopy(in);
        in->AddPlus(plus);
        out->AddPlus(plus);
        try {
            pipe->filter(in, out);
        } catch (...) {
            in->SubPlus(plus);
            delete out;
            throw;
        }
        in->SubPlus(plus);
        out->SubPlus(plus);
        output = out;
        ownsOutput = true;
    } else {
        output = in;
        ownsOutput = false;
    }
    recompute = false;
    return output;
}

bool __cPipe__::hasChanged() {
    return input->hasChanged() || parameters->hasChanged();
}

void __cPipe__::Change() {
    parameters->Change();
    input->Change();
}

void __cPipe__::Reset() {
    recompute = true;
    input->Reset();
}

void __cPipe__::ResetBuffers() {
    recompute = true;
    DropOutput();
    input->ResetBuffers();
}

void __cPipe__::ReadScripting(char* text, char** cursor, int& number) {
    parameters->ReadScripting(text, cursor, number);
    input->ReadScripting(*cursor, cursor, number);
}

void __cPipe__::WriteScripting(char* text, char** cursor, int& number) {
    parameters->WriteScripting(text, cursor, number);
    input->WriteScripting(*cursor, cursor, number);
}

const unsigned int* __cPipe__::CreateID(unsigned int& length) {
    identity.assign(1, static_cast<unsigned int>(pipe->Instance()));
    appendID(identity, input);
    return GetID(length);
}

void __cPipe__::Check(__cFilterComponent__* root) {
    root->CheckInput(this);
    input->Check(root);
}

void __cPipe__::CheckInput(__cFilterComponent__* node) {
    if (input != node && SameID(input, node)) {
        if (ownsInput) {
            delete input;
        }
        input = node;
        ownsInput = false;
        return;
    }
    input->CheckInput(node);
}

void __cPipe__::SetPlus(tPlus m) {
    tPlus own;
    pipe->GetPlus(own);
    plus = m + own;
    input->SetPlus(plus);
}

void __cPipe__::InitState() {
    pipe->InitState();
    input->InitState();
}

__cBranch__::__cBranch__(__cFilterComponent__* a, __cFilterComponent__* b, cBranch* br)
    : first(a), second(b), branch(br) {
    branch->_wrap();
    branch->GetParameters(this);
}

__cBranch__::~__cBranch__() {
    if (ownsFirst) {
        delete first;
    }
    if (ownsSecond) {
        delete second;
    }
    branch->unwrap();
}

cPixelBlock* __cBranch__::Out() {
    if (output && !(recompute && hasChanged())) {
        return output;
    }
    DropOutput();
    cPixelBlock* a = first->Out();
    cPixelBlock* b = second->Out();
    if (!a || !b) {
        return nullptr;
    }
    cPixelBlock* out = lockedCopy(a);
    a->AddPlus(plus);
    b->AddPlus(plus);
    out->AddPlus(plus);
    try {
        branch->filter(a, b, out);
    } catch (...) {
        a->SubPlus(plus);
        b->SubPlus(plus);
        delete out;
        throw;
    }
    a->SubPlus(plus);
    b->SubPlus(plus);
    out->SubPlus(plus);
    output = out;
    ownsOutput = true;
    recompute = false;
    return output;
}

bool __cBranch__::hasChanged() {
    return first->hasChanged() || second->hasChanged() || parameters->hasChanged();
}

void __cBranch__::Change() {
    parameters->Change();
    first->Change();
    second->Change();
}

void __cBranch__::Reset() {
    recompute = true;
    first->Reset();
    second->Reset();
}

void __cBranch__::ResetBuffers() {
    recompute = true;
    DropOutput();
    first->ResetBuffers();
    second->ResetBuffers();
}

void __cBranch__::ReadScripting(char* text, char** cursor, int& number) {
    parameters->ReadScripting(text, cursor, number);
    first->ReadScripting(*cursor, cursor, number);
    second->ReadScripting(*cursor, cursor, number);
}

void __cBranch__::WriteScripting(char* text, char** cursor, int& number) {
    parameters->WriteScripting(text, cursor, number);
    first->WriteScripting(*cursor, cursor, number);
    second->WriteScripting(*cursor, cursor, number);
}

const unsigned int* __cBranch__::CreateID(unsigned int& length) {
    identity.clear();
    appendID(identity, first);
    identity.push_back(static_cast<unsigned int>(branch->Instance()));
    appendID(identity, second);
    return GetID(length);
}

void __cBranch__::Check(__cFilterComponent__* root) {
    root->CheckInput(this);
    first->Check(root);
    second->Check(root);
}

void __cBranch__::Merge(__cFilterComponent__*& input, bool& owns, __cFilterComponent__* node) {
    if (input != node && SameID(input, node)) {
        if (owns) {
            delete input;
        }
        input = node;
        owns = false;
        return;
    }
    input->CheckInput(node);
}

void __cBranch__::CheckInput(__cFilterComponent__* node) {
    Merge(first, ownsFirst, node);
    Merge(second, ownsSecond, node);
}

void __cBranch__::SetPlus(tPlus m) {
    tPlus own;
    branch->GetPlus(own);
    plus = m + own;
    first->SetPlus(plus);
    second->SetPlus(plus);
}

void __cBranch__::InitState() {
    branch->InitState();
    first->InitState();
    second->InitState();
}

__cInput__::__cInput__(cInput* in) : input(in) {
    input->_wrap();
    input->GetParameters(this);
}

__cInput__::~__cInput__() {
    DropOutput();
    input->unwrap();
}

cPixelBlock* __cInput__::Out() {
    if (recompute || !output) {
        DropOutput();
        cPixelBlock* block = input->filter();
        if (block) {
            output = block->nativeRef();
            ownsOutput = true;
        }
    }
    recompute = false;
    return output;
}

const unsigned int* __cInput__::CreateID(unsigned int& length) {
    identity.assign(1, static_cast<unsigned int>(input->Instance()));
    return GetID(length);
}

__cComposite__::__cComposite__(cComposite* c) : __cInput__(c), composite(c) {
    composite->_wrap();
}

__cComposite__::~__cComposite__() {
    composite->unwrap();
}

bool __cComposite__::hasChanged() {
    return parameters->hasChanged() || composite->hasChanged();
}

void __cComposite__::Change() {
    parameters->Change();
    composite->Change();
}

void __cComposite__::ResetBuffers() {
    composite->ResetBuffers();
}

void __cComposite__::ReadScripting(char* text, char** cursor, int& number) {
    parameters->ReadScripting(text, cursor, number);
    composite->ReadScripting(*cursor, cursor, number);
}

void __cComposite__::WriteScripting(char* text, char** cursor, int& number) {
    parameters->WriteScripting(text, cursor, number);
    composite->WriteScripting(*cursor, cursor, number);
}

void __cComposite__::SetPlus(tPlus m) {
    composite->SetPlus(m);
    plus = m;
}

}  // namespace KERNEL
