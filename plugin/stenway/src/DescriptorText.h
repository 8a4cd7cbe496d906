#pragma once

#include <cstdint>
#include <string>

#include "platform/hostapi/ActionSuites.h"

// The host suites the descriptor text readers build with.
struct DescriptorSuites {
    const PSActionDescriptorProcs* descriptor = nullptr;
    const PSActionReferenceProcs* reference = nullptr;
    const PSActionListProcs* list = nullptr;
    const PSActionControlProcs* control = nullptr;
    const PSHandleSuite1* handle = nullptr;
};

// Readers of the configuration's descriptor text notation: items "Type:key:qualifier:value",
// nested objects, references and lists written as "desc(LABEL{body}LABEL" and the like.
// Nothing is reported: an item that does not read puts nothing. Texts are UTF-8.
void PutDescriptorItem(const DescriptorSuites& s, PIActionDescriptor descriptor,
                       const std::string& text);
void PutListItem(const DescriptorSuites& s, PIActionList list, const std::string& text);
void PutReferenceElement(const DescriptorSuites& s, PIActionReference reference,
                         const std::string& text);
// New host objects; the caller frees them.
PIActionDescriptor DescriptorFromText(const DescriptorSuites& s, const std::string& text);
PIActionList ListFromText(const DescriptorSuites& s, const std::string& text);
PIActionReference ReferenceFromText(const DescriptorSuites& s, const std::string& text);
// A new alias handle of the path (the caller disposes of it), or null when the folder does
// not exist or the leaf name is longer than 255 UTF-16 units.
Handle AliasFromPath(const DescriptorSuites& s, const std::string& text);
// A four-character code ("Lyr " or "'Lyr '") or the host's identifier of a string identifier.
std::uint32_t TextToTypeID(const DescriptorSuites& s, const std::string& text);
