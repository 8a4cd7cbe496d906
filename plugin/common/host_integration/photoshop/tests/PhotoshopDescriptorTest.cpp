/*
 * Writes values through the plug-in's descriptor classes, reads them back, and compares both the
 * results and the stored form. The first tests run over a HostSession: a writer fills the
 * descriptor, closing it hands the keys to the host, and a reader then opens what the session
 * holds. The later ones use an action suite directly, through ActionSuite, and also check how an
 * automation message is taken apart. Failure cases matter as much as round trips, since the
 * classes differ in what a missing key, a malformed value or a null pointer gives.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "host/action/ActionHost.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_descriptor_test {

using namespace lumo::photoshop;
using photoshop_host_session::HostSession;

// Copies by length rather than up to a NUL, so a NUL or anything after it left in the text would
// make the comparisons fail.
std::string str(const Text& text) {
    return std::string(text.data(), text.length());
}

// The reader works on pointers taken from the session's record, so `run` has to outlive it.
PhotoshopDescriptorReader readerOf(HostSession& run) {
    return PhotoshopDescriptorReader(run.record->descriptorParameters, run.record->handleProcs);
}

// The session starts with an `old_` key that is never written again; its absence at the end shows
// that closing the writer replaces the played descriptor instead of adding to it.
TEST(PhotoshopDescriptorTest, WhatTheWriterPutsTheReaderGetsBack) {
    HostSession run(photoshop_host_session::document(2, 2), "old_ long 1\n");
    {
        PhotoshopDescriptorWriter writer(run.record->descriptorParameters, run.record->handleProcs);
        EXPECT_TRUE(writer.putInteger(kKeyDialogResult, 5104));
        EXPECT_TRUE(writer.putText(kKeyConfiguration, Text(std::string("abc"))));
        // Plain text skips the Base64 step, so an empty one is stored as its lone NUL. The key
        // therefore exists although its text reads back empty.
        EXPECT_TRUE(writer.putPlainText(kKeyName, Text()));
        EXPECT_TRUE(writer.putFloat(ORVANE_FOUR_CC('r', 'a', 't', 'e'), 0.25));
        const uint8_t bytes[] = {0, 255, 10};
        // Bytes are encoded without an added NUL: 0, 255, 10 become AP8K, exactly three bytes.
        EXPECT_TRUE(writer.putBytes(kKeyResultFile, bytes, sizeof bytes));
        auto image = lumo::imaging::ImageData<uint8_t, 3>::create(2, 1);
        const uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
        std::copy(pixels, pixels + 6, image->line(0));
        // An image is stored as "width:height:" followed by its RGB bytes, here "2:1:" and the
        // bytes 1 to 6, all in one Base64 text.
        EXPECT_TRUE(writer.putImage(ORVANE_FOUR_CC('i', 'm', 'a', 'g'), *image));
        writer.close();
        EXPECT_FALSE(writer.putInteger(kKeyDummyRun, 1)) << "closed";
    }
    // Only this run's keys; the text as Base64 of its characters and NUL.
    EXPECT_EQ(run.recorded(),
              "dRes long 5104\nconf TEXT YWJjAA==\nname TEXT \\x00\nrate doub 0.25\n"
              "TIfn TEXT AP8K\nimag TEXT MjoxOgECAwQFBg==\n");

    auto reader = readerOf(run);
    int32_t result = 0;
    EXPECT_TRUE(reader.getInteger(kKeyDialogResult, result));
    EXPECT_EQ(result, 5104);
    bool found = false;
    EXPECT_EQ(str(reader.getText(kKeyConfiguration, &found)), "abc");
    EXPECT_TRUE(found);
    EXPECT_EQ(str(reader.getPlainText(kKeyName)), "");
    EXPECT_TRUE(reader.hasKey(kKeyName));
    EXPECT_FALSE(reader.hasKey(ORVANE_FOUR_CC('o', 'l', 'd', '_')));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(reader.getBytes(kKeyResultFile, bytes), 0);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 255, 10}));
    reader.close();
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(PhotoshopDescriptorTest, ReopeningDropsWhatWasWritten) {
    HostSession run(photoshop_host_session::document(2, 2), "dRes long 5100\n");
    PhotoshopDescriptorWriter writer(run.record->descriptorParameters, run.record->handleProcs);
    writer.putInteger(kKeyDummyRun, 7);
    // Opening again starts from an empty descriptor, so the 7 put before it is lost and only the
    // key put afterwards is recorded.
    writer.open();
    writer.putInteger(kKeyCopyResultFile, 1);
    writer.close();
    EXPECT_EQ(run.recorded(), "cpTI long 1\n");
    PhotoshopDescriptorWriter dropped(run.record->descriptorParameters, run.record->handleProcs);
    dropped.putInteger(kKeyDummyRun, 7);
    dropped.discard();
    EXPECT_EQ(run.recorded(), "cpTI long 1\n") << "a discarded writer leaves the descriptor";
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

// Each key holds a value of the wrong type, a broken encoding or an unusual ending. `found`
// reports that a text is there, not that it decodes: it is true for the bad Base64 but false for
// the integer.
TEST(PhotoshopDescriptorTest, BadValuesGiveTheDefaultsInAnyOrder) {
    HostSession run(photoshop_host_session::document(2, 2),
                    "dRes TEXT 5100\n"
                    "conf TEXT !!not base64!!\n"
                    "name TEXT YWI=\n"      // "ab" without a NUL
                    "favF TEXT YWIAY2Q=\n"  // "ab", NUL, "cd"
                    "TIfn long 3\n"
                    "cpTI long 1\n");
    auto reader = readerOf(run);
    LogCapture log;
    // The second pass repeats every lookup on the same reader, so a failed read must not disturb
    // later ones.
    for (int pass = 0; pass < 2; ++pass) {
        int32_t value = -1;
        EXPECT_FALSE(reader.getInteger(kKeyDialogResult, value));
        EXPECT_EQ(value, -1);
        bool found = false;
        EXPECT_EQ(str(reader.getText(kKeyConfiguration, &found)), "");
        EXPECT_TRUE(found);
        EXPECT_EQ(str(reader.getText(kKeyName)), "ab");
        EXPECT_EQ(str(reader.getText(kKeyFavoriteFilter)), "ab");
        EXPECT_EQ(str(reader.getText(kKeyResultFile, &found)), "");
        EXPECT_FALSE(found) << "an integer is no text";
        // Starts with a recognisable 9. The check after the three calls covers the two failing
        // reads as well as the missing key.
        std::vector<uint8_t> bytes = {9};
        EXPECT_EQ(reader.getBytes(kKeyConfiguration, bytes), kParmError);
        EXPECT_EQ(reader.getBytes(kKeyResultFile, bytes), kParmError);
        EXPECT_EQ(reader.getBytes(kKeyFavoriteRecipe, bytes), 0);
        EXPECT_EQ(bytes, std::vector<uint8_t>{9}) << "a missing key leaves it";
        EXPECT_TRUE(reader.getInteger(kKeyCopyResultFile, value));
        EXPECT_EQ(value, 1);
    }
    EXPECT_EQ(log.count("\"0\"", lumo::debug::CRITICAL), 2);
    reader.close();
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

// With no descriptor at all getBytes gives kParmError, whereas a key missing from an open
// descriptor gives 0.
TEST(PhotoshopDescriptorTest, WithoutDescriptorParametersEverythingIsADefault) {
    PhotoshopDescriptorReader reader(nullptr, nullptr);
    int32_t value = 3;
    EXPECT_FALSE(reader.getInteger(kKeyDialogResult, value));
    EXPECT_FALSE(reader.hasKey(kKeyDialogResult));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(reader.getBytes(kKeyConfiguration, bytes), kParmError);
    PhotoshopDescriptorWriter writer(nullptr, nullptr);
    EXPECT_FALSE(writer.putInteger(kKeyDialogResult, 1));
    EXPECT_FALSE(writer.putText(kKeyConfiguration, Text()));
    writer.close();
}

// Owns one descriptor for the length of a test. `log` is declared before `host` because the host
// is constructed from it, and the suite must be acquired before Make can be called through it.
struct ActionSuite {
    orvane::host::EventLog log;
    orvane::host::ActionHost host{log};
    const PSActionDescriptorProcs* suite = nullptr;
    PIActionDescriptor descriptor = nullptr;

    ActionSuite() {
        host.basicSuite()->AcquireSuite(kPSActionDescriptorSuite, 2,
                                        reinterpret_cast<const void**>(&suite));
        suite->Make(&descriptor);
    }
    ~ActionSuite() { suite->Free(descriptor); }
};

TEST(PhotoshopActionDescriptorTest, TextsBytesAndImagesRoundTripAndBadOnesFail) {
    ActionSuite s;
    PhotoshopActionDescriptor d(s.suite, s.descriptor);
    EXPECT_EQ(d.putText(kKeyConfiguration, Text(std::string("<cfg/>"))), 0);
    EXPECT_EQ(str(d.getText(kKeyConfiguration)), "<cfg/>");
    // Zeros at both ends show that the length is kept and not found by looking for a NUL.
    const uint8_t bytes[] = {0, 1, 2, 0};
    EXPECT_EQ(d.putBytes(kKeyResultFile, bytes, sizeof bytes), 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(d.getBytes(kKeyResultFile, out), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(bytes, bytes + 4));
    EXPECT_EQ(d.putInteger(kKeyCopyResultFile, 1), 0);
    EXPECT_EQ(d.getInteger(kKeyCopyResultFile, 0), 1);
    // This key was never put, so each getter returns the default passed in, and getList returns
    // null.
    EXPECT_EQ(d.getInteger(kKeyDummyRun, -5), -5);
    EXPECT_EQ(d.getFloat(kKeyDummyRun, 0.5), 0.5);
    EXPECT_EQ(d.getList(kKeyDummyRun), nullptr);
    EXPECT_EQ(d.erase(kKeyCopyResultFile), 0);
    EXPECT_EQ(d.getInteger(kKeyCopyResultFile, 0), 0);

    // Goes straight to the suite, past the wrapper's encoding, to plant a text that isn't Base64.
    s.suite->PutString(s.descriptor, kKeyName, "!!");
    EXPECT_EQ(d.getBytes(kKeyName, out), kParmError);
    EXPECT_EQ(str(d.getText(kKeyName)), "");
    EXPECT_NE(d.getBytes(kKeyFavoriteFilter, out), 0) << "a missing key gives the suite's code";

    // The pixel data must fill width * height * 3 bytes: 2 * 1 * 3 = 6 for the valid entry. The
    // second entry also means width 2 but is refused for its five digits.
    const struct {
        std::string text;
        bool image;
    } images[] = {
        {std::string("2:1:") + "\x01\x02\x03\x04\x05\x06", true},
        {std::string("00002:1:") + "\x01\x02\x03\x04\x05\x06", false},  // five-character width
        {std::string("2:1:") + "\x01\x02\x03\x04\x05", false},          // a byte short
        {std::string(":1:") + "\x01\x02\x03", false},
        {std::string("0:1:"), false},
        {std::string("2x1:") + "\x01\x02\x03\x04\x05\x06", false},
    };
    for (const auto& c : images) {
        // Stored as raw bytes, since putImage would not produce these malformed headers.
        d.putBytes(ORVANE_FOUR_CC('i', 'm', 'a', 'g'),
                   reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
        const auto image = d.getImage(ORVANE_FOUR_CC('i', 'm', 'a', 'g'));
        EXPECT_EQ(bool(image), c.image) << c.text.size();
        if (image) {
            ASSERT_EQ(image->width(), 2);
            ASSERT_EQ(image->height(), 1);
            const uint8_t* p = image->line(0);
            // The stored RGB comes back with four bytes a pixel, the fourth set to 255, so two
            // pixels take eight bytes.
            EXPECT_EQ(std::vector<uint8_t>(p, p + 8),
                      (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
        }
    }
}

TEST(PhotoshopActionDescriptorTest, AutomationMessages) {
    ActionSuite s;
    PIActionParameters parameters{plugInDialogDontDisplay, 0, s.descriptor};
    PSActionsPlugInMessage message{};
    message.d.SPCheck = kSPCheck;
    message.d.basic = s.host.basicSuite();
    // Any distinct address will do here; it is only compared, never used as a plug-in reference.
    message.d.self = reinterpret_cast<SPPluginRef>(&parameters);
    message.actionParameters = &parameters;
    EXPECT_TRUE(isValidMessage(&message));
    EXPECT_EQ(messageBasicSuite(&message), s.host.basicSuite());
    EXPECT_EQ(messagePlugInRef(&message), reinterpret_cast<SPPluginRef>(&parameters));
    EXPECT_FALSE(messageShowsDialog(&message));
    std::unique_ptr<PhotoshopActionDescriptor> descriptor(
        createActionDescriptor(&message, s.suite));
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->descriptor(), s.descriptor);
    // The message points at `parameters`, so changes made here and below are seen without
    // rebuilding it.
    parameters.playInfo = plugInDialogDisplay;
    EXPECT_TRUE(messageShowsDialog(&message));
    parameters.descriptor = nullptr;
    EXPECT_EQ(createActionDescriptor(&message, s.suite), nullptr);

    // Still carries the suite and parameter pointers, so the null results below come from the
    // cleared SPCheck alone.
    PSActionsPlugInMessage foreign = message;
    foreign.d.SPCheck = 0;
    EXPECT_FALSE(isValidMessage(&foreign));
    EXPECT_FALSE(isValidMessage(nullptr));
    EXPECT_EQ(messageBasicSuite(&foreign), nullptr);
    EXPECT_EQ(messageActionParameters(&foreign), nullptr);
    // Without a message the answer falls back to showing the dialog.
    EXPECT_TRUE(messageShowsDialog(nullptr));
}

}  // namespace photoshop_descriptor_test
