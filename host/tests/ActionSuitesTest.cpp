// The action suites called in-process, as a plug-in calls them: what they answer, and what
// they refuse.
#include <gtest/gtest.h>

#include "host/action/ActionHost.h"
#include "host/action/Vocabulary.h"
#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace action_suite_cases {

struct Suites {
    const PSActionDescriptorProcs* d = nullptr;
    const PSActionReferenceProcs* r = nullptr;
    const PSActionControlProcs* c = nullptr;
};

// Uses EXPECT because gtest's ASSERT macros work only in functions that return void; a failure is
// recorded but the case goes on.
Suites acquire(HostServices& host) {
    Suites s;
    SPBasicSuite* basic = host.basicSuite();
    EXPECT_EQ(basic->AcquireSuite(kPSActionDescriptorSuite, 2, (const void**)&s.d), 0);
    EXPECT_EQ(basic->AcquireSuite(kPSActionReferenceSuite, 2, (const void**)&s.r), 0);
    EXPECT_EQ(basic->AcquireSuite(kPSActionControlSuite, 2, (const void**)&s.c), 0);
    return s;
}

// Refers to the current object of the class by the ordinal 'Trgt', not by index or name. The
// caller frees the reference.
PIActionReference targetOf(const Suites& s, std::uint32_t desiredClass) {
    PIActionReference r = nullptr;
    s.r->Make(&r);
    s.r->PutEnumerated(r, desiredClass, code("Ordn"), code("Trgt"));
    return r;
}

TEST(ActionSuites, AreServedInTheVersionsDeclaredAndOnlyThere) {
    EventLog log;
    ActionHost host(log);
    struct Case {
        const char* name;
        int32 version;
        SPErr answer;
    };
    // Several names appear with both a served and a refused version, so a lookup by name alone
    // would fail here.
    const Case cases[] = {
        {kPSActionDescriptorSuite, 2, 0},
        {kPSActionDescriptorSuite, 1, kSPSuiteNotFoundError},
        {kPSActionReferenceSuite, 2, 0},
        {kPSActionListSuite, 1, 0},
        {kPSActionListSuite, 2, kSPSuiteNotFoundError},
        {kPSActionControlSuite, 2, 0},
        {kPSActionControlSuite, 1, kSPSuiteNotFoundError},
        {kPSActionControlSuite1, 1, 0},
        {kPSActionControlSuite1, 2, kSPSuiteNotFoundError},
        {kPSDescriptorRegistrySuite, 1, 0},
        {kASZStringSuite, 1, 0},
        {kPSUIHooksSuite, 1, 0},
        {"Photoshop Feature Suite for Plug-ins", 1, kSPSuiteNotFoundError},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that a pointer left from an earlier suite cannot hide a refusal
        // that should leave null.
        const void* suite = nullptr;
        EXPECT_EQ(host.basicSuite()->AcquireSuite(c.name, c.version, &suite), c.answer)
            << c.name << " " << c.version;
        EXPECT_EQ(suite != nullptr, c.answer == 0);
    }
    // A filter run inside the automation host sees its suites; a plain filter run does not.
    {
        // Built while `host` is still alive, which is what lets this plain host find an action
        // suite.
        HostServices nested(1 << 20);
        const void* suite = nullptr;
        EXPECT_EQ(nested.basicSuite()->AcquireSuite(kPSActionControlSuite1, 1, &suite), 0);
    }
}

TEST(ActionSuites, AreNotOfferedOutsideTheActionHost) {
    // No ActionHost is alive in this case, so the same class that served a suite when nested now
    // refuses one.
    HostServices plain(1 << 20);
    const void* suite = nullptr;
    EXPECT_EQ(plain.basicSuite()->AcquireSuite(kPSActionDescriptorSuite, 2, &suite),
              kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
}

// Follows one descriptor from Make through replaced, mistyped and missing keys to its release,
// then tries handles that are no longer or never were valid.
TEST(ActionDescriptors, ReadKeysOnlyWithTheirOwnType) {
    EventLog log;
    ActionHost host(log);
    const Suites s = acquire(host);
    PIActionDescriptor d = nullptr;
    ASSERT_EQ(s.d->Make(&d), 0);
    s.d->PutInteger(d, code("dRes"), 5102);
    s.d->PutString(d, code("name"), "abcdef");
    s.d->PutInteger(d, code("dRes"), 5104);  // replaces, keeps its place
    int32 integer = 0;
    double real = 0;
    char text[4];
    uint32 count = 0, length = 0;
    DescriptorKeyID key = 0;
    EXPECT_EQ(s.d->GetInteger(d, code("dRes"), &integer), 0);
    EXPECT_EQ(integer, 5104);
    EXPECT_EQ(s.d->GetCount(d, &count), 0);
    // Three puts but two distinct keys; 'dRes' at index 0 below shows that the replacement did not
    // move to the end.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(s.d->GetKey(d, 0, &key), 0);
    EXPECT_EQ(key, code("dRes"));
    // No conversion takes place, even though 5104 would fit a double exactly. A key of another
    // type and an absent key have different error codes.
    EXPECT_EQ(s.d->GetFloat(d, code("dRes"), &real), errWrongType);
    EXPECT_EQ(s.d->GetInteger(d, code("name"), &integer), errWrongType);
    EXPECT_EQ(s.d->GetInteger(d, code("none"), &integer), errKeyNotFound);
    EXPECT_EQ(s.d->GetStringLength(d, code("name"), &length), 0);
    // The length leaves out the terminator, so a caller needs a buffer of length + 1.
    EXPECT_EQ(length, 6u);
    // Four bytes hold three characters and the terminator: the text is cut to "abc" and the call
    // still succeeds. With size 0 there is no room even for the terminator, and the call is
    // refused.
    EXPECT_EQ(s.d->GetString(d, code("name"), text, sizeof text), 0);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(s.d->GetString(d, code("name"), text, 0), paramErr);
    // With two keys the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(s.d->GetKey(d, 2, &key), paramErr);
    EXPECT_EQ(s.d->Free(d), 0);
    EXPECT_EQ(s.d->Free(d), paramErr) << "freed twice";
    EXPECT_EQ(s.d->PutInteger(d, code("dRes"), 1), paramErr) << "used after its release";
    // The address of a local is neither null nor a descriptor, so a null check alone would not be
    // enough to refuse it.
    EXPECT_EQ(s.d->PutInteger(reinterpret_cast<PIActionDescriptor>(&count), code("dRes"), 1),
              paramErr)
        << "never given out";
}

// Asks the same questions before a document is open, after opening one and after its layer became
// a smart object, so the order of the steps matters.
TEST(ActionControl, AnswersQueriesAndRefusesMissingObjects) {
    TempDir dir;
    // The 16 given here is the depth that the 'Dpth' query further down must answer.
    writeImageFile(patternImage(FileType::Png, ColorMode::RGB, 16, false, 12, 5),
                   dir.path("doc.png"));
    EventLog log;
    ActionHost host(log);
    const Suites s = acquire(host);
    PIActionDescriptor answer = nullptr;
    const DescriptorClassID smart = [&] {
        DescriptorClassID id = 0;
        EXPECT_EQ(s.c->StringIDToTypeID("smartObject", &id), 0);
        return id;
    }();
    char word[32];
    EXPECT_EQ(s.c->TypeIDToStringID(smart, word, sizeof word), 0);
    EXPECT_STREQ(word, "smartObject");
    // A four-character code that was never made from a string comes back as its own four
    // characters, trailing space included.
    EXPECT_EQ(s.c->TypeIDToStringID(code("Lyr "), word, sizeof word), 0);
    EXPECT_STREQ(word, "Lyr ");

    // No document yet: layer queries and document events are refused.
    PIActionReference layer = targetOf(s, code("Lyr "));
    // `answer` is still null from its declaration, so the next check shows that a refused Get
    // hands out no descriptor.
    EXPECT_EQ(s.c->Get(&answer, layer), errNoSuchObject);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(s.c->Play(&answer, code("FltI"), nullptr, plugInDialogSilentOption), errNoSuchObject);

    host.openDocument(dir.path("doc.png"));
    ASSERT_EQ(s.c->Get(&answer, layer), 0);
    // Starts as 1 so that the false result must have been written by HasKey.
    Boolean has = 1;
    EXPECT_EQ(s.d->HasKey(answer, smart, &has), 0);
    EXPECT_FALSE(has);
    s.d->Free(answer);
    // With a document open, an unknown event gets its own error, distinct from the one for a
    // missing object.
    EXPECT_EQ(s.c->Play(&answer, code("Nope"), nullptr, plugInDialogSilentOption),
              errEventNotHandled);
    DescriptorClassID placed = 0;
    s.c->StringIDToTypeID("newPlacedLayer", &placed);
    ASSERT_EQ(s.c->Play(&answer, placed, nullptr, plugInDialogSilentOption), 0);
    s.d->Free(answer);
    // Reuses the reference made before the document was opened: it is resolved at each Get, so it
    // now finds the layer in its new state.
    ASSERT_EQ(s.c->Get(&answer, layer), 0);
    EXPECT_EQ(s.d->HasKey(answer, smart, &has), 0);
    EXPECT_TRUE(has);
    s.d->Free(answer);

    // The document's depth and mode, and documents and layers that are not there.
    PIActionReference depth = nullptr;
    s.r->Make(&depth);
    // The property is put first and the object holding it second, so a reference runs from the
    // inside out.
    s.r->PutProperty(depth, code("Prpr"), code("Dpth"));
    // Documents are counted from 1: index 1 is the one open document, and index 2 is refused
    // below.
    s.r->PutIndex(depth, code("Dcmn"), 1);
    ASSERT_EQ(s.c->Get(&answer, depth), 0);
    int32 bits = 0;
    EXPECT_EQ(s.d->GetInteger(answer, code("Dpth"), &bits), 0);
    EXPECT_EQ(bits, 16);
    uint32 count = 0;
    s.d->GetCount(answer, &count);
    EXPECT_EQ(count, 1u) << "a property query answers that key alone";
    s.d->Free(answer);
    PIActionReference missingDocument = nullptr;
    s.r->Make(&missingDocument);
    s.r->PutIndex(missingDocument, code("Dcmn"), 2);
    EXPECT_EQ(s.c->Get(&answer, missingDocument), errNoSuchObject);
    PIActionReference missingLayer = nullptr;
    s.r->Make(&missingLayer);
    s.r->PutName(missingLayer, code("Lyr "), "Nowhere");
    EXPECT_EQ(s.c->Get(&answer, missingLayer), errNoSuchObject);
    // The error code is the same as for the missing document; the log line tells which object was
    // not found.
    EXPECT_EQ(log.lines().back(), "get refused: no such layer");
    // Get does not use up a reference, so each one, including those whose query was refused, is
    // still there to be freed once.
    for (PIActionReference r : {layer, depth, missingDocument, missingLayer}) {
        EXPECT_EQ(s.r->Free(r), 0);
    }
}

TEST(ZStrings, CarryUnicodeBothWaysAndNeverWritePastTheBuffer) {
    EventLog log;
    ActionHost host(log);
    const ASZStringSuite1* z = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kASZStringSuite, 1, (const void**)&z), 0);
    // Five characters but six UTF-16 units, because the emoji takes a surrogate pair.
    const ASUnicode title[] = {u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00, u'/'};  // a, é, €, 😀, /
    ASZString made = nullptr;
    ASSERT_EQ(z->MakeFromUnicode(title, 6, &made), 0);
    // In UTF-8 the characters take 1 + 2 + 3 + 4 + 1 = 11 bytes; the surrogate pair becomes one
    // four-byte sequence, not two of three bytes.
    EXPECT_EQ(host.stringText(made), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80/");
    uint32 length = 0;
    ASSERT_EQ(z->LengthAsUnicodeCString(made, &length), 0);
    EXPECT_EQ(length, 6u);
    ASUnicode back[8] = {};
    // A fill value that is neither text nor terminator makes each unit written, or left alone,
    // visible afterwards.
    std::fill(std::begin(back), std::end(back), ASUnicode(0xAAAA));
    // Six units of text need seven with the terminator. The string is refused whole instead of
    // being cut, unlike GetString of the descriptor suite.
    EXPECT_EQ(z->AsUnicodeCString(made, back, 6, true), kSPBadParameterError)
        << "no room for the terminator";
    EXPECT_EQ(back[0], 0xAAAA) << "nothing written on a refusal";
    ASSERT_EQ(z->AsUnicodeCString(made, back, 7, true), 0);
    EXPECT_TRUE(std::equal(title, title + 6, back));
    EXPECT_EQ(back[6], 0);
    // The unit just past the stated size of 7 still has its fill value.
    EXPECT_EQ(back[7], 0xAAAA);
    ASZString broken = nullptr;
    // A low surrogate with no high one before it becomes U+FFFD, EF BF BD in UTF-8, and the 'x'
    // after it is kept.
    const ASUnicode lone[] = {0xDC00, u'x'};
    ASSERT_EQ(z->MakeFromUnicode(lone, 2, &broken), 0);
    EXPECT_EQ(host.stringText(broken), "\xef\xbf\xbdx");
    ASZString fromBytes = nullptr;
    // 0xFF can start no sequence and 0xC3 wants a second byte that the text does not have, so each
    // turns into one replacement unit.
    ASSERT_EQ(z->MakeFromUTF8("\xff\xc3", 2, &fromBytes), 0);
    ASSERT_EQ(z->LengthAsUnicodeCString(fromBytes, &length), 0);
    EXPECT_EQ(length, 2u) << "each malformed byte is one replacement character";
    for (ASZString s : {made, broken, fromBytes}) {
        EXPECT_EQ(z->Release(s), 0);
    }
}

TEST(ActionControl, AFilterPlayedByAnEventAsksWhetherItsLayerIsASmartObject) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Png, ColorMode::RGB, 8, false, 5, 4), dir.path("d.png"));
    EventLog log;
    ActionHost host(log);
    host.addPlugins(ORVANE_TEST_PLUGINS);
    host.openDocument(dir.path("d.png"));
    const Suites s = acquire(host);
    DescriptorEventID query = 0, placed = 0;
    s.c->StringIDToTypeID("com.orvane.host.testsmartquery", &query);
    s.c->StringIDToTypeID("newPlacedLayer", &placed);
    // The first pass finds an ordinary layer and expects 0; the event played at its end makes the
    // layer a smart object, so the second pass expects 1.
    for (const int expected : {0, 1}) {
        PIActionDescriptor answer = nullptr;
        ASSERT_EQ(s.c->Play(&answer, query, nullptr, plugInDialogSilentOption), 0) << log.text();
        // Starts at -1, which neither pass expects, so an answer that was never written cannot
        // pass.
        int32 smart = -1;
        EXPECT_EQ(s.d->GetInteger(answer, code("smrt"), &smart), 0);
        EXPECT_EQ(smart, expected);
        s.d->Free(answer);
        ASSERT_EQ(s.c->Play(&answer, placed, nullptr, plugInDialogSilentOption), 0);
        s.d->Free(answer);
    }
}

// What the notifier shares with its case, reached through the data pointer given to AddNotify. It
// has to live as long as events may be notified.
struct Heard {
    std::vector<DescriptorEventID> events;
    const PSActionControlProcs* control = nullptr;
};

void notifier(DescriptorEventID event, PIActionDescriptor, PIDialogPlayOptions, void* data) {
    auto* heard = static_cast<Heard*>(data);
    heard->events.push_back(event);
    PIActionDescriptor ignored = nullptr;
    // An event played by a notifier is carried out but heard by no one.
    heard->control->Play(&ignored, code("undo"), nullptr, plugInDialogSilentOption);
}

// Plays one event with a notifier and one without, then removes the notifier twice. The log and
// the layer count together show what ran and in which order.
TEST(ActionControl, NotifiesAfterEachEventAndRefusesARemovalTwice) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Png, ColorMode::RGB, 8, false, 3, 3), dir.path("d.png"));
    EventLog log;
    ActionHost host(log);
    host.openDocument(dir.path("d.png"));
    const Suites s = acquire(host);
    Heard heard;
    // Set before AddNotify, since the notifier plays its undo through this pointer.
    heard.control = s.c;
    SPPluginRef self = host.pluginRef();
    ASSERT_EQ(s.c->AddNotify(self, code("Mk  "), notifier, &heard), 0);
    PIActionDescriptor d = nullptr, answer = nullptr;
    s.d->Make(&d);
    PIActionReference layer = nullptr;
    s.r->Make(&layer);
    s.r->PutClass(layer, code("Lyr "));
    // The 'null' key carries the target of the event: a class reference with no index or name, so
    // 'Mk  ' makes a new layer.
    s.d->PutReference(d, code("null"), layer);
    EXPECT_EQ(s.c->Play(&answer, code("Mk  "), d, plugInDialogSilentOption), 0);
    // No notifier is registered for this event, so it is played without being added to
    // `heard.events`.
    EXPECT_EQ(s.c->Play(&answer, code("FltI"), nullptr, plugInDialogSilentOption), 0);
    EXPECT_EQ(heard.events, std::vector<DescriptorEventID>{code("Mk  ")});
    EXPECT_EQ(s.c->RemoveNotify(self, code("Mk  ")), 0);
    EXPECT_EQ(s.c->RemoveNotify(self, code("Mk  ")), paramErr);
    // The exact text fixes the order: the play is logged with its result before the notification,
    // the nested undo is indented beneath it, and no notify line follows that undo.
    EXPECT_EQ(log.text(),
              "add notifier Mk\\x20\\x20\n"
              "play Mk\\x20\\x20 -> 0\n"
              "notify Mk\\x20\\x20\n"
              "  play undo -> 0\n"
              "play FltI -> 0\n"
              "remove notifier Mk\\x20\\x20\n"
              "remove notifier Mk\\x20\\x20 refused: none is registered\n");
    // Opening gave one layer, 'Mk  ' added a second and the notifier's undo took it away again.
    EXPECT_EQ(host.documents().front()->layers.size(), 1u) << "the new layer was undone";
}

}  // namespace action_suite_cases
}  // namespace orvane::host::test
