/* Descriptors: the key-value record the host keeps with a recorded run, read and written by
   the plug-in through token-based procedures. */
#ifndef ORVANE_PLATFORM_HOSTAPI_DESCRIPTORS_H
#define ORVANE_PLATFORM_HOSTAPI_DESCRIPTORS_H

#include "platform/hostapi/Types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32 DescriptorKeyID;
typedef uint32 DescType;
typedef DescriptorKeyID DescriptorKeyIDArray[]; /* zero-terminated */
typedef Handle PIDescriptorHandle;
typedef struct PIOpaqueReadDescriptor* PIReadDescriptor;
typedef struct PIOpaqueWriteDescriptor* PIWriteDescriptor;

#define typeInteger ORVANE_FOUR_CC('l', 'o', 'n', 'g')
#define typeFloat ORVANE_FOUR_CC('d', 'o', 'u', 'b')
#define typeChar ORVANE_FOUR_CC('T', 'E', 'X', 'T')

/* playInfo: whether the plug-in shows its dialog on this run. */
enum { plugInDialogDontDisplay = 0, plugInDialogDisplay = 1, plugInDialogSilent = 2 };

/* recordInfo: whether the plug-in's settings are recorded. */
enum { plugInDialogOptional = 0, plugInDialogRequired = 1, plugInDialogNone = 2 };

enum { kCurrentReadDescriptorProcsVersion = 0, kCurrentReadDescriptorProcsCount = 7 };

typedef PIReadDescriptor (*OpenReadDescriptorProc)(PIDescriptorHandle descriptor,
                                                   DescriptorKeyIDArray keys);
typedef OSErr (*CloseReadDescriptorProc)(PIReadDescriptor token);
typedef Boolean (*GetKeyProc)(PIReadDescriptor token, DescriptorKeyID* key, DescType* type,
                              int32* flags);
typedef OSErr (*GetIntegerProc)(PIReadDescriptor token, int32* value);
typedef OSErr (*GetFloatProc)(PIReadDescriptor token, double* value);
typedef OSErr (*GetTextProc)(PIReadDescriptor token, Handle* text);
typedef OSErr (*GetStringProc)(PIReadDescriptor token, Str255* text);

typedef struct ReadDescriptorProcs {
    int16 readDescriptorProcsVersion;
    int16 numReadDescriptorProcs;
    OpenReadDescriptorProc openReadDescriptorProc;
    CloseReadDescriptorProc closeReadDescriptorProc;
    GetKeyProc getKeyProc;
    GetIntegerProc getIntegerProc;
    GetFloatProc getFloatProc;
    GetTextProc getTextProc;
    GetStringProc getStringProc;
} ReadDescriptorProcs;

enum { kCurrentWriteDescriptorProcsVersion = 0, kCurrentWriteDescriptorProcsCount = 6 };

typedef PIWriteDescriptor (*OpenWriteDescriptorProc)(void);
typedef OSErr (*CloseWriteDescriptorProc)(PIWriteDescriptor token,
                                          PIDescriptorHandle* newDescriptor);
typedef OSErr (*PutIntegerProc)(PIWriteDescriptor token, DescriptorKeyID key, int32 value);
typedef OSErr (*PutFloatProc)(PIWriteDescriptor token, DescriptorKeyID key, const double* value);
typedef OSErr (*PutTextProc)(PIWriteDescriptor token, DescriptorKeyID key, Handle text);
typedef OSErr (*PutStringProc)(PIWriteDescriptor token, DescriptorKeyID key,
                               const unsigned char* text);

typedef struct WriteDescriptorProcs {
    int16 writeDescriptorProcsVersion;
    int16 numWriteDescriptorProcs;
    OpenWriteDescriptorProc openWriteDescriptorProc;
    CloseWriteDescriptorProc closeWriteDescriptorProc;
    PutIntegerProc putIntegerProc;
    PutFloatProc putFloatProc;
    PutTextProc putTextProc;
    PutStringProc putStringProc;
} WriteDescriptorProcs;

typedef struct PIDescriptorParameters {
    int16 descriptorParametersVersion;
    int16 playInfo;
    int16 recordInfo;
    PIDescriptorHandle descriptor; /* the plug-in replaces it with the one it writes */
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
} PIDescriptorParameters;

#ifdef __cplusplus
}
#endif

#endif
