#pragma once

#include <cstdint>
#include <string>

#include "platform/hostapi/ActionSuites.h"

// The host's event notifier: recognises a product filter run from the host's menu, the
// host's launch and a smart filter's re-edit, and guards the brushing.
void PaletteEventNotifier(DescriptorEventID event, PIActionDescriptor descriptor,
                          PIDialogPlayOptions options, void* data);

// Plays a product's filter event on a prepared work layer and carries on by its result code.
int16 RunProductFilter(std::int32_t product, std::int32_t filter, std::int32_t applyArg,
                       std::uint8_t* startedFlag, const std::string& extraItem);

std::string MakeUniqueBaseName();
std::string MakeLayerName(const std::string& name, const std::string& prefix);
bool IsSmartObjectLayer();
int16 ConvertDepthWithToning(std::int32_t depthCode);
int16 RestoreSelection(PIActionReference reference);

// The position of a filter's button in the window's list: the filter and favourite buttons
// of every product before it, then its own filters up to this one.
std::int32_t ButtonPosition(std::int32_t product, std::int32_t filter);

// The base text of work layer names.
extern const char* const kWorkBaseText;
