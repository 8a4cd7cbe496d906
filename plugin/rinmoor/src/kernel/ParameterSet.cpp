#include "plugin/rinmoor/src/kernel/ParameterSet.h"

#include <algorithm>

namespace LUMO_STD {

cParameterSet::~cParameterSet() {
    for (cAbstractParameter* parameter : _parameters) {
        parameter->Delete();
    }
}

void cParameterSet::AddParameter(void* data, unsigned int length) {
    AddParameter(new cParameter(data, length, nullptr, false));
}

void cParameterSet::AddBinaryScriptParameter(void* data, unsigned int length, const char* name) {
    AddParameter(new cParameter(data, length, name, true));
}

void cParameterSet::AddBinaryScriptParameter(void** holder, unsigned int length, const char* name) {
    AddParameter(new cParameter(holder, length, name, true));
}

void cParameterSet::AddParameter(int* value, const char* name) {
    AddParameter(new cIntParameter(value, name, false));
}

void cParameterSet::AddScriptParameter(int* value, const char* name) {
    AddParameter(new cIntParameter(value, name, true));
}

void cParameterSet::AddScriptParameter(char* string, int capacity, const char* name) {
    AddParameter(new cStringParameter(string, capacity, name, true));
}

void cParameterSet::AddScriptParameter(char** holder, int capacity, const char* name) {
    AddParameter(new cStringParameter(holder, capacity, name, true));
}

void cParameterSet::AddParameter(cAbstractParameter* parameter) {
    _parameters.push_back(parameter);
}

void cParameterSet::DeleteParameter(void* address) {
    auto found = std::find_if(_parameters.begin(), _parameters.end(),
                              [address](cAbstractParameter* p) { return p->Equals(address); });
    if (found == _parameters.end()) {
        return;
    }
    (*found)->Delete();
    _parameters.erase(found);
}

bool cParameterSet::Changed() {
    return std::any_of(_parameters.begin(), _parameters.end(),
                       [](cAbstractParameter* p) { return p->Changed(); });
}

void cParameterSet::Change() {
    for (cAbstractParameter* parameter : _parameters) {
        parameter->Change();
    }
}

void cParameterSet::ReadScripting(char* text, char** cursor, int& number) {
    char* at = text;
    for (cAbstractParameter* parameter : _parameters) {
        parameter->ReadScripting(at, &at, number);
    }
    *cursor = at;
}

void cParameterSet::WriteScripting(char* text, char** cursor, int& number) {
    char* at = text;
    for (cAbstractParameter* parameter : _parameters) {
        parameter->WriteScripting(at, &at, number);
    }
    *cursor = at;
}

int cParameterSet::GetScriptSize() {
    int total = 0;
    for (cAbstractParameter* parameter : _parameters) {
        total += parameter->GetScriptSize();
    }
    return total;
}

char* cParameterSet::WriteScripting(int& size) {
    size = GetScriptSize();
    char* text = new char[static_cast<size_t>(size) + 1]();
    char* end = text;
    int number = 0;
    WriteScripting(text, &end, number);
    return text;
}

}  // namespace LUMO_STD
