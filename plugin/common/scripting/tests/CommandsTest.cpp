/*
 * Checks script commands at two levels: first as parsed lines, where keywords, parameter texts and
 * number reading are compared without a controller, then as actions carried out by a real
 * controller over images held in memory. The fixture registers the scripting makers before the
 * controller is set up, and its run() sends one line through createCommand and executeCommand
 * while collecting the sequence numbers that come back on commandExecuted. Effects are read from
 * the controller's values, its list of saved files and the filter stack. The failures tried there
 * show up as log errors rather than exceptions, so many tests count log lines.
 */
#include "plugin/common/scripting/Commands.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModel.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/scripting/FilterModuleFunctions.h"
#include "plugin/common/scripting/Scripting.h"

namespace script_commands_test {

namespace sc = lumo::plugin_common::scripting;
using namespace app_controller_testing;
using namespace stack_testing;
using CommandPtr = lumo::util::SharedPtr<sc::Command>;

// What the commands write to standard output meanwhile.
class OutputCapture {
public:
    // Relies on _out being declared before _old: members are built in that order, so the buffer
    // handed to std::cout already exists when rdbuf() returns the former one.
    OutputCapture() : _old(std::cout.rdbuf(_out.rdbuf())) {}
    // The old buffer goes back before _out is destroyed; otherwise std::cout would go on writing
    // into a dead buffer after the test.
    ~OutputCapture() { std::cout.rdbuf(_old); }
    std::string text() const { return _out.str(); }

private:
    std::ostringstream _out;
    std::streambuf* _old;
};

CommandPtr parse(const std::string& line) {
    return sc::createCommand(String(line));
}

// Empty parentheses still yield one parameter, the empty text, so the result for QUIT() has one
// entry and not none.
std::vector<std::string> params(const sc::Command& command) {
    std::vector<std::string> out;
    for (size_t i = 0; i < command.paramCount(); ++i) {
        out.push_back(str(command.param(i)));
    }
    return out;
}

TEST(ScriptCommandParsingTest, LinesBecomeTheirCommandsWhateverTheCaseAndSpacing) {
    struct Case {
        std::string line;
        std::string keyword;
        std::vector<std::string> params;
    };
    // The parameter text runs from the first opening to the last closing parenthesis and is then
    // cut at commas, with the blanks around the pieces trimmed. What follows that last parenthesis
    // is dropped, such as a carriage return or the comment after QUIT(), but a comment that itself
    // holds (b) moves the end and becomes part of the parameter. Quotes do not protect a comma, so
    // "Warm, soft" arrives as two parameters, each with one quote.
    const Case cases[] = {
        {"QUIT()", "QUIT", {""}},
        {"  \tquit ( )\t", "QUIT", {""}},
        {"Addcp( 0.5 , 0.25,\t10 )", "ADDCP", {"0.5", "0.25", "10"}},
        {"SETPRESET(\"Warm, soft\")", "SETPRESET", {"\"Warm", "soft\""}},
        {"QUIT() // done", "QUIT", {""}},
        {"LOGOUTPUT(\"a\") // (b)", "LOGOUTPUT", {"\"a\") // (b"}},
        {"SELECTIMAGE(2)\r", "SELECTIMAGE", {"2"}},
        {"WAIT(2.5)", "WAIT", {"2.5"}},
        {"WAITFORFINISH(10)", "WAITFORFINISH", {"10"}},
    };
    for (const Case& c : cases) {
        const CommandPtr command = parse(c.line);
        // The checks below dereference the command, so a null one has to end the test here.
        ASSERT_TRUE(command) << c.line;
        EXPECT_EQ(str(command->keyword()), c.keyword) << c.line;
        EXPECT_EQ(params(*command), c.params) << c.line;
    }
    EXPECT_TRUE(dynamic_cast<sc::WaitCommand*>(parse("wait(1)").get()));
    EXPECT_TRUE(dynamic_cast<sc::WaitForFinishCommand*>(parse("WaitForFinish(1)").get()));
    // The two waiting commands must stay unrelated types: if one derived from the other, a
    // dynamic_cast could take a WAITFORFINISH for a plain WAIT.
    EXPECT_FALSE(dynamic_cast<sc::WaitCommand*>(parse("WAITFORFINISH(1)").get()));
}

TEST(ScriptCommandParsingTest, BlankAndCommentLinesAreEmptyAndOtherLinesAreRefused) {
    // Such a line gives a real command object with an empty keyword, not null and not an
    // exception, so a caller can treat it like the others.
    for (const char* line : {"", "   \t ", "// QUIT()", "//"}) {
        const CommandPtr command = parse(line);
        EXPECT_TRUE(dynamic_cast<sc::EmptyCommand*>(command.get())) << '"' << line << '"';
        EXPECT_TRUE(command->keyword().empty()) << line;
    }
    // A lone carriage return is not blank and is refused, although the same character after a
    // closing parenthesis does no harm. QUIT)( has both parentheses but in the wrong order, and
    // (QUIT) has no keyword before the opening one.
    for (const char* line : {"QUIT", "1QUIT()", "#QUIT()", "/ QUIT()", "SET PRESET(\"a\")",
                             "FROBNICATE()", "\r", "QUIT)(", "(QUIT)"}) {
        EXPECT_THROW(parse(line), sc::CommandNotFoundException) << '"' << line << '"';
    }
    try {
        // The message is a fixed text without the refused line, so whoever logs the refusal has to
        // add the line itself.
        parse("NOPE()");
    } catch (const sc::CommandNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Command not Found");
    }
}

TEST(ScriptCommandParsingTest, ParametersReadAsNumbersAndQuotedTexts) {
    LogCapture log;
    // Six parameters, at index 0 to 5, each with its own oddity: a number with trailing letters, a
    // negative fraction, an empty quoted text, a text without quotes and one with a quote inside.
    const CommandPtr command =
        parse("SETSLIDERVALUE(\"amount\", 2.75x, -3.9, \"\", bare, \"a\"b\")");
    EXPECT_EQ(str(command->stringParam(0)), "amount");
    EXPECT_FLOAT_EQ(command->floatParam(1), 2.75f);
    // Integers are cut towards zero, not rounded: 2.75 gives 2 and -3.9 gives -3.
    EXPECT_EQ(command->intParam(1), 2);
    EXPECT_EQ(command->intParam(2), -3);
    EXPECT_EQ(command->intParam(0), 0) << "no leading number";
    // Just the outer pair of quotes is taken off; the inner quote is plain text.
    EXPECT_EQ(str(command->stringParam(5)), "a\"b") << "no escapes";
    EXPECT_EQ(log.count("unescaped string", lumo::debug::ERROR), 0);
    EXPECT_TRUE(command->stringParam(3).empty());
    EXPECT_TRUE(command->stringParam(4).empty());
    // An empty pair of quotes is logged just like the bare word, so the two reads above make two
    // errors even though the first looks well formed.
    EXPECT_EQ(log.count("SCRIPTING: accessing unescaped string or worse", lumo::debug::ERROR), 2);
    // Reading past the last index is no exception: it logs an error and gives an empty text or 0.
    // The two reads, at 6 and 7, make the count of 2.
    EXPECT_TRUE(command->param(6).empty());
    EXPECT_EQ(command->intParam(7), 0);
    EXPECT_EQ(log.count("SCRIPTING: accessing invalid param", lumo::debug::ERROR), 2);
}

// The commands against the real controller over images in memory.
class ScriptCommandTest : public ControllerTest {
protected:
    void SetUp() override {
        // The controller makes its commands through the product factory.
        sc::registerScripting();
        ControllerTest::SetUp();
    }
    // Runs the line and answers the sequence numbers it reported.
    std::vector<uint64_t> run(const std::string& line, uint64_t sequence = 7) {
        // The scoped connection is declared after the vector and so ends first, which keeps the
        // handler from writing into a dead local. A number that is reported after executeCommand
        // has returned is therefore not seen, and the tests hold the commands to reporting at
        // once.
        std::vector<uint64_t> reported;
        const auto connection = pc::scoped(
            files->commandExecuted.connect([&](const uint64_t& n) { reported.push_back(n); }));
        files->executeCommand(files->createCommand(String(line)), sequence);
        return reported;
    }
};

// A script's worker waits for this report before it goes on, so a command has to send it even when
// it can do nothing. No image is open and no filter is present here, and several lines lack
// parameters or name unknown things. Comparing with a list of one number also catches a command
// that reports twice, and 42 differs from the default of run() to show that the number is passed
// through unchanged.
TEST_F(ScriptCommandTest, EveryCommandReportsItsSequenceNumber) {
    OutputCapture output;
    for (const char* line : {"TIMESTAMP()",
                             "LOGOUTPUT(x)",
                             "SETZOOMLEVEL(1)",
                             "TOGGLEZOOM()",
                             "SELECTIMAGE(1)",
                             "WAIT(1)",
                             "WAITFORFINISH(1)",
                             "SETZOOMCENTER(1)",
                             "SETZOOMFACTOR(1)",
                             "SETPREVIEWMODE(1)",
                             "SETSLIDERVALUE(\"x\", 1)",
                             "SETCOMBOBOXVALUE(\"x\", 1)",
                             "ADDCP(1, 1, 1)",
                             "SETCPSLIDERVALUE(\"x\", 1)",
                             "SETPRESET(\"x\")",
                             "SETSTYLE()",
                             "SETFILESAVENAME(\"x\")",
                             "SAVEFILEAS()",
                             "OPENFILE()",
                             "// nothing",
                             "QUIT()"}) {
        EXPECT_EQ(run(line, 42), std::vector<uint64_t>{42}) << line;
    }
    EXPECT_EQ(application.results, std::vector<int>{1}) << "QUIT closes with 1";
    EXPECT_TRUE(files->saved.empty()) << "QUIT does not save";
}

TEST_F(ScriptCommandTest, OutputLinesGoToStandardOutput) {
    LogCapture log;
    OutputCapture output;
    run("LOGOUTPUT(\"hello, world\")");
    run("LOGOUTPUT(\"hello world\")");
    run("LOGOUTPUT(bare)");
    // The stamp is in whole seconds and cannot be known beforehand, so it is held between two
    // clock readings taken around the command.
    const long long before = static_cast<long long>(std::time(nullptr));
    run("TIMESTAMP()");
    const long long after = static_cast<long long>(std::time(nullptr));
    const std::string out = output.text();
    // The comma split the first text, which is no quoted string any more.
    const std::string lines = "\nhello world\n\n";
    // Has to stop the test on failure, because substr() below throws when the output is shorter
    // than the expected lines.
    ASSERT_EQ(out.compare(0, lines.size(), lines), 0) << out;
    // stoll() stops at the line break after the digits, so the rest of the output need not be cut
    // off.
    const long long stamp = std::stoll(out.substr(lines.size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(log.count("Scripting says LOGOUTPUT: hello world", lumo::debug::INFO), 1);
    // One error comes from the text split at its comma and one from the bare word; both then print
    // an empty line.
    EXPECT_EQ(log.count("unescaped string", lumo::debug::ERROR), 2);
}

TEST_F(ScriptCommandTest, ImagesAreOpenedSelectedRenamedAndSaved) {
    // The first image of the batch becomes the current one, at index 0.
    run("OPENFILE(\"a.tif\", \"b.tif\")");
    EXPECT_EQ(files->imageCount.get(), 2u);
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    run("OPENFILE(\"b.tif\", \"c.tif\")");
    EXPECT_EQ(files->imageCount.get(), 3u) << "known paths are skipped";
    // Scripts count images from 1 while the controller counts from 0, so 2 selects index 1, and 0
    // further down selects no image at all.
    run("SELECTIMAGE(2)");
    EXPECT_EQ(files->currentImageIndex.get(), 1u);
    // Sets the name for the current image, index 1 at this point, and writes nothing yet.
    run("SETFILESAVENAME(\"named.tif\")");
    EXPECT_EQ(str(files->targetFileName(1)), "named.tif");
    EXPECT_TRUE(files->saved.empty());
    run("SAVEFILEAS(\"copy.tif\")");
    ASSERT_EQ(files->saved.size(), 1u);
    EXPECT_EQ(files->saved[0].first, "copy.tif");
    // Without an argument the command still has one empty parameter, which reaches the controller
    // as an empty name.
    run("SAVEFILEAS()");
    ASSERT_EQ(files->saved.size(), 2u);
    EXPECT_EQ(files->saved[1].first, "copy.tif") << "an empty name keeps the last";
    run("SELECTIMAGE(0)");
    EXPECT_EQ(files->currentImageIndex.get(), pc::BaseApplicationController::kNoImage);
    // An image is selected again, and the earlier saves are forgotten, so that the count of 3
    // below comes from SAVEANDQUIT alone.
    run("SELECTIMAGE(1)");
    files->saved.clear();
    run("SAVEANDQUIT()");
    EXPECT_EQ(files->saved.size(), 3u) << "as OK: every image";
    // The result is the same 1 that QUIT gives; the two commands differ in the saving, not in how
    // the dialog closes.
    EXPECT_EQ(application.results, std::vector<int>{1});
}

TEST_F(ScriptCommandTest, ZoomAndPreviewModeValuesFollowTheirCommands) {
    run("SETZOOMFACTOR(2.5)");
    EXPECT_DOUBLE_EQ(files->zoomFactor.get(), 2.5);
    // The first number goes to s[0] and the second to s[1]. The values here are sums of powers of
    // two, so they stay exact even when read as float and can be compared as double.
    run("SETZOOMCENTER(0.25, 0.75)");
    EXPECT_DOUBLE_EQ(files->zoomCenter.get().s[0], 0.25);
    EXPECT_DOUBLE_EQ(files->zoomCenter.get().s[1], 0.75);
    struct Case {
        const char* mode;
        int kind;
    };
    // A number outside the known modes, be it 7, -1 or 0, still sets a mode object, whose kind is
    // 0, and 2.9 is accepted rather than refused.
    for (const Case& c :
         {Case{"1", pc::PreviewMode::HorizontalDivide},
          Case{"4", pc::PreviewMode::VerticalSideBySide}, Case{"7", 0}, Case{"-1", 0},
          Case{"2.9", pc::PreviewMode::VerticalDivide}, Case{"0", 0}}) {
        run(std::string("SETPREVIEWMODE(") + c.mode + ")");
        ASSERT_TRUE(files->previewMode.get());
        EXPECT_EQ(files->previewMode.get()->kind(), c.kind) << c.mode;
    }
}

TEST_F(ScriptCommandTest, SlidersAndComboBoxesOfTheTopFilterChange) {
    LogCapture log;
    run("SETSLIDERVALUE(\"amount\", 0.5)");
    EXPECT_EQ(log.count("SetSliderValue without filter", lumo::debug::ERROR), 1);
    run("SETCOMBOBOXVALUE(\"mode\", 2)");
    EXPECT_EQ(log.count("SetComboboxValue without filter", lumo::debug::ERROR), 1);
    run("SETCPSLIDERVALUE(\"brightness\", 3)");
    EXPECT_EQ(log.count("SetCPSliderValue without filter", lumo::debug::ERROR), 1);

    files->openImageFiles(paths({"a.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    list().appendFilterModuleByName(L("Tone"));
    // The stack is listed from the bottom up, so index 1 is Tone, the filter added last and the
    // one the commands work on.
    const auto modules = stack();
    ASSERT_EQ(modules.size(), 2u);
    run("SETSLIDERVALUE(\"amount\", 0.8)");
    EXPECT_FLOAT_EQ(floatOf(modules[1], "amount"), 0.8f);
    EXPECT_FLOAT_EQ(floatOf(modules[0], "amount"), 0.5f) << "only the top filter";
    run("SETCOMBOBOXVALUE(\"mode\", 2)");
    EXPECT_EQ(intOf(modules[1], "mode"), 1) << "entries count from 1";
    // The name exists on the top filter but belongs to a combo box, so the slider command refuses
    // it.
    run("SETSLIDERVALUE(\"mode\", 1)");
    EXPECT_EQ(log.count("SetSliderValue without slider", lumo::debug::ERROR), 1);
    run("SETCOMBOBOXVALUE(\"amount\", 1)");
    run("SETCOMBOBOXVALUE(\"nothing\", 1)");
    // A slider's name and an unknown name end in the same error, which gives 2; the value of
    // amount checked below shows that the refused command left it alone.
    EXPECT_EQ(log.count("SetComboboxValue without Combobox", lumo::debug::ERROR), 2);
    EXPECT_FLOAT_EQ(floatOf(modules[1], "amount"), 0.8f);
}

TEST_F(ScriptCommandTest, ControlPointsAreAddedAndChangedOnTheTopFilter) {
    LogCapture log;
    run("ADDCP(0.5, 0.5, 10)");
    EXPECT_EQ(log.count("AddControlPoint without filter", lumo::debug::ERROR), 1);

    // The stack alone, without an image to render.
    files->filterModuleList.set({modules.make("Levels")});
    run("ADDCP(0.5, 0.5, 10)");
    EXPECT_EQ(log.count("Adding control point failed", lumo::debug::ERROR), 1)
        << "a filter without handles";
    run("SETCPSLIDERVALUE(\"brightness\", 3)");
    EXPECT_EQ(log.count("SetCPSliderValue without control point", lumo::debug::ERROR), 1);

    // A filter with handles on top of the stack.
    const lumo::util::SharedPtr<fm::FilterModel> model(
        new fm::FilterModel(lumo::guiext::handletest::makeFilter(4), false));
    const auto module = modules.make("Tone");
    module.dynamic_cast_to<pc::PluginFilterModule>()->setModel(model);
    // Levels lies beneath, so the points can only land in the model if the command picks the last
    // module of the list.
    files->filterModuleList.set({modules.make("Levels"), module});

    // The two missing parameters are logged and read as 0, and the point is still added: centre
    // (0.25, 0) with diameter 0.
    run("ADDCP(0.25)");
    EXPECT_EQ(log.count("SCRIPTING: accessing invalid param", lumo::debug::ERROR), 2);
    ASSERT_EQ(model->numControlPoints(), 1);
    EXPECT_DOUBLE_EQ(model->controlPoint(0)->center().s[0], 0.25);
    EXPECT_DOUBLE_EQ(model->controlPoint(0)->center().s[1], 0.0);
    EXPECT_FLOAT_EQ(model->controlPoint(0)->parameterValue(String("diameter")), 0.0f);
    run("ADDCP(0.5, 0.75, 30)");
    ASSERT_EQ(model->numControlPoints(), 2);
    EXPECT_FLOAT_EQ(model->controlPoint(1)->parameterValue(String("diameter")), 30.0f);
    // Raises point 1 from 50, the value point 0 still shows afterwards, to 80.
    run("SETCPSLIDERVALUE(\"brightness\", 80)");
    EXPECT_FLOAT_EQ(model->controlPoint(1)->parameterValue(String("brightness")), 80.0f);
    EXPECT_FLOAT_EQ(model->controlPoint(0)->parameterValue(String("brightness")), 50.0f)
        << "only the newest point";
    // Called directly, without command or controller: the function finds the top filter by itself.
    sc::AddControlPoint(0.1f, 0.2f, 15.0f, 40.0f);
    ASSERT_EQ(model->numControlPoints(), 3);
    // 0.2 has no exact binary form, so the expected value must take the same way through float; a
    // plain 0.2 would differ from the ninth digit on.
    EXPECT_DOUBLE_EQ(model->controlPoint(2)->center().s[1], double(0.2f));
}

TEST_F(ScriptCommandTest, PresetsAndStylesNeedOneKnownName) {
    LogCapture log;
    run("SETPRESET(\"Warm, soft\")");
    EXPECT_EQ(log.count("Wrong Parameter count for SETPRESET", lumo::debug::ERROR), 1);
    // Empty parentheses count as one parameter, so this passes the count check and fails twice
    // later: the text has no quotes, and no preset has the empty name. That name leaves the two
    // spaces in the second message.
    run("SETPRESET()");
    EXPECT_EQ(log.count("unescaped string", lumo::debug::ERROR), 1);
    EXPECT_EQ(log.count("SETPRESET: Preset  not found", lumo::debug::ERROR), 1);
    // Styles are looked up in the same manner, and the message says Preset for them too.
    run("SETSTYLE(\"Nowhere\")");
    EXPECT_EQ(log.count("SETSTYLE: Preset Nowhere not found", lumo::debug::ERROR), 1);
    run("SETSTYLE(\"a\", \"b\")");
    EXPECT_EQ(log.count("Wrong Parameter count for SETSTYLE", lumo::debug::ERROR), 1);
}

}  // namespace script_commands_test
