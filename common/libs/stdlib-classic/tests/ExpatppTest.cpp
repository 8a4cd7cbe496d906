#include "common/libs/stdlib-classic/LanguageSDK/expatpp/expatppNesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_events = nullptr;

// Records its element events and hands "inner" elements to a nested handler.
class Outer : public expatppNesting {
public:
    void startElement(const char* name, const char**) override;
    void endElement(const char* name) override { g_events->push_back(std::string("/") + name); }
};

class Inner : public expatppNesting {
public:
    explicit Inner(expatppNesting* parent) : expatppNesting(parent) {}
    void startElement(const char* name, const char**) override {
        g_events->push_back(std::string("inner:") + name);
    }
    void endElement(const char* name) override {
        g_events->push_back(std::string("inner:/") + name);
    }
};

void Outer::startElement(const char* name, const char**) {
    g_events->push_back(name);
    if (std::string(name) == "inner") {
        new Inner(this);
    }
}

class Recorder : public expatpp {
public:
    std::vector<std::string> seen;
    void processingInstruction(const char* target, const char* data) override {
        seen.push_back(std::string("pi:") + target + "=" + data);
    }
    void startElement(const char* name, const char** attributes) override {
        std::string text = name;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            text += std::string(" ") + a[0] + "=" + a[1];
        }
        seen.push_back(text);
    }
};

}  // namespace

TEST(Expatpp, RoutesCallbacksToVirtualOperations) {
    Recorder recorder;
    const std::string xml = "<?go now?><a x=\"1\" y=\"2\"/>";
    ASSERT_TRUE(recorder.parseBuffer(xml.data(), xml.size()));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"pi:go=now", "a x=1 y=2"}));

    recorder.clear();
    EXPECT_EQ(recorder.parser(), nullptr);
    EXPECT_FALSE(recorder.parseBuffer(xml.data(), xml.size()));
    recorder.reset();
    recorder.seen.clear();
    EXPECT_TRUE(recorder.parseBuffer(xml.data(), xml.size()));
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST(Expatpp, WhiteSpaceHelpers) {
    EXPECT_EQ(expatpp::skipWhiteSpace(" \t\r\nx "), 4);
    EXPECT_EQ(expatpp::skipWhiteSpace("x"), 0);
    struct Case {
        const char* text;
        bool empty;
    };
    const Case cases[] = {{"", true},      {"\n", true},   {"\r", true},    {"\r\n", true},
                          {"   ", true},   {" \n", false}, {"\n\n", false}, {"a", false},
                          {"\n\r", false}, {"\t", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(expatpp::emptyCharData(c.text, static_cast<int>(std::string(c.text).size())),
                  c.empty)
            << '"' << c.text << '"';
    }
}

TEST(ExpatppNesting, NestedHandlerTakesTurnAndReturnsAtEndOfItsElement) {
    std::vector<std::string> events;
    g_events = &events;
    Outer outer;
    const std::string xml = "<doc><inner><a/><b></b></inner><after/></doc>";
    ASSERT_TRUE(outer.parseBuffer(xml.data(), xml.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"doc", "inner", "inner:a", "inner:/a", "inner:b",
                                                "inner:/b", "/inner", "after", "/after", "/doc"}));
    EXPECT_EQ(outer.depth(), 0);

    // After a reset the nesting handlers are in place again.
    events.clear();
    outer.reset();
    const std::string again = "<inner><x/></inner>";
    ASSERT_TRUE(outer.parseBuffer(again.data(), again.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "inner:x", "inner:/x", "/inner"}));
    g_events = nullptr;
}
