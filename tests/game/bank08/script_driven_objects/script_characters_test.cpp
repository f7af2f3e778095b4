// The handler the script-driven characters share: who stays on the first
// frame, which script starts, the first-frame extras, and the later frames.
#include "script_driven_objects.h"

#include <functional>

namespace {

using namespace sdo;

// A script that adds one to local_3f each frame it runs.
std::vector<uint8_t> counting(uint16_t at) {
    // The last two bytes are the script's own address, high byte first. A run stops with the
    // pointer at offset 5, on those two bytes, and the next run goes back through them to the
    // start, so local_3f counts the runs.
    return {0x94, 0x7F, 0x01, 0xD7, 0x00, uint8_t(at >> 8), uint8_t(at)};
}

TEST(ScriptCharacters, FirstFramePresenceAndScript) {
    // setup runs after the record is made and before the frame. sub_id_after matters because some
    // ids replace their sub_id by the list index they worked out, such as 6 by 11 for id 0x37.
    struct Case {
        const char* what;
        uint8_t id, sub_id;
        std::function<void(Machine&)> setup;
        uint16_t script;    // 0: deleted
        uint8_t sub_id_after, param_after;
    };
    // Returns a setup that writes the variant and then sets the flags. The inner lambda copies f
    // and variant, because it runs in the case loop, long after this call's parameters are gone.
    auto flags = [](std::vector<uint8_t> f, uint8_t variant = 0) {
        return [f, variant](Machine& m) {
            m.ram(0xCC01, {variant});
            for (uint8_t n : f) m.flag(n);
        };
    };
    auto nothing = [](Machine&) {};
    // Most cases come in pairs around one condition: the same sub_id with a flag, variant or level
    // changed, so that a record stays in one and goes in the other. Id 0x3A with sub_id 3 stays
    // with no flag set, where id 0x24 goes, though both start the script at 0x4FE4.
    Case cases[] = {
        {"0x33 sub_id 0x85: list index 5, param the whole byte", 0x33, 0x85, nothing, 0x5108, 0x05, 0x85},
        {"0x24, variant 0, flag 0x28: sub_id 3 stays", 0x24, 3, flags({0x28}), 0x4FE4, 3, 0},
        {"0x24, variant 0, flag 0x28: sub_id 0 goes", 0x24, 0, flags({0x28}), 0, 0, 0},
        {"0x24, variant 0, flag 0x28: sub_id 2 goes", 0x24, 2, flags({0x28}), 0, 0, 0},
        {"0x24, variant 0: sub_id 3 goes", 0x24, 3, flags({}), 0, 0, 0},
        {"0x24, variant 0: sub_id 2 stays", 0x24, 2, flags({}), 0x4FC8, 2, 0},
        {"0x24, variant 1: sub_id 3 goes", 0x24, 3, flags({}, 1), 0, 0, 0},
        {"0x24, variant 1: sub_id 1 stays", 0x24, 1, flags({0x28}, 1), 0x4FC8, 1, 0},
        {"0x24, variant 1, 0x1E without 0x1F: sub_id 0 goes", 0x24, 0, flags({0x1E}, 1), 0, 0, 0},
        {"0x24, variant 1, 0x1E without 0x1F: sub_id 3 goes", 0x24, 3, flags({0x1E}, 1), 0, 0, 0},
        {"0x24, variant 1, 0x1E and 0x1F: sub_id 2 stays", 0x24, 2, flags({0x1E, 0x1F}, 1), 0x4FC8, 2, 0},
        {"0x24, variant 1, 0x1E and 0x1F: sub_id 3 goes", 0x24, 3, flags({0x1E, 0x1F}, 1), 0, 0, 0},
        {"0x37 sub_id 6: index 11", 0x37, 6, nothing, 0x5170, 11, 0},
        {"0x37 sub_id 5 at level 8", 0x37, 5, flags({0x1F}, 1), 0, 0, 0},
        {"0x2D sub_id 1 at level 1: index 1", 0x2D, 1, flags({0x18}), 0x50AB, 1, 0},
        {"0x2D sub_id 1 at level 0 goes", 0x2D, 1, nothing, 0, 0, 0},
        {"0x2D sub_id 6 at level 10", 0x2D, 6, flags({0x28}), 0x50BA, 10, 0},
        {"0x2D sub_id 0 at level 1 goes", 0x2D, 0, flags({0x18}), 0, 0, 0},
        {"0x3C at level 5: the level is the index", 0x3C, 0,
         [](Machine& m) { m.item(0x40, 0x80); }, 0x51A7, 5, 0},
        {"0x3D at level 9", 0x3D, 0, [](Machine& m) { m.ram(0xCC01, {1}); m.item(0x40, 0x06); }, 0x51D3, 9, 0},
        {"0x36 sub_id 2 at tier 2", 0x36, 2, [](Machine& m) { m.item(0x40, 0x80); }, 0x5146, 2, 0},
        {"0x36 sub_id 2 at tier 1 goes", 0x36, 2, [](Machine& m) { m.item(0x40, 0x08); }, 0, 0, 0},
        {"0x39 sub_id 4 at tier 4", 0x39, 4, flags({0x28}), 0x5184, 4, 0},
        {"0x29", 0x29, 0, nothing, 0x5041, 0, 0},
        {"0x3A takes the list of 0x24 without its test", 0x3A, 3, nothing, 0x4FE4, 3, 0},
        {"0x2F", 0x2F, 0, nothing, 0x50BD, 0, 0},
        {"0x3F", 0x3F, 0, nothing, 0x51F1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(k.id, k.sub_id);
        // Nonzero values to begin with, so the zeros expected below prove that the first frame
        // clears both bytes.
        m.set_field(kLocal38, {0x11, 0x22});
        m.room_flag_byte(0x40); // no secondary object for 0x2C
        k.setup(m);
        // The counting script goes to the address the case expects, so for ids that run it in the
        // first frame the count also confirms that this address was used.
        if (k.script) m.put_script(k.script, counting(k.script));
        m.watch("func_15e9");
        m.frame("func_08_56b5");
        if (!k.script) {
            // Nothing more is compared for a deleted record, as its fields no longer tell anything
            // about the set-up.
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubId), k.sub_id_after);
        EXPECT_EQ(m.field(kParam), k.param_after);
        EXPECT_EQ(m.field(kLocal38), 0);
        EXPECT_EQ(m.field(kLocal39), 0);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        // These two ids run their script twice within the first frame, which leaves the pointer at
        // offset 5. The others just store the script's start and leave running it to the next
        // frame.
        if (k.id == 0x33 || k.id == 0x36) {
            EXPECT_EQ(m.field(kLocal3F), 2) << "the script ran twice";
            EXPECT_EQ(m.pointer(), k.script + 5);
        } else {
            EXPECT_EQ(m.pointer(), k.script);
            EXPECT_EQ(m.field(kLocal3F), 0);
        }
    }
}

// The 0x24 test comes after the graphics set-up, the progress tests before.
TEST(ScriptCharacters, DeletionOrderAroundTheGraphics) {
    // Both records are due to go: id 0x24 with sub_id 3 because flag 0x28 is clear in variant 0,
    // id 0x2D with sub_id 0 because flag 0x18 makes level 1. The count of func_15e9 calls then
    // tells which test came before the graphics.
    for (bool id24 : {true, false}) {
        SCOPED_TRACE(id24 ? "id 0x24" : "id 0x2D");
        Machine m;
        m.record(id24 ? 0x24 : 0x2D, id24 ? 3 : 0);
        m.flag(0x18);
        m.watch("func_15e9");
        m.frame("func_08_56b5");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.calls_of("func_15e9").size(), id24 ? 1u : 0u);
    }
}

TEST(ScriptCharacters, Id38KeepsTheSectionsTextEntry) {
    struct Case {
        uint8_t sub_id, section, entry;
    } cases[] = {
        {0, 0, 0x00}, {0, 0xFF, 0x00}, {1, 4, 0x77},
        // Past the table: the byte put there below.
        {0, 0x45, 0x5E},
    };
    // Sections 1-11: the table's bytes 0-10.
    const uint8_t entries[11] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Section n reads byte n - 1, so section 4 gives 0x01 and section 11 gives 0x02. Section 0x45
    // reads byte 0x44 the same way, well past the 11 entries.
    for (uint8_t section = 1; section <= 11; section++) all.push_back({0, section, entries[section - 1]});
    for (const Case& k : all) {
        SCOPED_TRACE("sub_id " + std::to_string(k.sub_id) + " section " + std::to_string(k.section));
        Machine m;
        m.record(0x38, k.sub_id);
        m.ram(0xCC55, {k.section});
        // The filler shows what sub_id 1 leaves alone: it keeps 0x77 in both bytes, while sub_id 0
        // gets the entry in the first and 0x33 in the second.
        m.set_field(kLocal32, {0x77, 0x77});
        m.set_field(kLocal38, {0x11, 0x22});
        m.put_rom(0x08, 0x576C + 0x44, {0x5E}); // inside the later frames' code, which this frame does not run
        m.frame("func_08_56b5");
        EXPECT_EQ(m.field(kLocal32), k.entry);
        EXPECT_EQ(m.wram(1, kRecord + kLocal38, 2), (std::vector<uint8_t>{0, 0})) << "the common end";
        EXPECT_EQ(m.field(kLocal33), k.sub_id ? 0x77 : 0x33);
        // Its list has one word: sub_id 1 reads the next id's first.
        EXPECT_EQ(m.pointer(), k.sub_id ? 0x517E : 0x5176);
    }
}

TEST(ScriptCharacters, Id2CMakesItsSecondaryObject) {
    // full fills the first byte of the records at offset 0xC0 in pages 0xD0 to 0xDF. Room flags of
    // 0xBF have every bit but bit 6, which shows that no other bit holds the object back.
    struct Case {
        const char* what;
        uint8_t room_flags;
        bool full, made;
    } cases[] = {
        {"bit 6 clear", 0xBF, false, true},
        {"bit 6 set", 0x40, false, false},
        {"no record free", 0x00, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x2C, 0);
        m.room_flag_byte(k.room_flags);
        if (k.full)
            for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
        m.frame("func_08_56b5");
        EXPECT_EQ(m.pointer(), 0x5072);
        // The byte at 0x09A8 supplies the high half of the flag byte's address, and 0x21 is the
        // low half.
        EXPECT_EQ(m.byte(uint16_t(m.read(0x09A8) << 8 | 0x21)), k.room_flags) << "the room's flags only read";
        // Fourteen bytes reach offset 0x0D, the last one that the made object is checked for, so a
        // set-up carried on in page 0xE0 after a failed search would show.
        EXPECT_EQ(m.bytes(0xE0C0, 14), (std::vector<uint8_t>(14, 0))) << "nothing written past the records";
        if (k.made) {
            EXPECT_EQ(m.byte(0xD0C0), 1);
            EXPECT_EQ(m.byte(0xD0C1), 0x06);
            EXPECT_EQ(m.byte(0xD0CB), 0x38);
            EXPECT_EQ(m.byte(0xD0CD), 0x68);
        } else if (!k.full) {
            // Checked only when records were free; in the full case the test itself has put 1
            // there.
            EXPECT_EQ(m.byte(0xD0C0), 0);
        }
    }
}

// Later frames: the script every frame; the turn unless param's bit 7.
TEST(ScriptCharacters, LaterFramesRunTheScriptAndTurn) {
    for (uint8_t param : {0x00, 0x85, 0x80, 0x01}) {
        SCOPED_TRACE("param " + std::to_string(param));
        Machine m;
        m.record(0x33, 5);
        m.set_field(kParam, {param});
        m.set_field(kState, {1});
        // The pointer field is low byte first, so this is 0x5108, where the next line puts the
        // script. Inside the script the address has the opposite order.
        m.set_field(kPointer, {0x08, 0x51});
        m.put_script(0x5108, counting(0x5108));
        m.watch("func_2646");
        m.watch("func_2686");
        m.frame("func_08_56b5");
        EXPECT_EQ(m.field(kLocal3F), 1) << "the script ran in this frame";
        // Bit 7 of param alone decides: 0x80 and 0x85 skip func_2646, 0x00 and 0x01 call it.
        // func_2686 is called once in either case.
        EXPECT_EQ(m.calls_of("func_2646").size(), param & 0x80 ? 0u : 1u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_FALSE(m.deleted());
    }
}

// An ended script leaves the record standing.
TEST(ScriptCharacters, AnEndedScriptKeepsTheRecord) {
    Machine m;
    m.record(0x29, 0);
    m.set_field(kState, {1});
    // Low byte first: the script at 0x5041, whose single byte 0x00 ends it at once.
    m.set_field(kPointer, {0x41, 0x50});
    m.put_script(0x5041, {0x00});
    m.frame("func_08_56b5");
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kState), 1);
}

// A state a script sets past the two runs nothing. The RST 00 drops bit
// 7: state 0x80 is the set-up (of a sub_id that stays), and the record
// ends as from state 0 but for that bit.
TEST(ScriptCharacters, StatePastTheTableRunsNothing) {
    // With bit 7 dropped, 0x82 is 2 and 0xFF is 0x7F, both still past the two states.
    for (uint8_t state : {2, 3, 0x82, 0xFF}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.record(0x24, 0);
        m.set_field(kState, {state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame("func_08_56b5");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    std::vector<uint8_t> after[2];
    for (uint8_t state : {0x00, 0x80}) {
        Machine m;
        // Sub_id 2 stays when the variant is 0 and flag 0x28 is clear, so the set-up runs to its
        // end and leaves a full record to compare.
        m.record(0x24, 2);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kState, {state});
        m.frame("func_08_56b5");
        // state >> 7 is 0 for state 0x00 and 1 for 0x80, which gives each start its own slot.
        after[state >> 7] = m.wram(1, kRecord, 0x40);
        after[state >> 7][kState] &= 0x7F;
    }
    // Needed because two set-ups that did nothing would also compare equal: 0x80 with bit 7 masked
    // off is 0, the same as the other start.
    EXPECT_NE(after[0][kState], 0) << "the set-up ran";
    EXPECT_EQ(after[1], after[0]);
}

} // namespace
