/*
 * Tests undoable parameter changes from the edit to the saved history. A change sets the parameter
 * and hands a ParameterCommand to a CommandManager, which merges, undoes and redoes it. For XML, a
 * FilterModuleSerializationContext translates between a parameter and the index of its module, so
 * writing and reading need a context over the module list. The last test renders through a filter
 * graph to show that a change and its undo reach the pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtering/ComputeImage.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "filtermodule/FilterModuleSerializationContext.h"
#include "filtermodule/ParameterCommand.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "filters/GammaFilter.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo::filtermodule {
namespace commandtest {

using lumo::util::CommandManager;
using lumo::util::ParameterCommand;
using lumo::xml::XmlDocumentRapid;
using modeltest::makeFilter;
using modeltest::makeModule;
using modeltest::str;

// Sets a parameter from text and records the change as the undo adapter does.
void change(CommandManager& manager, ParameterBase* p, const char* text) {
    // The old text has to be read before the new one is set. The command is given just the old
    // text, so the parameter must already hold the new value when the command is made.
    const String old = p->value()->toString();
    p->value()->fromString(String(text));
    manager.execute_it(new ParameterCommand(p, old, String("STRENGTH\tOpacity")));
}

// Two modules with identical parameters, so a parameter's name alone does not identify it. The
// tests tell the modules apart by their index in `list`.
struct Modules {
    Modules() : list{makeModule("A", makeFilter()), makeModule("B", makeFilter())} {
        for (const IFilterModule::Ptr& m : list) {
            m->model()->addFilterParameter(String("strength"), String(), String());
            m->model()->addFilterParameter(String("mode"), String(), String());
        }
        // The order of registration matters: the damaged histories further down write classId 1
        // for a parameter command, which is the second class registered here.
        factory.registerClass<lumo::util::CommandGroup>();
        factory.registerClass<ParameterCommand>();
    }
    ParameterBase* parameter(size_t module, const char* name) {
        // Names other than the two added in the constructor give null, which change() would
        // dereference.
        return list[module]->model()->findParameter(String(name));
    }
    float strength(size_t module) {
        return list[module]->model()->getValue<float>(String("strength"))->get();
    }

    std::vector<IFilterModule::Ptr> list;
    lumo::util::CommandFactory factory;
};

// The edits go from 0.5 to 0.6 to 0.7. Because they merge, one undo returns to 0.5 and skips 0.6,
// and one redo leads straight to 0.7.
TEST(ParameterCommand, ARunOfChangesMergesIntoOneEntry) {
    Modules m;
    CommandManager manager;
    change(manager, m.parameter(0, "strength"), "0.6");
    change(manager, m.parameter(0, "strength"), "0.7");
    ASSERT_EQ(manager.numCommands(), 1u);
    manager.undo();
    EXPECT_EQ(m.strength(0), 0.5f);
    manager.redo();
    EXPECT_EQ(m.strength(0), 0.7f);
    EXPECT_EQ(str(manager.commandAt(0)->description()), "STRENGTH\tOpacity");

    // The same name in another module is another parameter.
    manager.preventMerge();
    // After preventMerge the first 0.8 becomes a second entry. The change in module 1 adds a
    // third, although its parameter name and new value are the same.
    change(manager, m.parameter(0, "strength"), "0.8");
    change(manager, m.parameter(1, "strength"), "0.8");
    EXPECT_EQ(manager.numCommands(), 3u);
}

TEST(ParameterCommand, AChangeBackToTheStartLeavesNoEntry) {
    Modules m;
    // The old text "0.5" equals the value the parameter still has, so the command would change
    // nothing.
    ParameterCommand command(m.parameter(0, "strength"), String("0.5"), String());
    EXPECT_TRUE(command.isEmpty());
    CommandManager manager;
    change(manager, m.parameter(0, "strength"), "0.6");
    ParameterCommand back(m.parameter(0, "strength"), String("0.6"), String());
    // The parameter must be back at 0.5 before the command to be merged is built, since that
    // command takes its new value from it. Merging 0.5 to 0.6 with 0.6 to 0.5 leaves 0.5 to 0.5,
    // which counts as empty.
    m.parameter(0, "strength")->value()->fromString(String("0.5"));
    ParameterCommand* first = static_cast<ParameterCommand*>(manager.commandAt(0));
    first->merge(ParameterCommand(m.parameter(0, "strength"), String("0.6"), String()));
    EXPECT_TRUE(first->isEmpty());
}

TEST(ParameterCommand, NeedsTheModulesContextToBeWritten) {
    Modules m;
    const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(String("command"));
    ParameterCommand command(m.parameter(0, "strength"), String("0.25"), String());
    // A base context cannot be cast to the one that knows the modules, so the command cannot write
    // a filterId and throws. Reading with a null context throws as well.
    const lumo::util::SerializationContext plain;
    try {
        command.serialize(doc->rootNode(), &plain, m.factory);
        FAIL();
    } catch (const lumo::xml::XmlException& e) {
        EXPECT_STREQ(e.what(), "ParameterCommand::serialize: Cannot cast context");
    }
    EXPECT_THROW(command.deserialize(doc->rootNode(), nullptr, m.factory), lumo::xml::XmlException);
}

TEST(ParameterCommand, AHistoryRoundTripsThroughXmlByModuleIndex) {
    Modules m;
    CommandManager manager;
    // The second module is used so that the expected filterId is 1 and cannot be confused with the
    // first index, 0.
    change(manager, m.parameter(1, "strength"), "0.25");
    manager.preventMerge();
    change(manager, m.parameter(1, "mode"), "3");
    // Leaves one command done and one undone. The redo offset written is therefore 1, and the
    // loaded history can move both ways.
    manager.undo();

    const FilterModuleSerializationContext context(m.list);
    const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(String("history"));
    manager.serializeCommandManager(doc->rootNode(), &context, m.factory);
    const std::string xml = str(doc->toString());
    // The search text also fixes the order of the attributes, so reordering them when writing
    // fails here.
    EXPECT_NE(xml.find("name=\"strength\" value=\"0.25\" oldValue=\"0.5\" filterId=\"1\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("offsetRedo=\"1\""), std::string::npos);

    CommandManager loaded;
    // The document is turned into text and parsed again, so the loaded history has nothing but
    // that text and the context to find its parameters.
    loaded.deserializeCommandManager(XmlDocumentRapid::loadFromData(doc->toString())->rootNode(),
                                     &context, m.factory);
    ASSERT_EQ(loaded.numCommands(), 2u);
    EXPECT_TRUE(loaded.canUndo());
    EXPECT_TRUE(loaded.canRedo());
    // Descriptions do not survive the round trip: change() set one, yet the loaded command has
    // none.
    EXPECT_TRUE(loaded.commandAt(0)->description().empty());
    // Loading has left the model where the first manager put it: strength at 0.25 and the change
    // to `mode` undone. The redo sets `mode` to 3, and the two undos then take back `mode` and
    // strength in that order.
    loaded.redo();
    EXPECT_EQ(m.list[1]->model()->getValue<int>(String("mode"))->get(), 3);
    loaded.undo();
    loaded.undo();
    EXPECT_EQ(m.strength(1), 0.5f);
    EXPECT_EQ(m.strength(0), 0.5f);
}

// A damaged or foreign history never leaves a command without its parameter, or a redo
// position outside the list: it is refused whole and the present history stays.
TEST(ParameterCommand, DamagedHistoriesAreRefusedAtLoad) {
    Modules m;
    const FilterModuleSerializationContext context(m.list);
    CommandManager manager;
    change(manager, m.parameter(0, "strength"), "0.25");

    // OFFSET is a placeholder that each case replaces. The list holds a single command, so 2 and
    // -1 both lie outside the valid redo positions 0 and 1.
    const std::string head =
        "<history offsetRedo=\"OFFSET\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" "
        "redoing=\"0\" recursiveCallFlag=\"0\"><cmdList>";
    const std::string tail = "</cmdList></history>";
    struct Case {
        const char* offset;
        const char* command;
    };
    // Each entry has one defect: a module index past the two modules, a negative index, an unknown
    // parameter name, no filterId, an unknown class, a negative class, and last the two bad
    // offsets.
    const Case cases[] = {
        {"1", "classId=\"1\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"2\""},
        {"1", "classId=\"1\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"-1\""},
        {"1", "classId=\"1\" name=\"gone\" value=\"1\" oldValue=\"0\" filterId=\"0\""},
        {"1", "classId=\"1\" name=\"strength\" value=\"1\" oldValue=\"0\""},
        {"1", "classId=\"7\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"0\""},
        {"1", "classId=\"-1\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"0\""},
        {"2", "classId=\"1\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"0\""},
        {"-1", "classId=\"1\" name=\"strength\" value=\"1\" oldValue=\"0\" filterId=\"0\""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        std::string text = head + "<command " + c.command + "/>" + tail;
        text.replace(text.find("OFFSET"), 6, c.offset);
        const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(String(text));
        // The text must parse as XML, so that the exception expected next comes from loading the
        // history and not from broken markup.
        ASSERT_TRUE(doc) << text;
        EXPECT_THROW(manager.deserializeCommandManager(doc->rootNode(), &context, m.factory),
                     lumo::xml::XmlException)
            << c.offset << " " << c.command;
        // The same manager goes through every case, so a refused load that altered the history
        // would also show up in the cases after it.
        EXPECT_EQ(manager.numCommands(), 1u);
        EXPECT_EQ(manager.redoOffset(), 1u);
    }
    // The surviving command is still usable and takes strength from 0.25 back to 0.5.
    manager.undo();
    EXPECT_EQ(m.strength(0), 0.5f);
}

TEST(FilterModuleSerializationContext, MapsParametersAndSetsToTheirModulesIndex) {
    // The three modules have equal parameter names, so the context has to tell parameters apart by
    // their address.
    const std::vector<IFilterModule::Ptr> modules{makeModule("A", makeFilter()),
                                                  makeModule("B", makeFilter()),
                                                  makeModule("C", makeFilter())};
    for (const IFilterModule::Ptr& module : modules) {
        module->model()->addFilterParameter(String("strength"), String(), String());
        module->model()->addFilterParameter(String("offset"), String(), String());
    }
    const FilterModuleSerializationContext context(modules);
    for (const ParameterBase* p : modules[1]->model()->parameterList()) {
        EXPECT_EQ(context.idFromParam(p), 1);
    }
    EXPECT_EQ(context.idFromCps(modules[1]->model().get()), 1);
    EXPECT_EQ(context.idFromCps(modules[2]->model().get()), 2);
    EXPECT_EQ(context.moduleFromId(2), modules[2]);

    LogCapture log;
    // Lookups from object to index report a miss with -1 and a logged check, while a lookup from
    // index to module throws. Index 3 is the first one past the three modules.
    const FilterModuleSerializationContext empty;
    EXPECT_EQ(empty.idFromParam(modules[0]->model()->parameterList()[0]), -1);
    EXPECT_EQ(empty.idFromCps(modules[0]->model().get()), -1);
    EXPECT_EQ(log.count("\"it != _idFromParam.end()\""), 1);
    EXPECT_EQ(log.count("\"it != _idFromCps.end()\""), 1);
    EXPECT_THROW(empty.moduleFromId(0), lumo::xml::XmlException);
    EXPECT_THROW(context.moduleFromId(3), lumo::xml::XmlException);
}

// A model over a real filter, resolved by its source name, renders its parameter's value, and
// the change undoes.
TEST(ParameterCommand, AGammaModelRendersItsParameterAndUndoes) {
    using namespace lumo::filtering::scalingtest;
    const lumo::filtering::SharedFilter gamma = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::GammaFilter(lumo::imaging::PfRGBA8, true));
    const std::vector<IFilterModule::Ptr> chain{makeModule("Gamma", gamma)};
    ParameterBase* p =
        chain[0]->model()->addFilterParameter(String("gamma"), String("Gamma"), String());
    ASSERT_NE(p, nullptr);
    // Three RGBA pixels with different alpha values, including the end points 0 and 255, which a
    // gamma curve leaves in place.
    Flat<lumo::imaging::PfRGBA8> grey(3, 1);
    grey.samples = {128, 128, 128, 128, 255, 0, 255, 64, 0, 0, 0, 255};
    const FilterGraphGenerator generator(chain);
    // Asks the generator for a new result on every call, so each rendering sees the parameter's
    // value at that moment.
    const auto render = [&] {
        return toFlat<lumo::imaging::PfRGBA8>(
                   lumo::filtering::computeImage(generator.createResultImage(
                       toImage<lumo::imaging::PfRGBA8>(grey, 2), lumo::math::Vec2i(3, 1), {},
                       IFilterModule::Ptr())))
            .samples;
    };
    CommandManager manager;
    change(manager, p, "2");
    // Gamma 2 squares the normalised sample: 128/255 is about 0.502, squared 0.252, which gives
    // 64. Alpha is treated the same way here, so 64 becomes 16.
    EXPECT_EQ(render(), (std::vector<uint8_t>{64, 64, 64, 64, 255, 0, 255, 16, 0, 0, 0, 255}));
    manager.undo();
    // The undo restores the default gamma, with which the image passes through unchanged.
    EXPECT_EQ(render(), grey.samples);
}

}  // namespace commandtest
}  // namespace lumo::filtermodule
