#pragma once

#include <vector>

#include "plugin/rinmoor/src/kernel/Parameters.h"

namespace LUMO_STD {

// An ordered list of owned parameters; reading and writing visit them in list order, each
// starting where the previous one left the cursor.
class cParameterSet : public cAbstractParameter {
public:
    cParameterSet() = default;
    ~cParameterSet() override;
    cParameterSet(const cParameterSet&) = delete;
    cParameterSet& operator=(const cParameterSet&) = delete;

    void AddParameter(void* data, unsigned int length);
    void AddBinaryScriptParameter(void* data, unsigned int length, const char* name);
    void AddBinaryScriptParameter(void** holder, unsigned int length, const char* name);
    void AddParameter(int* value, const char* name);
    void AddScriptParameter(int* value, const char* name);
    void AddScriptParameter(char* string, int capacity, const char* name);
    void AddScriptParameter(char** holder, int capacity, const char* name);
    // The set owns the parameter from now on.
    void AddParameter(cAbstractParameter* parameter);
    void DeleteParameter(void* address);

    bool hasChanged() { return Changed(); }
    bool Changed() override;
    void Change() override;
    bool Equals(void*) override { return false; }
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    int GetScriptSize() override;
    // The whole set as a text numbered from 0, in a new zeroed buffer of size + 1 bytes
    // that the caller frees with delete[].
    virtual char* WriteScripting(int& size);

    size_t Count() const { return _parameters.size(); }

private:
    std::vector<cAbstractParameter*> _parameters;
};

}  // namespace LUMO_STD
