/*
 * Builds filter pipelines with < and > and runs them through a composite. The operators wrap
 * pipes, branches and inputs in heap-allocated nodes; assigning the final node to a cComposite
 * hands over its ownership and prepares the tree. Evaluation, margins and parameter text then go
 * through that root, and without one the queries answer null, false or 0.
 */
#include "plugin/rinmoor/src/kernel/Components.h"

#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/Syntax.h"

namespace KERNEL {

int cFilterComponent::ID = 0;

// A component never wrapped goes from 0 to -1 and is deleted as well, so it must come from new.
void cFilterComponent::unwrap() {
    if (--references <= 0) {
        delete this;
    }
}

__cFilterComponent__& cPipe::operator<(__cFilterComponent__& node) {
    return *wrap(&node);
}

__cPipeO__& cPipe::operator<(cPipe& next) {
    // The inner link, made with null, starts the chain with this pipe; the outer one adds next.
    return *new __cPipeO__(new __cPipeO__(nullptr, this), &next);
}

__cFilterComponent__* cPipe::wrap(__cFilterComponent__* input) {
    return new __cPipe__(input, this);
}

__cFilterComponent__* cBranch::wrap(__cFilterComponent__* first, __cFilterComponent__* second) {
    return new __cBranch__(first, second, this);
}

cInput::operator __cFilterComponent__&() {
    return *wrap();
}

__cBranchL__& cInput::operator>(cBranch& branch) {
    return *new __cBranchL__(wrap(), &branch);
}

__cFilterComponent__& cInput::operator>(cPipe& pipe) {
    // Builds the same tree as pipe < input; wrap is virtual, so a composite supplies its own kind
    // of node.
    return *pipe.wrap(wrap());
}

__cFilterComponent__* cInput::wrap() {
    return new __cInput__(this);
}

cComposite::~cComposite() {
    delete operation;
}

void cComposite::InitState() {
    if (operation) {
        operation->InitState();
    }
}

cComposite::operator __cFilterComponent__&() {
    return *wrap();
}

cPixelBlock* cComposite::filter() {
    if (!operation) {
        return nullptr;
    }
    // The root starts with a zero margin, and Change follows only once Out has delivered the
    // block.
    operation->SetPlus(tPlus{});
    operation->Reset();
    cPixelBlock* out = operation->Out();
    operation->Change();
    return out;
}

__cFilterComponent__* cComposite::wrap() {
    return new __cComposite__(this);
}

cComposite& cComposite::operator=(__cFilterComponent__& root) {
    // Reassigning the current root would otherwise delete it and then use it.
    if (operation == &root) {
        return *this;
    }
    delete operation;
    operation = &root;
    unsigned int length = 0;
    operation->CreateID(length);
    operation->Check(operation);
    return *this;
}

bool cComposite::hasChanged() {
    return operation && operation->hasChanged();
}

void cComposite::Change() {
    if (operation) {
        operation->Change();
    }
}

void cComposite::Reset() {
    if (operation) {
        operation->Reset();
    }
}

void cComposite::ResetBuffers() {
    if (operation) {
        operation->ResetBuffers();
    }
}

cPixelBlock* cComposite::Out() {
    return operation ? operation->Out() : nullptr;
}

void cComposite::SetPlus(tPlus plus) {
    if (operation) {
        operation->SetPlus(plus);
    }
}

void cComposite::print() {
    if (operation) {
        operation->print();
    }
}

void cComposite::ReadScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (operation) {
        operation->ReadScripting(text, cursor, number);
    }
}

void cComposite::WriteScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (operation) {
        operation->WriteScripting(text, cursor, number);
    }
}

int cComposite::ScriptSize() {
    return operation ? operation->ScriptSize() : 0;
}

}  // namespace KERNEL
