/* The action system: descriptors, references and lists of the host's action vocabulary, the
   action control (play, get, notifiers), the descriptor registry, and the messages of the
   automation entries. Acquired through the basic suite. */
#ifndef ORVANE_PLATFORM_HOSTAPI_ACTIONSUITES_H
#define ORVANE_PLATFORM_HOSTAPI_ACTIONSUITES_H

#include "platform/hostapi/Descriptors.h"
#include "platform/hostapi/Suites.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Pointers to distinct incomplete structs: plug-ins can only pass them around, and the compiler
   rejects a list where a descriptor is expected. */
typedef struct PIOpaqueActionDescriptor* PIActionDescriptor;
typedef struct PIOpaqueActionReference* PIActionReference;
typedef struct PIOpaqueActionList* PIActionList;
typedef struct SPPlugin* SPPluginRef;
/* These identifiers are all plain uint32, so the compiler does not notice when, say, an
   enumeration's type and value are swapped in a call. */
typedef uint32 DescriptorEventID;
typedef uint32 DescriptorClassID;
typedef uint32 DescriptorEnumTypeID;
typedef uint32 DescriptorEnumID;
typedef uint32 DescriptorUnitID;
typedef uint32 DescriptorFormID;
typedef int32 PIDialogPlayOptions;

/* Value types beside typeInteger, typeFloat and typeChar. */
#define typeUnitFloat ORVANE_FOUR_CC('U', 'n', 't', 'F')
#define typeBoolean ORVANE_FOUR_CC('b', 'o', 'o', 'l')
/* Not the same code as formEnumerated: the value type is 'enum', the reference form 'Enmr'. The
   two sets answer different calls, GetType and GetForm. */
#define typeEnumerated ORVANE_FOUR_CC('e', 'n', 'u', 'm')
#define typeType ORVANE_FOUR_CC('t', 'y', 'p', 'e')
#define typeGlobalClass ORVANE_FOUR_CC('G', 'l', 'b', 'C')
#define typeObject ORVANE_FOUR_CC('O', 'b', 'j', 'c')
#define typeGlobalObject ORVANE_FOUR_CC('G', 'l', 'b', 'O')
#define typeValueList ORVANE_FOUR_CC('V', 'l', 'L', 's')
/* The trailing space is part of the code; a four-character code always needs all four. */
#define typeObjectSpecifier ORVANE_FOUR_CC('o', 'b', 'j', ' ')
#define typeAlias ORVANE_FOUR_CC('a', 'l', 'i', 's')
#define typeRawData ORVANE_FOUR_CC('t', 'd', 't', 'a')

/* Reference forms. */
#define formClass ORVANE_FOUR_CC('C', 'l', 's', 's')
/* The form decides which getter of the reference suite fits: GetEnumerated here, GetIdentifier,
   GetIndex, GetOffset, GetProperty and GetName for the ones below. A class reference has no more
   to read than its desired class. */
#define formEnumerated ORVANE_FOUR_CC('E', 'n', 'm', 'r')
#define formIdentifier ORVANE_FOUR_CC('I', 'd', 'n', 't')
#define formIndex ORVANE_FOUR_CC('i', 'n', 'd', 'x')
#define formOffset ORVANE_FOUR_CC('r', 'e', 'l', 'e')
#define formProperty ORVANE_FOUR_CC('p', 'r', 'o', 'p')
#define formName ORVANE_FOUR_CC('n', 'a', 'm', 'e')

/* Play options. */
enum {
    /* These values go into the options of Play and come back in playInfo and in the notifier's
       options. */
    plugInDialogDontDisplayOption = 0,
    plugInDialogDisplayOption = 1,
    plugInDialogSilentOption = 2
};

/* Result codes of the action system. */
#define errPlugInHostInsufficient ((OSErr)-30900)
/* Kept apart from errWrongType, so that a caller can tell an absent key from one that holds
   another type of value. */
#define errKeyNotFound ((OSErr)-1715)
#define errWrongType ((OSErr)-1700)
#define errNoSuchObject ((OSErr)-1728)
#define errEventNotHandled ((OSErr)-1708)
#define errBufferTooSmall ((OSErr)-1707)

/* A file alias on this platform: a handle of the file's POSIX path in UTF-8, no terminator. */
typedef Handle AliasHandle;

/* The identifiers of the descriptor, list and reference suites differ in one digit only, 5115,
   5116 and 5117, and are easily confused. */
#define kPSActionDescriptorSuite "df135115-c769-11d0-8079-00c04fd7ec47"
enum { kPSActionDescriptorSuiteVersion2 = 2 };

/* Plug-ins are built separately and call through the position of each entry, so the order and
   signatures here are a binary contract. Inserting, removing or moving an entry would make
   existing plug-ins call the wrong procedure. */
typedef struct PSActionDescriptorProcs {
    SPErr (*Make)(PIActionDescriptor* descriptor);
    /* Takes the descriptor by value, so the caller's variable still holds the old pointer
       afterwards and must not be used again. */
    SPErr (*Free)(PIActionDescriptor descriptor);
    /* Tells which getter suits a key, for callers that do not know the contents beforehand. */
    SPErr (*GetType)(PIActionDescriptor descriptor, DescriptorKeyID key, DescType* type);
    /* Together with GetCount this walks a descriptor: a position gives the key, and the key then
       gives type and value. */
    SPErr (*GetKey)(PIActionDescriptor descriptor, uint32 index, DescriptorKeyID* key);
    SPErr (*HasKey)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean* hasKey);
    SPErr (*GetCount)(PIActionDescriptor descriptor, uint32* count);
    SPErr (*Erase)(PIActionDescriptor descriptor, DescriptorKeyID key);
    SPErr (*Clear)(PIActionDescriptor descriptor);
    SPErr (*PutInteger)(PIActionDescriptor descriptor, DescriptorKeyID key, int32 value);
    SPErr (*PutFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, double value);
    /* The unit is stored with the number, and GetUnitFloat hands both back; a reader has to look
       at the unit before using the value. */
    SPErr (*PutUnitFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorUnitID unit,
                          double value);
    SPErr (*PutString)(PIActionDescriptor descriptor, DescriptorKeyID key, const char* text);
    SPErr (*PutBoolean)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean value);
    SPErr (*PutList)(PIActionDescriptor descriptor, DescriptorKeyID key, PIActionList list);
    /* A descriptor does not carry a class of its own, so the class is given beside it here and
       comes back beside it from GetObject. */
    SPErr (*PutObject)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorClassID type,
                       PIActionDescriptor value);
    /* Has the same signature as PutObject, so mixing up the two compiles without complaint. */
    SPErr (*PutGlobalObject)(PIActionDescriptor descriptor, DescriptorKeyID key,
                             DescriptorClassID type, PIActionDescriptor value);
    SPErr (*PutEnumerated)(PIActionDescriptor descriptor, DescriptorKeyID key,
                           DescriptorEnumTypeID type, DescriptorEnumID value);
    SPErr (*PutReference)(PIActionDescriptor descriptor, DescriptorKeyID key,
                          PIActionReference reference);
    SPErr (*PutClass)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorClassID type);
    SPErr (*PutGlobalClass)(PIActionDescriptor descriptor, DescriptorKeyID key,
                            DescriptorClassID type);
    /* The path in the handle has no terminator, so its length has to come from the size of the
       handle. */
    SPErr (*PutAlias)(PIActionDescriptor descriptor, DescriptorKeyID key, AliasHandle alias);
    SPErr (*PutData)(PIActionDescriptor descriptor, DescriptorKeyID key, int32 length,
                     const void* data);
    SPErr (*PutZString)(PIActionDescriptor descriptor, DescriptorKeyID key, ASZString text);
    /* The getters return an error code and deliver the value through the pointer, so the code has
       to be checked before the value is used. */
    SPErr (*GetInteger)(PIActionDescriptor descriptor, DescriptorKeyID key, int32* value);
    SPErr (*GetFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, double* value);
    SPErr (*GetUnitFloat)(PIActionDescriptor descriptor, DescriptorKeyID key,
                          DescriptorUnitID* unit, double* value);
    /* Lets the caller size the buffer that it then passes to GetString with its capacity as
       maxLength. */
    SPErr (*GetStringLength)(PIActionDescriptor descriptor, DescriptorKeyID key, uint32* length);
    SPErr (*GetString)(PIActionDescriptor descriptor, DescriptorKeyID key, char* text,
                       uint32 maxLength);
    SPErr (*GetBoolean)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean* value);
    SPErr (*GetList)(PIActionDescriptor descriptor, DescriptorKeyID key, PIActionList* list);
    SPErr (*GetObject)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorClassID* type,
                       PIActionDescriptor* value);
    SPErr (*GetGlobalObject)(PIActionDescriptor descriptor, DescriptorKeyID key,
                             DescriptorClassID* type, PIActionDescriptor* value);
    SPErr (*GetEnumerated)(PIActionDescriptor descriptor, DescriptorKeyID key,
                           DescriptorEnumTypeID* type, DescriptorEnumID* value);
    SPErr (*GetReference)(PIActionDescriptor descriptor, DescriptorKeyID key,
                          PIActionReference* reference);
    SPErr (*GetClass)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorClassID* type);
    SPErr (*GetGlobalClass)(PIActionDescriptor descriptor, DescriptorKeyID key,
                            DescriptorClassID* type);
    SPErr (*GetAlias)(PIActionDescriptor descriptor, DescriptorKeyID key, AliasHandle* alias);
    /* Has to be asked before GetData, which takes no capacity and so cannot know how large the
       caller's buffer is. */
    SPErr (*GetDataLength)(PIActionDescriptor descriptor, DescriptorKeyID key, int32* length);
    SPErr (*GetData)(PIActionDescriptor descriptor, DescriptorKeyID key, void* data);
    SPErr (*GetZString)(PIActionDescriptor descriptor, DescriptorKeyID key, ASZString* text);
} PSActionDescriptorProcs;

#define kPSActionReferenceSuite "df135117-c769-11d0-8079-00c04fd7ec47"
enum { kPSActionReferenceSuiteVersion2 = 2 };

/* Builds and reads references to host objects. Each Put entry names a desired class and one way of
   picking the object, and GetForm tells a reader which way was used. As with the other tables, the
   order of the entries is fixed. */
typedef struct PSActionReferenceProcs {
    SPErr (*Make)(PIActionReference* reference);
    SPErr (*Free)(PIActionReference reference);
    SPErr (*GetForm)(PIActionReference reference, DescriptorFormID* form);
    SPErr (*GetDesiredClass)(PIActionReference reference, DescriptorClassID* desiredClass);
    SPErr (*PutName)(PIActionReference reference, DescriptorClassID desiredClass, const char* name);
    /* Takes the same parameter types as PutIdentifier, so only the entry called tells them apart:
       3 as an index is a position, 3 as an identifier is the object that bears that number. */
    SPErr (*PutIndex)(PIActionReference reference, DescriptorClassID desiredClass, uint32 index);
    SPErr (*PutIdentifier)(PIActionReference reference, DescriptorClassID desiredClass,
                           uint32 identifier);
    /* Signed, unlike index and identifier, because an offset is relative and can point backwards,
       as -1 does. */
    SPErr (*PutOffset)(PIActionReference reference, DescriptorClassID desiredClass, int32 offset);
    SPErr (*PutEnumerated)(PIActionReference reference, DescriptorClassID desiredClass,
                           DescriptorEnumTypeID type, DescriptorEnumID value);
    /* Refers to a single property of the object, named by its key, instead of to the whole object. */
    SPErr (*PutProperty)(PIActionReference reference, DescriptorClassID desiredClass,
                         DescriptorKeyID key);
    SPErr (*PutClass)(PIActionReference reference, DescriptorClassID desiredClass);
    SPErr (*GetNameLength)(PIActionReference reference, uint32* length);
    SPErr (*GetName)(PIActionReference reference, char* name, uint32 maxLength);
    SPErr (*GetIndex)(PIActionReference reference, uint32* index);
    SPErr (*GetIdentifier)(PIActionReference reference, uint32* identifier);
    SPErr (*GetOffset)(PIActionReference reference, int32* offset);
    SPErr (*GetEnumerated)(PIActionReference reference, DescriptorEnumTypeID* type,
                           DescriptorEnumID* value);
    SPErr (*GetProperty)(PIActionReference reference, DescriptorKeyID* key);
    /* Yields another reference, so a nested reference is walked outwards by calling this again on
       each result. */
    SPErr (*GetContainer)(PIActionReference reference, PIActionReference* container);
    SPErr (*PutNameZString)(PIActionReference reference, DescriptorClassID desiredClass,
                            ASZString name);
} PSActionReferenceProcs;

#define kPSActionListSuite "df135116-c769-11d0-8079-00c04fd7ec47"
enum { kPSActionListSuiteVersion1 = 1 };

/* The list counterpart of the descriptor table, with positions in place of keys. Put entries take
   no index while the getters do, and there is no Erase or Clear, so dropping an item means
   building a new list. ASZString values have no entries here. */
typedef struct PSActionListProcs {
    SPErr (*Make)(PIActionList* list);
    SPErr (*Free)(PIActionList list);
    /* Items of one list can differ in type, so a reader asks for the type at each index before
       choosing a getter. */
    SPErr (*GetType)(PIActionList list, uint32 index, DescType* type);
    SPErr (*GetCount)(PIActionList list, uint32* count);
    SPErr (*PutInteger)(PIActionList list, int32 value);
    SPErr (*PutFloat)(PIActionList list, double value);
    SPErr (*PutUnitFloat)(PIActionList list, DescriptorUnitID unit, double value);
    SPErr (*PutString)(PIActionList list, const char* text);
    SPErr (*PutBoolean)(PIActionList list, Boolean value);
    SPErr (*PutList)(PIActionList list, PIActionList value);
    SPErr (*PutObject)(PIActionList list, DescriptorClassID type, PIActionDescriptor value);
    SPErr (*PutGlobalObject)(PIActionList list, DescriptorClassID type, PIActionDescriptor value);
    SPErr (*PutEnumerated)(PIActionList list, DescriptorEnumTypeID type, DescriptorEnumID value);
    SPErr (*PutReference)(PIActionList list, PIActionReference value);
    SPErr (*PutClass)(PIActionList list, DescriptorClassID value);
    SPErr (*PutGlobalClass)(PIActionList list, DescriptorClassID value);
    SPErr (*PutAlias)(PIActionList list, AliasHandle value);
    SPErr (*PutData)(PIActionList list, int32 length, const void* data);
    SPErr (*GetInteger)(PIActionList list, uint32 index, int32* value);
    SPErr (*GetFloat)(PIActionList list, uint32 index, double* value);
    SPErr (*GetUnitFloat)(PIActionList list, uint32 index, DescriptorUnitID* unit, double* value);
    /* As with descriptors, the length comes first and sizes the buffer for GetString. */
    SPErr (*GetStringLength)(PIActionList list, uint32 index, uint32* length);
    SPErr (*GetString)(PIActionList list, uint32 index, char* text, uint32 maxLength);
    SPErr (*GetBoolean)(PIActionList list, uint32 index, Boolean* value);
    SPErr (*GetList)(PIActionList list, uint32 index, PIActionList* value);
    SPErr (*GetObject)(PIActionList list, uint32 index, DescriptorClassID* type,
                       PIActionDescriptor* value);
    SPErr (*GetGlobalObject)(PIActionList list, uint32 index, DescriptorClassID* type,
                             PIActionDescriptor* value);
    SPErr (*GetEnumerated)(PIActionList list, uint32 index, DescriptorEnumTypeID* type,
                           DescriptorEnumID* value);
    SPErr (*GetReference)(PIActionList list, uint32 index, PIActionReference* value);
    SPErr (*GetClass)(PIActionList list, uint32 index, DescriptorClassID* value);
    SPErr (*GetGlobalClass)(PIActionList list, uint32 index, DescriptorClassID* value);
    SPErr (*GetAlias)(PIActionList list, uint32 index, AliasHandle* value);
    /* GetData has no capacity parameter here either, so the buffer must hold at least this many
       bytes. */
    SPErr (*GetDataLength)(PIActionList list, uint32 index, int32* length);
    SPErr (*GetData)(PIActionList list, uint32 index, void* data);
} PSActionListProcs;

/* Called after every event the host carries out, with the played descriptor (the host keeps
   it; the notifier must not free it). */
typedef void (*PIEventNotifierProc)(DescriptorEventID event, PIActionDescriptor descriptor,
                                    PIDialogPlayOptions options, void* data);
/* The work that SuspendHistory is given to run; its only input is the data pointer passed along
   with it. */
typedef SPErr (*PIHistoryProc)(void* data);

/* Action control, version 1: the form that filters acquire. */
#define kPSActionControlSuite1 "3eb7c480-8797-11d1-8da7-00c04fd5f7ee"
enum { kPSActionControlSuiteVersion1 = 1 };

/* The entries match the first four of PSActionControlProcs in order and signature; a change to one
   table has to be made in the other to keep version 2 a superset. */
typedef struct PSActionControlProcs1 {
    SPErr (*Play)(PIActionDescriptor* result, DescriptorEventID event,
                  PIActionDescriptor descriptor, PIDialogPlayOptions options);
    SPErr (*Get)(PIActionDescriptor* result, PIActionReference reference);
    /* The result is typed as a class identifier but is a plain uint32, so it serves equally as a
       key, event or enumeration identifier. */
    SPErr (*StringIDToTypeID)(const char* stringID, DescriptorClassID* typeID);
    SPErr (*TypeIDToStringID)(DescriptorClassID typeID, char* stringID, uint32 maxLength);
} PSActionControlProcs1;

/* Action control, version 2: the automation plug-ins' form, a superset of version 1. */
#define kPSActionControlSuite "bc1e4d70-f953-11d0-8d9f-00c04fd5f7ee"
enum { kPSActionControlSuiteVersion2 = 2 };

typedef struct PSActionControlProcs {
    SPErr (*Play)(PIActionDescriptor* result, DescriptorEventID event,
                  PIActionDescriptor descriptor, PIDialogPlayOptions options);
    SPErr (*Get)(PIActionDescriptor* result, PIActionReference reference);
    SPErr (*StringIDToTypeID)(const char* stringID, DescriptorClassID* typeID);
    SPErr (*TypeIDToStringID)(DescriptorClassID typeID, char* stringID, uint32 maxLength);
    /* The data pointer is handed back to the notifier with every call, so what it points to has to
       live until the notifier is removed. */
    SPErr (*AddNotify)(SPPluginRef plugin, DescriptorEventID event, PIEventNotifierProc notifier,
                       void* data);
    /* Names no procedure and no data: plug-in and event alone say which registration is meant. */
    SPErr (*RemoveNotify)(SPPluginRef plugin, DescriptorEventID event);
    SPErr (*SuspendHistory)(PIActionReference document, PIHistoryProc proc, void* data,
                            ASZString historyName);
} PSActionControlProcs;

/* Descriptors kept by the host under a text key until it quits. */
#define kPSDescriptorRegistrySuite "61e608b0-40fd-11d1-8da3-00c04fd5f7ee"
enum { kPSDescriptorRegistrySuiteVersion1 = 1 };

/* No entry takes a plug-in reference, so the key text is all that separates the entries of
   different plug-ins; a key has to be distinctive. */
typedef struct PSDescriptorRegistryProcs {
    SPErr (*Register)(const char* key, PIActionDescriptor descriptor, Boolean isPersistent);
    SPErr (*Erase)(const char* key);
    SPErr (*Get)(const char* key, PIActionDescriptor* descriptor);
} PSDescriptorRegistryProcs;

/* The UI hooks suite is acquired and released with the others; this host offers none of its
   procedures, so its table is opaque. */
#define kPSUIHooksSuite "Photoshop UIHooks Suite for Plug-ins"
enum { kPSUIHooksSuiteVersion1 = 1 };
/* Never completed here, so a pointer to the table can be held and released but none of its members
   reached. */
typedef struct PSUIHooksSuite1 PSUIHooksSuite1;

/* The messages of the three-argument entries. */
#define kSPCheck ORVANE_FOUR_CC('S', 'P', 'C', 'k')
/* Callers and selectors are text and have to be compared by content, because host and plug-in each
   have their own copy of the literals. */
#define kSPInterfaceCaller "SP Interface"
#define kSPStartupSelector "Startup"
#define kSPShutdownSelector "Shutdown"
#define kSPAboutSelector "About"
#define kPSPhotoshopCaller "PS Photoshop"
#define kPSDoIt "Do It"

/* The part shared by both kinds of message. Through basic a plug-in acquires the other suites, and
   self is the reference that AddNotify and RemoveNotify ask for. */
typedef struct SPMessageData {
    int32 SPCheck; /* kSPCheck in a valid message */
    SPPluginRef self;
    void* globals;
    SPBasicSuite* basic;
} SPMessageData;

typedef struct PIActionParameters {
    int32 playInfo;   /* plugInDialogDontDisplay, plugInDialogDisplay or plugInDialogSilent */
    int32 recordInfo; /* plugInDialogOptional, Required or None */
    PIActionDescriptor descriptor; /* the played descriptor, or null; the host owns it */
} PIActionParameters;

/* The message of "PS Photoshop" / "Do It". */
typedef struct PSActionsPlugInMessage {
    /* Has to stay the first member: the message then has the same address as its SPMessageData, so
       an entry can read the common part before it knows which message it was given. */
    SPMessageData d;
    PIActionParameters* actionParameters;
} PSActionsPlugInMessage;

/* The three-argument entry of automation plug-ins and palettes; message is a SPMessageData
   ("SP Interface") or a PSActionsPlugInMessage ("PS Photoshop"). */
typedef SPErr (*AutomationEntryProc)(const char* caller, const char* selector, void* message);

/* Automation plug-ins and palettes share the AutomationEntryProc signature, so the name is what
   tells the two entries apart. */
#define kAutomationEntryName "actionMain"
#define kPaletteEntryName "plugin_main"
/* Info.plist keys: the plug-in's kind ("filter", the default, or "automation") and the event
   that plays a filter (a four-character code or a string identifier). */
#define kOrvaneKindPlistKey "OrvanePlugInKind"
#define kOrvaneEventPlistKey "OrvanePlugInEvent"

#ifdef __cplusplus
}
#endif

#endif
