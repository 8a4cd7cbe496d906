#pragma once

#include <vector>

#include "plugin/rinmoor/src/kernel/Components.h"
#include "plugin/rinmoor/src/kernel/ParameterSet.h"
#include "plugin/rinmoor/src/kernel/Rect.h"

namespace KERNEL {

class cMEM;

// A node of a pipeline tree: wraps one component, caches its output block, watches the
// component's parameters, passes margins down to its inputs and shares identical sub-trees.
class __cFilterComponent__ {
public:
    __cFilterComponent__();
    virtual ~__cFilterComponent__();
    __cFilterComponent__(const __cFilterComponent__&) = delete;
    __cFilterComponent__& operator=(const __cFilterComponent__&) = delete;

    virtual cPixelBlock* Out() = 0;
    virtual bool hasChanged() { return parameters->hasChanged(); }
    virtual void Change() { parameters->Change(); }
    virtual void Reset() = 0;
    virtual void ResetBuffers() { DropOutput(); }
    virtual __cFilterComponent__& operator>(cPipe& pipe);
    virtual __cBranchL__& operator>(cBranch& branch);
    virtual void print() = 0;
    virtual void ReadScripting(char* text, char** cursor, int& number);
    virtual void WriteScripting(char* text, char** cursor, int& number);
    virtual const unsigned int* CreateID(unsigned int& length) = 0;
    const unsigned int* GetID(unsigned int& length) const;
    virtual void Check(__cFilterComponent__* root) = 0;
    virtual void CheckInput(__cFilterComponent__* node) = 0;
    virtual int TreeSize() = 0;
    virtual void SetPlus(tPlus plus) = 0;
    virtual void InitState() = 0;
    // The room the parameter text of this node and those below it needs.
    virtual int ScriptSize() { return parameters->GetScriptSize(); }

    // Registration of watched values (none of them scripted but AddScriptParameter).
    void AddParameter(void* data, unsigned int length);
    void AddParameter(double* value) { AddParameter(value, 8); }
    void AddParameter(unsigned int* value) { AddParameter(value, 4); }
    void AddParameter(float* value) { AddParameter(value, 4); }
    void AddParameter(short* value) { AddParameter(value, 2); }
    void AddParameter(unsigned short* value) { AddParameter(value, 2); }
    void AddParameter(bool* value) { AddParameter(value, 1); }
    void AddParameter(cPixelBlock* block);
    void AddParameter(cPixelBlock** block) { AddParameter(block, 8); }
    void AddParameter(LUMO_STD::cRect* rect) { AddParameter(static_cast<void*>(rect), 8); }
    void AddParameter(cMEM** mem) { AddParameter(mem, 8); }
    void AddParameter(char** text) { AddParameter(text, 8); }
    void AddParameter(unsigned char** bytes) { AddParameter(bytes, 8); }
    void AddParameter(int* value, const char* name) { parameters->AddParameter(value, name); }
    void AddScriptParameter(int* value, const char* name) {
        parameters->AddScriptParameter(value, name);
    }
    void DeleteParameter(void* address) { parameters->DeleteParameter(address); }
    LUMO_STD::cParameterSet* Parameters() const { return parameters; }
    tPlus Plus() const { return plus; }

protected:
    void DropOutput();
    static bool SameID(__cFilterComponent__* a, __cFilterComponent__* b);

    cPixelBlock* output = nullptr;
    tPlus plus;
    bool ownsOutput = false;
    LUMO_STD::cParameterSet* parameters;
    std::vector<unsigned int> identity;
};

class __cPipe__ : public __cFilterComponent__ {
public:
    __cPipe__(__cFilterComponent__* input, cPipe* pipe);
    ~__cPipe__() override;
    cPixelBlock* Out() override;
    bool hasChanged() override;
    void Change() override;
    void Reset() override;
    void ResetBuffers() override;
    void print() override { input->print(); }
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    const unsigned int* CreateID(unsigned int& length) override;
    void Check(__cFilterComponent__* root) override;
    void CheckInput(__cFilterComponent__* node) override;
    int TreeSize() override { return 1 + input->TreeSize(); }
    int ScriptSize() override { return parameters->GetScriptSize() + input->ScriptSize(); }
    void SetPlus(tPlus plus) override;
    void InitState() override;

private:
    __cFilterComponent__* input;
    bool ownsInput = true;
    cPipe* pipe;
    bool recompute = true;
};

class __cBranch__ : public __cFilterComponent__ {
public:
    __cBranch__(__cFilterComponent__* first, __cFilterComponent__* second, cBranch* branch);
    ~__cBranch__() override;
    cPixelBlock* Out() override;
    bool hasChanged() override;
    void Change() override;
    void Reset() override;
    void ResetBuffers() override;
    void print() override {}
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    const unsigned int* CreateID(unsigned int& length) override;
    void Check(__cFilterComponent__* root) override;
    void CheckInput(__cFilterComponent__* node) override;
    int TreeSize() override { return 1 + first->TreeSize() + second->TreeSize(); }
    int ScriptSize() override {
        return parameters->GetScriptSize() + first->ScriptSize() + second->ScriptSize();
    }
    void SetPlus(tPlus plus) override;
    void InitState() override;

private:
    // Replaces `input` by `node` when they are identical, else searches below it.
    void Merge(__cFilterComponent__*& input, bool& owns, __cFilterComponent__* node);

    __cFilterComponent__* first;
    __cFilterComponent__* second;
    bool ownsFirst = true;
    bool ownsSecond = true;
    cBranch* branch;
    bool recompute = true;
};

class __cInput__ : public __cFilterComponent__ {
public:
    explicit __cInput__(cInput* input);
    ~__cInput__() override;
    cPixelBlock* Out() override;
    void Reset() override { recompute = true; }
    void print() override {}
    const unsigned int* CreateID(unsigned int& length) override;
    void Check(__cFilterComponent__* root) override { root->CheckInput(this); }
    void CheckInput(__cFilterComponent__*) override {}
    int TreeSize() override { return 1; }
    void SetPlus(tPlus m) override { plus = m; }
    void InitState() override {}

protected:
    cInput* input;
    bool recompute = true;
};

class __cComposite__ : public __cInput__ {
public:
    explicit __cComposite__(cComposite* composite);
    ~__cComposite__() override;
    cPixelBlock* Out() override { return composite->Out(); }
    bool hasChanged() override;
    void Change() override;
    void Reset() override { composite->Reset(); }
    void ResetBuffers() override;
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    void SetPlus(tPlus m) override;
    void InitState() override { composite->InitState(); }
    int ScriptSize() override { return parameters->GetScriptSize() + composite->ScriptSize(); }

private:
    cComposite* composite;
};

}  // namespace KERNEL
