/*
 * Tests how a ControlPointSet is saved and restored: as XML for the whole set, as the text of a
 * single copied point, and as a Memento that can itself be written to XML. Sets are compared
 * through describeAll() or through their written text, and an Observed logs which points came and
 * went. Reading is all or nothing: the tests expect either the complete new content or an
 * exception with the old points untouched. A Memento differs from plain XML in that it refers to
 * the point objects themselves, so restoring it can bring back the same pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"

namespace lumo::guiext {
namespace cpxmltest {

using handletest::makeFilter;
using handletest::String;
typedef ControlPoint::Ptr Ptr;
typedef lumo::xml::XmlDocumentRapid Document;

std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

// A set over a fresh filter that logs "added N", "removed N" and "structure".
struct Observed {
    // Only these three signals are logged. Changes of centers, parameters or selection leave no
    // line, so an expected log here says nothing about them.
    explicit Observed(uint64_t maxHandles = 8) : set(makeFilter(maxHandles)) {
        set.controlPointAdded.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("added " + std::to_string(p->id())); }));
        set.controlPointRemoved.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("removed " + std::to_string(p->id())); }));
        set.structureChanged.connect(
            lumo::util::Function0<void>([this] { log.push_back("structure"); }));
    }

    // Leaves the "added" line in the log; a test that compares the log clears it afterwards.
    Ptr add(double x, double y, float brightness) {
        const Ptr p = set.addControlPoint();
        p->setCenter(x, y);
        p->setParameterValue(String("brightness"), brightness);
        return p;
    }

    ControlPointSet set;
    std::vector<std::string> log;
};

// An element's text without the indentation that the printer adds.
std::string compact(const Document::NodeIterator& element) {
    std::string text;
    for (char c : str(element.toString())) {
        if (c != '\n' && c != '\t') {
            text += c;
        }
    }
    return text;
}

// The set written into a "cp_serialization" element, as text.
std::string written(const ControlPointSet& set) {
    const Document::Ptr doc = Document::create(String("cp_serialization"));
    set.serialize(doc->rootNode());
    return compact(doc->rootNode());
}

// The name of the root element does not matter to deserialize(): tests pass "e" as well as
// "cp_serialization". Exceptions from it go through to the caller, whereas a failed ASSERT_TRUE
// leaves only this function.
void read(ControlPointSet& set, const std::string& text) {
    const Document::Ptr doc = Document::loadFromData(String(text.c_str()));
    ASSERT_TRUE(doc);
    set.deserialize(doc->rootNode());
}

// Everything the XML keeps of a point, for comparing sets.
std::string describe(const Ptr& p) {
    const lumo::math::GenVec<double, 2> c = p->center();
    char text[200];
    snprintf(text, sizeof(text), "id %u group %d parent %d center %.9g;%.9g bright %.9g diam %.9g",
             p->id(), p->groupID(), p->isGroupParent() ? 1 : 0, c[0], c[1],
             p->parameterValue(String("brightness")), p->parameterValue(String("diameter")));
    return text;
}

std::vector<std::string> describeAll(const ControlPointSet& set) {
    std::vector<std::string> all;
    for (int i = 0; i < set.numControlPoints(); ++i) {
        all.push_back(describe(set.controlPoint(i)));
    }
    return all;
}

// Two points, the second the parent of a group holding both.
Observed& groupedPair(Observed& o) {
    const Ptr a = o.add(0.25, 0.5, 10);
    const Ptr b = o.add(0.1234567, 0.5, 70);
    Ptr parent = b;
    o.set.group(parent, ControlPointSetOf{a, b});
    o.log.clear();
    return o;
}

TEST(ControlPointSetXml, WritesVersionCountersAndOnePointElementPerPointWithEveryDescription) {
    Observed o;
    groupedPair(o);
    // The counters hold the next number to hand out: ids 1 and 2 and group 1 are taken, hence 3
    // and 2. Both points show brightness 70, the parent's. The center 0.1234567 is written as
    // 0.123456702, the nearest float printed with nine digits, and appears as an attribute, not as
    // a param.
    EXPECT_EQ(written(o.set),
              "<cp_serialization version=\"1.0\" new-group-id=\"2\" new-id=\"3\">"
              "<cp parent=\"0\" group-id=\"1\" id=\"1\" center=\"0.25;0.5\">"
              "<param name=\"activated\" value=\"1\"/><param name=\"brightness\" value=\"70\"/>"
              "<param name=\"diameter\" value=\"20\"/><param name=\"contrast\" value=\"0\"/></cp>"
              "<cp parent=\"1\" group-id=\"1\" id=\"2\" center=\"0.123456702;0.5\">"
              "<param name=\"activated\" value=\"1\"/><param name=\"brightness\" value=\"70\"/>"
              "<param name=\"diameter\" value=\"20\"/><param name=\"contrast\" value=\"0\"/></cp>"
              "</cp_serialization>");
}

TEST(ControlPointSetXml, ReadsBackTheSameIdsGroupsParentsAndBitExactValues) {
    Observed source;
    groupedPair(source);
    // These numbers have no exact binary form, so a digit lost in writing or reading would show up
    // in the comparison.
    source.add(0.3333333, 0.7777777, 12.345678f);
    Observed target;
    target.add(0.9, 0.9, 1);
    target.log.clear();

    read(target.set, written(source.set));
    EXPECT_EQ(describeAll(target.set), describeAll(source.set));
    // The old point is removed before the new ones arrive, so id 1 appears twice for two different
    // objects. Restoring the group sends no "structure".
    EXPECT_EQ(target.log, (std::vector<std::string>{"removed 1", "added 1", "added 2", "added 3"}));
    EXPECT_EQ(written(target.set), written(source.set));
    // A second round changes nothing: values do not drift from save to save.
    Observed again;
    read(again.set, written(target.set));
    EXPECT_EQ(written(again.set), written(source.set));
}

TEST(ControlPointSetXml, GivesPointsWithoutIdTheNextIdsAndRaisesCountersAboveTheIdsRead) {
    struct Case {
        const char* name;
        const char* counters;
        std::vector<uint32_t> ids;
        uint32_t nextId;
        int32_t nextGroup;
    };
    // A fresh set's own counter stands at 1, so without a usable new-id the points get 1 and 2 and
    // the next id is 3. With new-id 9 they get 9 and 10, and 11 follows.
    const std::vector<Case> cases = {
        {"absent new-id keeps the set's own", "new-group-id=\"1\"", {1, 2}, 3, 1},
        {"new-id 0 keeps the set's own", "new-group-id=\"1\" new-id=\"0\"", {1, 2}, 3, 1},
        {"a larger new-id is taken", "new-group-id=\"4\" new-id=\"9\"", {9, 10}, 11, 4},
    };
    for (const Case& c : cases) {
        Observed o;
        read(o.set, std::string("<e version=\"1.0\" ") + c.counters +
                        "><cp parent=\"0\" group-id=\"0\" center=\"0;0\"/>"
                        "<cp parent=\"0\" group-id=\"0\" center=\"0;0\"/></e>");
        ASSERT_EQ(o.set.numControlPoints(), 2) << c.name;
        EXPECT_EQ(o.set.controlPoint(0)->id(), c.ids[0]) << c.name;
        EXPECT_EQ(o.set.controlPoint(1)->id(), c.ids[1]) << c.name;
        // Each call uses up a number, so the counters are checked last and once.
        EXPECT_EQ(o.set.allocateID(), c.nextId) << c.name;
        EXPECT_EQ(o.set.allocateGroupID(), c.nextGroup) << c.name;
    }

    // A "new-id" and "new-group-id" at or below what the points use would hand the same id out
    // twice; a point without id must not take one that a later point names.
    Observed low;
    // The highest id named is 7, which lifts the counter from 2 to 8. The first point, which has
    // no id, therefore gets 8 and the next allocation gives 9. This works only if all named ids
    // are known before a missing one is filled in. Group 5 likewise makes 6 the next group id.
    read(low.set,
         "<e version=\"1.0\" new-group-id=\"0\" new-id=\"2\">"
         "<cp parent=\"0\" group-id=\"0\" center=\"0;0\"/>"
         "<cp parent=\"1\" group-id=\"5\" id=\"2\" center=\"0;0\"/>"
         "<cp parent=\"0\" group-id=\"5\" id=\"7\" center=\"0;0\"/></e>");
    EXPECT_EQ(low.set.controlPoint(0)->id(), 8u);
    EXPECT_EQ(low.set.allocateID(), 9u);
    EXPECT_EQ(low.set.allocateGroupID(), 6);
    EXPECT_TRUE(low.set.controlPoint(1)->isGroupParent());
}

TEST(ControlPointSetXml, RefusesBrokenElementsAndKeepsTheOldPoints) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Valid on its own, so the repeated id is the only thing wrong when it is used twice below.
    // The set's existing point also has id 1, but that does not count as a duplicate, since the
    // old points are to be replaced.
    const std::string cp = "<cp parent=\"0\" group-id=\"0\" id=\"1\" center=\"0.5;0.5\"/>";
    const std::vector<Case> cases = {
        {"<e version=\"2.0\" new-group-id=\"1\"/>",
         "ControlPointSet::deserialize: Unsupported version"},
        {"<e new-group-id=\"1\"/>", "Required xml attribute 'version' not found"},
        {"<e version=\"1.0\"/>", "Required xml attribute 'new-group-id' not found"},
        {"<e version=\"1.0\" new-group-id=\"x\"/>", "Cannot convert to int"},
        {"<e version=\"1.0\" new-group-id=\"1\"><point/></e>",
         "ControlPointSet::deserialize: Unexpected subnode type"},
        {"<e version=\"1.0\" new-group-id=\"1\"><cp parent=\"0\" group-id=\"0\" "
         "center=\"0.5\"/></e>",
         "ControlPoint::deserialize: Missing semicolon"},
        {"<e version=\"1.0\" new-group-id=\"1\"><cp parent=\"0\" group-id=\"0\" center=\"0;0\">"
         "<value/></cp></e>",
         "ControlPoint::deserialize: Unexpected handle subnode"},
        {"<e version=\"1.0\" new-group-id=\"1\"><cp parent=\"0\" group-id=\"0\" center=\"0;0\">"
         "<param name=\"brightness\" value=\"much\"/></cp></e>",
         "Cannot convert to double"},
        {"<e version=\"1.0\" new-group-id=\"1\"><cp group-id=\"0\" center=\"0;0\"/></e>",
         "Required xml attribute 'parent' not found"},
        {"<e version=\"1.0\" new-group-id=\"1\">" + cp + cp + "</e>",
         "ControlPointSet::deserialize: Duplicate control point id 1"},
        {"<e version=\"1.0\" new-group-id=\"1\"><cp parent=\"0\" group-id=\"0\" id=\"-3\" "
         "center=\"0;0\"/></e>",
         "Control point id out of range: -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Observed o;
        const Ptr kept = o.add(0.25, 0.75, 33);
        const std::vector<std::string> before = describeAll(o.set);
        o.log.clear();
        // Each text is well-formed XML, so the parser accepts it and the refusal has to come from
        // deserialize().
        const Document::Ptr doc = Document::loadFromData(String(c.text.c_str()));
        ASSERT_TRUE(doc);
        try {
            o.set.deserialize(doc->rootNode());
            ADD_FAILURE() << "no exception";
        } catch (const lumo::xml::XmlException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(describeAll(o.set), before);
        // Compares pointers: the old point must still be the same object, not an equal one built
        // again from saved values. The empty log shows that it was not removed and added back in
        // between.
        EXPECT_EQ(o.set.controlPoint(0), kept);
        EXPECT_TRUE(o.log.empty());
    }
}

TEST(ControlPointSetXml, IgnoresPointsBeyondTheFiltersHandleLimitUnread) {
    Observed o(2);
    // The third element lacks the required attributes and has a center without a semicolon, so
    // reading it would throw. With a limit of 2 it is skipped before that can happen.
    read(o.set,
         "<e version=\"1.0\" new-group-id=\"1\" new-id=\"4\">"
         "<cp parent=\"0\" group-id=\"0\" id=\"1\" center=\"0.1;0.2\"/>"
         "<cp parent=\"0\" group-id=\"0\" id=\"2\" center=\"0.3;0.4\"/>"
         "<cp center=\"broken\"/></e>");
    EXPECT_EQ(o.set.numControlPoints(), 2);
}

TEST(ControlPointSetXml, WarnsOfParametersTheFilterLacksAndRestoresTheOthers) {
    Observed o;
    LogCapture capture;
    // The unknown "glow" comes first on purpose of order: the brightness after it must still be
    // restored, so the unknown name is logged and does not end the reading.
    read(o.set,
         "<e version=\"1.0\" new-group-id=\"1\"><cp parent=\"0\" group-id=\"0\" center=\"0;0\">"
         "<param name=\"glow\" value=\"3\"/><param name=\"brightness\" value=\"4\"/></cp></e>");
    EXPECT_FLOAT_EQ(o.set.controlPoint(0)->parameterValue(String("brightness")), 4.0f);
    EXPECT_TRUE(capture.contains(
        "Restoring handle parameter 'glow' failed: The filter has no such handle parameter."));
}

TEST(ControlPointSetXml, PastesCopiedTextOnlyIntoItsOwnSet) {
    Observed o;
    groupedPair(o);
    const Ptr member = o.set.controlPoint(0);
    // Taken while the point is in group 1, so the text carries that group along with the
    // brightness of 70 shared by the parent.
    const String text = member->toXml();

    // With false the copy stays out of the group but keeps the values. Its id is the next free
    // one, 3, and not the id in the text.
    const Ptr pasted = o.set.addControlPointFromXml(text, false);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->id(), 3u);
    EXPECT_EQ(pasted->groupID(), 0);
    EXPECT_EQ(pasted->center(), member->center());
    EXPECT_EQ(pasted->parameterValue(String("brightness")), 70.0f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"added 3"}));

    EXPECT_EQ(o.set.addControlPointFromXml(text, true)->groupID(), 1);

    Observed other;
    // The same text that worked above is refused by a different set. Like broken XML and a point
    // without its required attributes, it yields a null pointer and no exception.
    EXPECT_FALSE(other.set.addControlPointFromXml(text, true));
    EXPECT_FALSE(o.set.addControlPointFromXml(String("not <xml"), true));
    EXPECT_FALSE(o.set.addControlPointFromXml(String("<cp group-id=\"0\"/>"), true));
    // Two points from the start and two successful pastes; the refused ones added nothing.
    EXPECT_EQ(o.set.numControlPoints(), 4);
    EXPECT_TRUE(other.log.empty());
}

TEST(ControlPointSetXml, KeepsThePastedGroupOnlyWhileThatGroupExists) {
    Observed o;
    groupedPair(o);
    const String text = o.set.controlPoint(0)->toXml();
    // The copied text still names group 1, but nobody is in that group any more, so the paste
    // below gets group 0 even though it asks to keep the group.
    o.set.ungroup(ControlPointSetOf{o.set.controlPoint(0), o.set.controlPoint(1)});
    EXPECT_EQ(o.set.addControlPointFromXml(text, true)->groupID(), 0);

    // The only handle is in use, so even a valid text from this very set gives a null pointer.
    Observed full(1);
    const String one = full.add(0.5, 0.5, 1)->toXml();
    EXPECT_FALSE(full.set.addControlPointFromXml(one, false));
}

TEST(ControlPointSetXml, AMementoBringsBackTheVeryPointsInTheirOrderWithTheirValues) {
    Observed o;
    const Ptr a = o.add(0.1, 0.2, 10);
    const Ptr b = o.add(0.3, 0.4, 20);
    const Ptr c = o.add(0.5, 0.6, 30);
    o.log.clear();
    const Memento::Ptr memento = o.set.createMemento();
    const std::vector<std::string> before = describeAll(o.set);

    // Three different changes follow the snapshot: a point removed, a value changed and a point
    // added. Undoing them must reattach b at index 1, set c back to 30 and detach d.
    o.set.removeControlPoint(b);
    c->setParameterValue(String("brightness"), 99);
    const Ptr d = o.set.addControlPoint();
    o.log.clear();

    o.set.setMemento(memento);
    EXPECT_EQ(o.set.controlPoint(0), a);
    EXPECT_EQ(o.set.controlPoint(1), b);
    EXPECT_EQ(o.set.controlPoint(2), c);
    EXPECT_EQ(describeAll(o.set), before);
    EXPECT_TRUE(d->isDetached());
    EXPECT_FALSE(b->isDetached());
    EXPECT_EQ(o.log, (std::vector<std::string>{"added 2", "removed 4"}));
    // Restoring does not turn the id counter back. Point d used 4, so the next id is 5 and no
    // number is given out twice.
    EXPECT_EQ(o.set.allocateID(), 5u);
}

TEST(ControlPointSetXml, AMementoThatOnlyReordersSwapsBackAndReportsTheStructure) {
    Observed o;
    const Ptr a = o.add(0.1, 0.2, 10);
    const Ptr b = o.add(0.3, 0.4, 20);
    const Memento::Ptr reversed = o.set.createMemento();
    // Edits the snapshot directly so that it holds the same two points in another order. Restoring
    // it then has nothing to add or remove, and the new order is announced by "structure" alone.
    std::swap(reversed->_points[0], reversed->_points[1]);
    o.log.clear();
    o.set.setMemento(reversed);
    EXPECT_EQ(o.set.controlPoint(0), b);
    EXPECT_EQ(o.set.controlPoint(1), a);
    EXPECT_EQ(o.log, (std::vector<std::string>{"structure"}));
}

TEST(ControlPointSetXml, AMementoWrittenAndReadBackIsTheSameSnapshotOfTheSameObjects) {
    Observed o;
    groupedPair(o);
    // 1.0000001f is the next float above 1; with only seven digits it would be written as 1 and
    // the comparison of parameters below would fail.
    o.add(0.7777777, 0.1, 1.0000001f);
    const Memento::Ptr memento = o.set.createMemento();

    const Document::Ptr doc = Document::create(String("memento"));
    o.set.serializeMemento(memento, doc->rootNode());
    const std::string text = compact(doc->rootNode());
    // Maps a group id to the id of its parent: group 1 is led by point 2.
    EXPECT_NE(text.find("<groupcp><groupcpitem key=\"1\" val=\"2\"/></groupcp>"),
              std::string::npos);

    const Memento::Ptr back = o.set.deserializeMemento(doc->rootNode());
    ASSERT_EQ(back->_points.size(), memento->_points.size());
    for (size_t i = 0; i < back->_points.size(); ++i) {
        // The objects are compared by pointer: reading finds the points still in the set by their
        // ids and refers to them without making new ones.
        EXPECT_EQ(back->_points[i]._cp, memento->_points[i]._cp);
        EXPECT_EQ(back->_points[i].groupID, memento->_points[i].groupID);
        EXPECT_EQ(back->_points[i].center[0], memento->_points[i].center[0]);
        EXPECT_EQ(back->_points[i].center[1], memento->_points[i].center[1]);
        EXPECT_EQ(back->_points[i].parameters, memento->_points[i].parameters);
    }
    EXPECT_EQ(back->groupParents, memento->groupParents);
    EXPECT_EQ(back->newGroupID, memento->newGroupID);

    const Document::Ptr again = Document::create(String("memento"));
    o.set.serializeMemento(back, again->rootNode());
    EXPECT_EQ(compact(again->rootNode()), text);
}

TEST(ControlPointSetXml, AReadMementoRevivesPointsRemovedSinceAsDetachedObjects) {
    Observed o;
    o.add(0.1, 0.2, 10);
    const Ptr b = o.add(0.3, 0.4, 20);
    const Document::Ptr doc = Document::create(String("memento"));
    o.set.serializeMemento(o.set.createMemento(), doc->rootNode());
    // The memento now exists only as text that names a point no longer in the set. Reading it must
    // still supply an object for id 2, which setMemento() then puts back with its saved
    // brightness.
    o.set.removeControlPoint(b);

    const Memento::Ptr back = o.set.deserializeMemento(doc->rootNode());
    o.set.setMemento(back);
    ASSERT_EQ(o.set.numControlPoints(), 2);
    EXPECT_EQ(o.set.controlPoint(1)->id(), 2u);
    EXPECT_EQ(o.set.controlPoint(1)->parameterValue(String("brightness")), 20.0f);

    // Has the group counter but no "groupcp" child, which is required even though there are no
    // groups to list.
    const Document::Ptr broken = Document::loadFromData(String("<memento newgid=\"1\"/>"));
    try {
        o.set.deserializeMemento(broken->rootNode());
        ADD_FAILURE() << "no exception";
    } catch (const lumo::xml::XmlException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "unnamednamespace::ControlPointSet Cannot find node groupcp");
    }
}

}  // namespace cpxmltest
}  // namespace lumo::guiext
