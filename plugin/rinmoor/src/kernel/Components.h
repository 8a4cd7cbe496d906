#pragma once

namespace KERNEL {

class cPixelBlock;
class __cFilterComponent__;
class __cPipeO__;
class __cBranchL__;

// A margin: how far an operation reads beyond the rectangle it writes, horizontal first.
struct tPlus {
    int x = 0;
    int y = 0;
    tPlus operator+(const tPlus& other) const { return {x + other.x, y + other.y}; }
};

// The root of the engine's components, reference-counted by hand: `_wrap` takes a
// reference, `unwrap` drops one and the component deletes itself at 0. A creator that keeps
// using a component after a pipeline is gone holds a reference of its own.
class cFilterComponent {
public:
    cFilterComponent() : instance(ID++) {}
    virtual ~cFilterComponent() = default;
    cFilterComponent(const cFilterComponent&) = delete;
    cFilterComponent& operator=(const cFilterComponent&) = delete;

    // Registers the values whose change makes the node recompute.
    virtual void GetParameters(__cFilterComponent__* node) = 0;
    // Adds how far the operation reads beyond what it writes.
    virtual void GetPlus(tPlus& plus) = 0;
    virtual void InitState() = 0;
    virtual bool On() { return true; }
    virtual void unwrap();
    virtual void _wrap() { ++references; }

    int Instance() const { return instance; }
    int References() const { return references; }
    static int ID;

private:
    int references = 0;
    int instance;
};

// One input, one output.
class cPipe : public cFilterComponent {
public:
    virtual void filter(cPixelBlock* in, cPixelBlock* out) = 0;
    // P < N: this pipe over the node N.
    virtual __cFilterComponent__& operator<(__cFilterComponent__& node);
    // P < Q: a pending chain that a later < I closes.
    virtual __cPipeO__& operator<(cPipe& next);
    virtual __cFilterComponent__* wrap(__cFilterComponent__* input);
};

// Two inputs, one output.
class cBranch : public cFilterComponent {
public:
    virtual void filter(cPixelBlock* first, cPixelBlock* second, cPixelBlock* out) = 0;
    virtual __cFilterComponent__* wrap(__cFilterComponent__* first, __cFilterComponent__* second);
};

// A source of pixels; pixel blocks are inputs.
class cInput : public cFilterComponent {
public:
    void GetPlus(tPlus&) override {}
    void InitState() override {}
    virtual operator __cFilterComponent__&();
    virtual __cBranchL__& operator>(cBranch& branch);
    virtual __cFilterComponent__& operator>(cPipe& pipe);
    // The input's current block.
    virtual cPixelBlock* filter() = 0;
    virtual __cFilterComponent__* wrap();
};

// The holder of a built pipeline, itself usable as an input. Owns its root node.
class cComposite : public cInput {
public:
    cComposite() = default;
    ~cComposite() override;

    void GetParameters(__cFilterComponent__*) override {}
    void InitState() override;
    operator __cFilterComponent__&() override;
    // Evaluates the pipeline once and returns the root's block (null without a root).
    cPixelBlock* filter() override;
    __cFilterComponent__* wrap() override;

    // Takes the root, computes the identities and merges identical sub-trees.
    virtual cComposite& operator=(__cFilterComponent__& root);
    void SetOperation(__cFilterComponent__& root) { *this = root; }
    __cFilterComponent__* GetOperation() const { return operation; }
    virtual bool hasChanged();
    virtual void Change();
    virtual void Reset();
    virtual void ResetBuffers();
    virtual cPixelBlock* Out();
    virtual void SetPlus(tPlus plus);
    void print();
    void ReadScripting(char* text, char** cursor, int& number);
    void WriteScripting(char* text, char** cursor, int& number);
    // The room the pipeline's parameter text needs, without the terminating NUL.
    int ScriptSize();

private:
    __cFilterComponent__* operation = nullptr;
};

}  // namespace KERNEL
