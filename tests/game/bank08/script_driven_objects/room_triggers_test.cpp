// The one-shot effect (0x56), the area-variant change (0x15), the floor and
// warp triggers (0x1F), the section script carrier (0x20) and the room
// event with its shake and block change (0x21).
#include "script_driven_objects.h"

#include <functional>

namespace {

using namespace sdo;

// Gives the A register of each func_0c74 call in call order. The function has to be watched before
// the frame runs, and the calls are those of the latest frame only.
std::vector<uint8_t> sounds(const Machine& m) {
    std::vector<uint8_t> out;
    for (const gbx::Call& c : m.calls_of("func_0c74")) out.push_back(c.a);
    return out;
}

// One frame with B as the loop may leave it; the other registers as frame() sets them.
void frame_b(Machine& m, const char* entry, uint8_t b) {
    m.regs(0x5A, b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    // A failed run is reported but does not stop the caller, whose own checks still follow.
    gbx::Result r = m.call(m.address(entry));
    EXPECT_TRUE(r.ok) << r.failure;
}

TEST(OneShotEffect, PlaysOnceAndGoes) {
    // Only param 1 gives priority 1; 0 and 2 both give 2, so the test is for equality and not for
    // a bit or a range. The draw flags are 0x80 plus the priority on the first frame and stay
    // untouched later.
    struct Case {
        const char* what;
        uint8_t state, param, anim_param;
        uint8_t draw_flags;
        bool deleted, sound;
    } cases[] = {
        {"first frame, param 1: priority 1", 0, 0x01, 0x00, 0x81, false, true},
        {"first frame, param 0: priority 2", 0, 0x00, 0x00, 0x82, false, true},
        {"first frame, param 2: priority 2", 0, 0x02, 0x00, 0x82, false, true},
        {"later: the tick", 1, 0x00, 0x00, 0x00, false, false},
        {"later: param 0xFF ends it", 1, 0x00, 0xFF, 0x00, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x56, 0);
        m.animations(0x56, {{0x02, 0x00, 0x00}});
        // Param and state are neighbouring bytes, so one write sets both; the order in the braces
        // matters.
        m.set_field(kParam, {k.param, k.state});
        m.set_field(kAnimCounter, {0x05, k.anim_param});
        m.watch("func_0c74");
        m.frame("func_08_5115");
        EXPECT_EQ(m.deleted(), k.deleted);
        if (k.deleted) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(sounds(m), k.sound ? std::vector<uint8_t>{0x6F} : std::vector<uint8_t>{});
        // On the first frame the counter 5 is replaced by the 2 of the animation set above. A tick
        // in the same frame would leave 1. On a later frame the tick takes 5 to 4.
        EXPECT_EQ(m.field(kAnimCounter), k.state ? 4 : 2) << "no tick on the first frame";
    }
}

TEST(AreaVariantChange, NextVariantTheItemAllows) {
    // The low four bits of variants say which variants may be chosen. The search starts one above
    // the current variant and wraps after 3: with 0x05 from 1 it stops at 2, with 0x09 from 3 it
    // wraps to 0. With 0x04 from 2 it passes 3, 0 and 1 and comes back to 2, which still counts as
    // a change with reload and effect.
    struct Case {
        const char* what;
        uint8_t variants, variant, group, cutscene, defeated, area;
        uint8_t variant_after, reload;
        bool effect;
    } cases[] = {
        {"bits 0 and 3, from 3: wraps to 0", 0x09, 3, 0, 0, 0, 0x10, 0, 2, true},
        {"bits 1 and 2, from 1", 0x06, 1, 0, 0, 0, 0x10, 2, 2, true},
        {"only the current bit: the same variant", 0x04, 2, 0, 0, 0, 0x10, 2, 2, true},
        {"bit 7 alone: nothing", 0x80, 1, 0, 0, 0, 0x10, 1, 0, false},
        {"area 0xF1: unchanged, but the sound and the fade", 0x01, 2, 0, 0, 0, 0xF1, 2, 0, true},
        {"another map group", 0x0F, 1, 3, 0, 0, 0x10, 1, 0, false},
        {"in a cutscene", 0x0F, 1, 0, 1, 0, 0x10, 1, 0, false},
        {"the player defeated", 0x0F, 1, 0, 0, 1, 0x10, 1, 0, false},
        {"in a cutscene with the player defeated", 0x0F, 1, 0, 1, 1, 0x10, 1, 0, false},
        {"map group 4", 0x0F, 1, 4, 0, 0, 0x10, 1, 0, false},
        {"bits 0 and 2, from 1: upward to 2", 0x05, 1, 0, 0, 0, 0x10, 2, 2, true},
        {"bits 0 and 4, from 3: bit 4 never stops it", 0x11, 3, 0, 0, 0, 0x10, 0, 2, true},
        {"bits 4-6 alone: nothing, as no bit would stop the search", 0x70, 1, 0, 0, 0, 0x10, 1, 0, false},
        {"bit 6 alone: nothing", 0x40, 2, 0, 0, 0, 0x10, 2, 0, false},
        {"bit 3 alone, from 1: variant 3", 0x08, 1, 0, 0, 0, 0x10, 3, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x15, 0);
        m.ram(0xC6B0, {k.variants});
        m.ram(0xCC49, {k.group});
        m.ram(0xCC4D, {k.area, k.variant});
        m.ram(0xCC02, {k.cutscene});
        m.ram(0xCC34, {k.defeated});
        // The 7 is there to be replaced: a fade sets the delay to 2, so a 7 left after the frame
        // proves that no fade began.
        m.ram(0xC4AD, {0x07});
        m.watch("func_0c74");
        m.frame("func_08_5138");
        // The record goes in every row, also where nothing is changed, so the change is tried once
        // and not again on later frames.
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCC4E), k.variant_after);
        EXPECT_EQ(m.byte(0xCC68), k.reload);
        EXPECT_EQ(m.byte(0xC4AD), k.effect ? 2 : 7) << "palette_fade_delay";
        EXPECT_EQ(sounds(m), k.effect ? std::vector<uint8_t>{0x5C} : std::vector<uint8_t>{});
    }
}

// The contact test of the triggers: the controlled character on the
// record's place or far away.
void controlled_at(Machine& m, uint8_t page, bool touching) {
    // Puts the controlled character at Y 0x48, X 0x58 or at 0x10, 0x10. A caller that wants
    // contact must place the record at 0x48, 0x58 itself. The far place stays apart even for the
    // widest trigger: the X distance is 0x48, while the half-widths 0x18 and 0x04 add up to 0x1C.
    m.ram(0xCC48, {page});
    m.ram(uint16_t(page << 8), {0x01});
    m.ram(uint16_t(page << 8 | 0x0B), {uint8_t(touching ? 0x48 : 0x10), 0x00, uint8_t(touching ? 0x58 : 0x10), 0, 0});
    m.ram(uint16_t(page << 8 | 0x26), {0x04, 0x04});
}

TEST(FloorAndWarpTriggers, FloorCell) {
    // The record at Y 0x48, X 0x58 stands on cell 0x45: the high digit of Y, then that of X. Its
    // map byte is therefore 0xCF45. That byte is 0x11 while untouched, 0x20 once armed and 0xEB
    // when the cell has been stood on. The second and third rows differ only in where the player
    // stands, and show that arming and triggering can share a frame.
    struct Case {
        const char* what;
        uint8_t state, transition, airborne, tile_position;
        uint8_t state_after, cell;
        bool deleted;
    } cases[] = {
        {"waits for a transition with bit 0", 0, 0x02, 0, 0x45, 0, 0x11, false},
        {"armed: the map byte only", 0, 0x03, 0, 0x12, 1, 0x20, false},
        {"armed and stood on at once", 0, 0x03, 0, 0x45, 1, 0xEB, true},
        {"in the air over it", 1, 0x00, 1, 0x45, 1, 0x11, false},
        {"stood on", 1, 0x00, 0, 0x45, 1, 0xEB, true},
    };
    // Sub_ids 0 and 1 are the same trigger; B as the loop leaves it, odd or even.
    for (uint8_t sub_id : {0, 1}) for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.what) + " sub_id " + std::to_string(sub_id));
        Machine m;
        m.record(0x1F, sub_id);
        m.set_field(kState, {k.state});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.ram(0xCF45, {0x11});
        m.ram(0xCD00, {k.transition});
        m.ram(0xCC77, {k.airborne});
        m.ram(0xCCB3, {k.tile_position});
        m.ram(0xCCA4, {0x00});
        // B gets the opposite parity of the sub_id, so code that took B for the sub_id would not
        // pass by luck.
        frame_b(m, "func_08_516c", sub_id ? 0x5A : 0x5B);
        EXPECT_EQ(m.byte(0xCF45), k.cell);
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.byte(0xCCA4), k.deleted ? 0x81 : 0x00);
        if (!k.deleted) { EXPECT_EQ(m.field(kState), k.state_after); }
    }
}

TEST(FloorAndWarpTriggers, Warps) {
    // Sub_ids 0x02 to 0x04 need the second character, page 0xD1, and contact. 0x05 to 0x07 need
    // that character but no contact. 0x08 to 0x0D need contact and bit 7 of the ground byte, which
    // is why 0x7F fails and 0x80 passes. A transition of 0x01 holds a forced warp back, while
    // 0x02, with bit 0 clear, lets it go. In the warped rows state_after is not compared.
    struct Case {
        const char* what;
        uint8_t sub_id, state, controlled, transition, ground;
        bool touching;
        uint8_t state_after;
        bool warped;
        std::vector<uint8_t> request; // CC63-CC67 after a warp
        uint8_t transition_after;
    } cases[] = {
        {"0x02 set up in contact: state 2", 0x02, 0, 0xD0, 0, 0, true, 2, false, {}, 0},
        {"0x02 set up apart: state 1", 0x02, 0, 0xD0, 0, 0, false, 1, false, {}, 0},
        {"0x02 held while in contact", 0x02, 2, 0xD1, 0, 0, true, 2, false, {}, 0},
        {"0x02 contact ended: armed", 0x02, 2, 0xD1, 0, 0, false, 1, false, {}, 0},
        {"0x03 with the first character: no warp", 0x03, 1, 0xD0, 0, 0, true, 1, false, {}, 0},
        {"0x04 touched by the second character", 0x04, 1, 0xD1, 0, 0, true, 0, true, {0x05, 0x0D, 0x00, 0x97, 0x03}, 1},
        {"0x04 apart from the second character: armed", 0x04, 1, 0xD1, 0, 0, false, 1, false, {}, 0},
        {"0x06 waits for bit 0 of the transition", 0x06, 1, 0xD1, 0x01, 0, false, 1, false, {}, 1},
        {"0x07 with the first character: the lock holds", 0x07, 2, 0xD0, 0x00, 0, false, 2, false, {}, 0},
        {"0x06 armed with the first character: the lock holds", 0x06, 1, 0xD0, 0x00, 0, false, 1, false, {}, 0},
        {"0x09 set up: radii 2", 0x09, 0, 0xD0, 0, 0x00, true, 1, false, {}, 0},
        {"0x05 forced, warp_transition kept", 0x05, 2, 0xD1, 0x02, 0, false, 0, true, {0x00, 0x2E, 0x77, 0x61, 0x03}, 1},
        {"0x0A without the ground effect", 0x0A, 1, 0xD0, 0, 0x7F, true, 1, false, {}, 0},
        {"0x0A with it", 0x0A, 1, 0xD0, 0, 0x80, true, 0, true, {0x87, 0xE4, 0x01, 0x02, 0x03}, 0},
        {"0x0C with it", 0x0C, 1, 0xD0, 0, 0x80, true, 0, true, {0x87, 0xE7, 0x01, 0x0D, 0x03}, 0},
        {"0x09 with it", 0x09, 1, 0xD0, 0, 0x80, true, 0, true, {0x87, 0xE1, 0x01, 0x0B, 0x03}, 0},
        {"0x0B with it", 0x0B, 1, 0xD0, 0, 0x80, true, 0, true, {0x87, 0xE6, 0x01, 0x02, 0x03}, 0},
        {"0x08 apart", 0x08, 1, 0xD0, 0, 0x80, false, 1, false, {}, 0},
        {"0x08 with it", 0x08, 1, 0xD0, 0, 0x80, true, 0, true, {0x87, 0xE0, 0x01, 0x02, 0x03}, 0},
        {"0x0D: the fixed destination", 0x0D, 1, 0xD0, 0, 0x80, true, 0, true, {0x85, 0x12, 0x05, 0x29, 0x03}, 0},
        {"0x0D apart", 0x0D, 1, 0xD0, 0, 0x80, false, 1, false, {}, 0},
        {"0x0D without the ground effect", 0x0D, 1, 0xD0, 0, 0x00, true, 1, false, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x1F, k.sub_id);
        m.set_field(kState, {k.state});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kRadiusY, {0x04, 0x04});
        // A case that starts past state 0 skips the set-up, so the destination which the first
        // frame would have loaded is put into the record by hand. Sub_ids from 8 up take nothing
        // from these rows.
        if (k.state) {
            const uint8_t rows[6][3] = {{0x05, 0xBC, 0x97}, {0x05, 0xBD, 0x97}, {0x05, 0x0D, 0x97},
                                        {0x00, 0x2E, 0x61}, {0x00, 0x2E, 0x75}, {0x00, 0x5A, 0x54}};
            if (k.sub_id >= 2 && k.sub_id <= 7)
                m.set_field(kLocal30, {rows[k.sub_id - 2][0], rows[k.sub_id - 2][1], rows[k.sub_id - 2][2]});
        }
        controlled_at(m, k.controlled, k.touching);
        m.ram(0xCD00, {k.transition});
        m.ram(0xCC78, {k.ground});
        // The request area starts with marker values. In the forced warp's row the third byte is
        // still 0x77, so that warp leaves it alone, while sub_id 0x04 sets it to 0. The last byte
        // starts at 0 and becomes 3 with every warp here, so it also serves as the sign that none
        // was made.
        m.ram(0xCC63, {0x11, 0x22, 0x77, 0x44, 0x00});
        m.ram(0xCCAA, {0x00, 0x5A});
        m.ram(0xCC51, {0x33});
        m.ram(0xCCA4, {0x00});
        m.frame("func_08_516c");
        if (k.warped) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.wram(0, 0xCC63, 5), k.request);
            EXPECT_EQ(m.byte(0xCD00), k.transition_after);
            // The forced warps freeze the game and mark the music as changed; the other kinds must
            // leave both bytes at the values set above.
            bool forced = k.sub_id >= 5 && k.sub_id <= 7;
            EXPECT_EQ(m.byte(0xCCA4), forced ? 0xFF : 0x00) << "freeze_flags";
            EXPECT_EQ(m.byte(0xCC51), forced ? 0xFF : 0x33) << "music_playing";
            continue;
        }
        EXPECT_EQ(m.field(kState), k.state_after);
        EXPECT_EQ(m.byte(0xCC67), 0) << "no warp";
        // Here k.state is the state before the frame. The frame that sets the trigger up or waits
        // for contact to end must not write the byte, even when it leaves the record in state 1.
        if (k.sub_id <= 4) { EXPECT_EQ(m.byte(0xCCAA), k.state == 1 ? kPage : 0) << "written in state 1 only"; }
        // The byte starts at 0x5A, so both results are real writes: the lock is taken with the
        // record's page while the first character is controlled, and released with 0 for the
        // second.
        if (k.sub_id >= 5 && k.sub_id <= 7) { EXPECT_EQ(m.byte(0xCCAB), k.controlled == 0xD1 ? 0 : kPage); }
        if (k.sub_id >= 8) {
            EXPECT_EQ(m.wram(1, kRecord + kRadiusY, 2), (std::vector<uint8_t>(2, k.state == 0 ? 2 : 4))) << "set on the first frame only";
        }
        // The set-up rows of this table are those of sub_id 0x02, so the destination compared is
        // the first one. The other sub_ids have their first frame checked in
        // SecondCharacterWarpRows.
        if (k.sub_id >= 2 && k.sub_id <= 4 && k.state == 0) {
            EXPECT_EQ(m.field(kRadiusY), 0x0A);
            EXPECT_EQ(m.field(kRadiusX), k.sub_id == 2 ? 0x10 : 0x18);
            EXPECT_EQ(m.wram(1, kRecord + kLocal30, 3), (std::vector<uint8_t>{0x05, 0xBC, 0x97}));
        }
    }
}

// The destinations and half-widths of the second character's warps, row
// by row as the table gives them.
TEST(FloorAndWarpTriggers, SecondCharacterWarpRows) {
    // Each row is indexed by sub_id - 2 and holds three destination bytes, then the half-width in
    // X. The forced warps 0x05 to 0x07 have half-width 0, as they do not wait for contact, but
    // still get the common 0x0A in Y.
    const uint8_t rows[6][4] = {{0x05, 0xBC, 0x97, 0x10}, {0x05, 0xBD, 0x97, 0x18}, {0x05, 0x0D, 0x97, 0x18},
                                {0x00, 0x2E, 0x61, 0x00}, {0x00, 0x2E, 0x75, 0x00}, {0x00, 0x5A, 0x54, 0x00}};
    for (uint8_t sub_id = 2; sub_id <= 7; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0x1F, sub_id);
        controlled_at(m, 0xD0, false);
        m.frame("func_08_516c");
        const uint8_t* row = rows[sub_id - 2];
        EXPECT_EQ(m.wram(1, kRecord + kLocal30, 3), (std::vector<uint8_t>{row[0], row[1], row[2]}));
        EXPECT_EQ(m.field(kRadiusX), row[3]);
        EXPECT_EQ(m.field(kRadiusY), 0x0A);
        EXPECT_EQ(m.field(kState), 1);
    }
}

// A sub_id past the table's 14 kinds is ignored: the record stays as it
// is. The RST 00 drops bit 7: 0x80 and 0x81 are floor cells.
TEST(FloorAndWarpTriggers, SubIdPastTheTableIsIgnored) {
    // 0x8E and 0xFF show that the limit is applied after bit 7 is dropped: they become 0x0E and
    // 0x7F, both past the last kind 0x0D.
    for (uint8_t sub_id : {0x0E, 0x0F, 0x7F, 0x8E, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0x1F, sub_id);
        controlled_at(m, 0xD0, true);
        // All 0x40 bytes are compared, so the frame may not even advance the state. The controlled
        // character is set to the contact position, to give a wrongly chosen kind something to
        // react to.
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame("func_08_516c");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    for (uint8_t sub_id : {0x80, 0x81}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0x1F, sub_id);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.ram(0xCF45, {0x11});
        m.ram(0xCD00, {0x03});
        // The player stands on cell 0x12 and not on the record's 0x45, so the frame stops at the
        // armed state instead of going on to the trigger.
        m.ram(0xCCB3, {0x12});
        m.frame("func_08_516c");
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(0xCF45), 0x20) << "armed: the map byte";
    }
}

// The forced warps' first frame keeps them running while the loop is
// restricted and stops the music.
TEST(FloorAndWarpTriggers, ForcedWarpSetUp) {
    Machine m;
    m.record(0x1F, 0x07);
    controlled_at(m, 0xD0, false);
    m.ram(0xCC51, {0x33});
    m.frame("func_08_516c");
    // Bit 7 is added to the enabled byte, whose value for an ordinary live record is 1. The music
    // byte is 0 here and becomes 0xFF only when the warp is made.
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.byte(0xCC51), 0);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, kRecord + kLocal30, 3), (std::vector<uint8_t>{0x00, 0x5A, 0x54}));
}

TEST(SectionScript, ScriptBySectionAndSubId) {
    struct Case {
        uint8_t section, sub_id;
        uint16_t script;  // 0: deleted
    } cases[] = {
        {0x00, 1, 0x4B78}, {0x03, 4, 0x4BE8}, {0x06, 14, 0x4CCF}, {0x07, 12, 0x4CE8},
        {0x0A, 2, 0x4DCD}, {0x0B, 2, 0x4DCD}, {0x09, 0, 0x4DC2}, {0xFF, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("section " + std::to_string(k.section) + " sub_id " + std::to_string(k.sub_id));
        Machine m;
        m.record(0x20, k.sub_id);
        m.ram(0xCC55, {k.section});
        // The two bytes start nonzero and must be cleared in every row, also for section 0xFF,
        // where the record then goes without a script.
        m.ram(0xCFC1, {0x12, 0x34});
        // Each script's first frame adds one to local_3f and waits.
        if (k.script) m.put_script(k.script, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
        m.frame("func_08_52d4");
        EXPECT_EQ(m.wram(0, 0xCFC1, 2), (std::vector<uint8_t>{0, 0}));
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3F), 1) << "the script's first frame ran";
        // The script put above spends three bytes on the addition and two on the wait, so the
        // pointer rests on the end byte: 0x4B78 gives 0x4B7D.
        EXPECT_EQ(m.pointer(), k.script + 5);
    }
}

// The scripts that call their routine of bank 0x15 and end: the call, with
// bank 0x15 mapped and HL and BC on the routine, then the end byte in the
// same frame, and the record gone in the next. The routine is the test's: a
// jump to its probe.
TEST(SectionScript, CallAndEnd) {
    struct Case {
        uint8_t section, sub_id;
        uint16_t script, routine;
    } cases[] = {{0x03, 4, 0x4BE8, 0x5512}, {0x06, 14, 0x4CCF, 0x5562}, {0x07, 5, 0x4D12, 0x5578},
                 {0x09, 1, 0x4DC9, 0x56E0}};
    for (const Case& k : cases) {
        SCOPED_TRACE("section " + std::to_string(k.section) + " sub_id " + std::to_string(k.sub_id));
        Machine m;
        const uint16_t probe = m.address("probe");
        // 0xC3 is the absolute jump of the Game Boy CPU, with its target low byte first. The three
        // bytes need the fallback of the next line, which covers exactly them, since the test's
        // own code has to be interpreted.
        m.put_rom(0x15, k.routine, {0xC3, uint8_t(probe), uint8_t(probe >> 8)});
        m.allow_fallback(0x15, k.routine, uint16_t(k.routine + 2));
        m.record(0x20, k.sub_id);
        m.ram(0xCC55, {k.section});
        m.frame("func_08_52d4");
        // The calls are copied out before the second frame, because calls_of then answers for that
        // frame alone.
        const std::vector<gbx::Call> calls = m.calls_of("probe");
        // The checks below read the first call, so the test has to stop here if there is none.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].hl(), k.routine);
        EXPECT_EQ(calls[0].bc(), k.routine);
        EXPECT_EQ(calls[0].rom_bank, 0x15);
        // The call takes three bytes of the script. The pointer stands on the end byte after the
        // first frame, but the record is removed only when the next frame finds it there.
        EXPECT_EQ(m.pointer(), k.script + 3) << "on the end byte";
        EXPECT_FALSE(m.deleted());
        m.frame("func_08_52d4");
        EXPECT_TRUE(m.calls_of("probe").empty());
        EXPECT_TRUE(m.deleted());
    }
}

TEST(SectionScript, LaterFrames) {
    // The first two rows have the same script, a lone end byte, and differ only in the state. The
    // set-up frame does not look for the end, so the record lives one frame longer. The enabled
    // byte 0x02 ends the record even though its script still has steps left.
    struct Case {
        const char* what;
        uint8_t enabled, state;
        std::vector<uint8_t> script;
        bool deleted, pushed;
    } cases[] = {
        {"an ended script: gone", 0x01, 1, {0x00}, true, false},
        {"an ended script in its first frame stays till the next", 0x01, 0, {0x00}, false, false},
        {"state 2: solid, then the script", 0x01, 2, {0xD7, 0x00, 0x00}, false, true},
        {"picked up and let go: gone at once", 0x02, 1, {0xD7, 0x00, 0x00}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x20, 0);
        m.set_field(kEnabled, {k.enabled});
        m.set_field(kState, {k.state});
        m.ram(0xCC55, {0x00});
        m.put_script(0x4B77, k.script);
        // The pointer is stored low byte first. It names the script of section 0, sub_id 0, so the
        // row that starts in state 0 and loads its pointer anew reaches the same bytes.
        m.set_field(kPointer, {0x77, 0x4B});
        m.watch("func_261d");
        m.frame("func_08_52d4");
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.calls_of("func_261d").size(), k.pushed ? 1u : 0u);
    }
}

// The room event: its interpreted entry, the block's collision bytes, the
// schedule of its four steps and the end.
struct Event : Machine {
    // The record is in state 0 with the room flags clear, ready for the event's first frame; tests
    // of later states overwrite what they need. The nine block cells lie in three rows 0x10 apart
    // and start as 0x55, so both a write and a missing write show up.
    Event() {
        record(0x21, 0);
        allow_fallback(0x08, 0x53C3, 0x53C6);
        room_flag_byte(0x00);
        // Each graphics step loads an empty palette entry.
        for (uint8_t list : {0x20, 0x21, 0x22, 0x23, 0x04})
            put_rom(0x04, uint16_t(0x595E + 2 * list), {0x00, 0x7F});
        // All five list pointers above lead to this one entry. The table has two bytes for each
        // list, so list 0x20 has its pointer at 0x595E + 0x40 = 0x599E.
        put_rom(0x04, 0x7F00, {0x00, 0x00});
        ram(0xCE23, {0x55, 0x55, 0x55});
        ram(0xCE33, {0x55, 0x55, 0x55});
        ram(0xCE43, {0x55, 0x55, 0x55});
        ram(0xCE00, {0x55}); // the cell a tenth pair would reach
        watch("func_0c74");
        watch("func_379c");
    }
};

TEST(RoomEvent, FirstFrame) {
    for (uint8_t flags : {0x00, 0x80}) {
        SCOPED_TRACE(flags ? "done before" : "not yet");
        Event m;
        // Bit 7 of the room flags marks the event as done. The record must then go before it
        // touches the block, so the cells keep their 0x55.
        m.room_flag_byte(flags);
        m.frame(0x53C3);
        if (flags) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.wram(0, 0xCE43, 3), (std::vector<uint8_t>{0x55, 0x55, 0x55}));
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(0xCCAA), 1);
        EXPECT_EQ(m.pointer(), 0x4DEA);
        EXPECT_EQ(m.wram(0, 0xCE23, 3), (std::vector<uint8_t>{0, 0, 0}));
        EXPECT_EQ(m.wram(0, 0xCE33, 3), (std::vector<uint8_t>{0, 0, 0}));
        // The lowest row is not cleared like the two above it but gets a pattern of its own, one
        // value for each cell.
        EXPECT_EQ(m.wram(0, 0xCE43, 3), (std::vector<uint8_t>{0x04, 0x0C, 0x08}));
        EXPECT_EQ(m.byte(0xCE00), 0x55) << "nine cells";
    }
}

// State 1: the event's script runs, a step a frame.
TEST(RoomEvent, ScriptRuns) {
    Event m;
    m.set_field(kState, {1});
    m.set_field(kPointer, {0xEA, 0x4D});
    m.put_script(0x4DEA, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
    m.frame(0x53C3);
    EXPECT_EQ(m.field(kLocal3F), 1);
    EXPECT_EQ(m.field(kState), 1);
    // The script step maps other banks while it runs, so the bank of the event's own code has to
    // be mapped again before the frame returns.
    EXPECT_EQ(m.mapped_bank(), 0x08);
    // With the player defeated the step returns at once: the bank stays.
    Event held;
    held.set_field(kState, {1});
    held.ram(0xCC34, {0x01});
    held.set_field(kPointer, {0xEA, 0x4D});
    held.put_script(0x4DEA, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
    held.frame(0x53C3);
    EXPECT_EQ(held.field(kLocal3F), 0) << "the script waits";
    EXPECT_EQ(held.mapped_bank(), 0x08);
    // The mapped bank and its shadow copy must agree, as code that later restores the bank from
    // the shadow would otherwise map the wrong one.
    EXPECT_EQ(held.shadow_bank(), 0x08);
}

TEST(RoomEvent, StepsAndEnd) {
    Event m;
    m.set_field(kState, {2});
    m.ram(0xCCA4, {0x03});
    m.ram(0xCC62, {0x27});
    m.ram(0xCC00, {0x01}); // odd frames make no debris
    // The flag is cleared at the end by a write of one byte. The 0x33 on each side shows that the
    // write stays within it.
    m.ram(0xCCA9, {0x33, 0x01, 0x33}); // warp_check_disable set, its neighbours
    m.ram(0xCC01, {0x33, 0x01, 0x33}); // cutscene_active set, its neighbours
    m.write(0xFFB3, {0xA8});            // the sound queue's write index, not 0
    std::vector<std::pair<int, uint8_t>> steps;
    int frame = 0, state4 = -1;
    // The limit of 260 only keeps a broken event from running forever; the event itself is over
    // well before it.
    for (; frame < 260 && !m.deleted(); frame++) {
        m.frame(0x53C3);
        if (frame == 0) {
            EXPECT_EQ(m.byte(0xCC6A), 8);
            EXPECT_EQ(m.byte(0xCCA4), 0x83);
            // The countdown is 0x1D = 29 after frame 0 and falls by one a frame, so the first step
            // comes on frame 29.
            EXPECT_EQ(m.field(kCounter), 0x1D);
        }
        bool step = !m.calls_of("func_379c").empty();
        for (const gbx::Call& c : m.calls_of("func_379c")) steps.push_back({frame, c.a});
        if (m.field(kState) == 4 && state4 < 0) state4 = frame;
        if (!m.deleted()) {
            // Counter2 holds the number of steps done and picks the next one. It stays at 4
            // through the wait after the last step.
            EXPECT_EQ(m.field(kCounter2), std::min<size_t>(steps.size(), 4)) << frame;
            EXPECT_EQ(m.field(kDirection), 0) << frame;
            EXPECT_EQ(m.wram(0, 0xCE43, 3), (std::vector<uint8_t>{0x55, 0x55, 0x55})) << "kept till the end " << frame;
        }
        // The horizontal shake between the steps, the vertical one at them.
        if (!m.deleted() && m.field(kState) == 3) {
            // The four of CD18 replaces the shake of CD19 on a step frame; both are never set
            // together.
            EXPECT_EQ(m.byte(0xCD18), step ? 4 : 0) << frame;
            EXPECT_EQ(m.byte(0xCD19), step ? 0 : 0x0F) << frame;
        }
        // Both shake bytes are cleared after each frame, so the values seen in the next are its
        // own writes and not left over from this one.
        m.ram(0xCD18, {0x00, 0x00});
    }
    // The gaps between the steps are 60, 45 and 40 frames, and state 4 follows 35 frames after the
    // last. Each gap comes from the countdown loaded by the step before it.
    EXPECT_EQ(steps, (std::vector<std::pair<int, uint8_t>>{{29, 0x21}, {89, 0x22}, {134, 0x23}, {174, 0x04}}));
    EXPECT_EQ(state4, 209);
    EXPECT_EQ(frame, 211) << "state 4 runs on frame 210";
    EXPECT_EQ(m.wram(0, 0xCE23, 3), (std::vector<uint8_t>{0x01, 0x03, 0x02}));
    EXPECT_EQ(m.wram(0, 0xCE33, 3), (std::vector<uint8_t>{0x0F, 0x0F, 0x0F}));
    EXPECT_EQ(m.wram(0, 0xCE43, 3), (std::vector<uint8_t>{0x0F, 0x0C, 0x0F}));
    EXPECT_EQ(m.byte(0xCE00), 0x55) << "nine cells";
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.wram(0, 0xCC01, 3), (std::vector<uint8_t>{0x33, 0x00, 0x33}));
    EXPECT_EQ(m.wram(0, 0xCCA9, 3), (std::vector<uint8_t>{0x33, 0x00, 0x33}));
    // The music byte takes the 0x27 put at 0xCC62 above, and the same number is the last sound
    // asked for. The freeze flags go to 0 as a whole, so the two low bits that were set before the
    // event are not restored.
    EXPECT_EQ(m.byte(0xCC51), 0x27);
    EXPECT_EQ(sounds(m), (std::vector<uint8_t>{0x4D, 0x27}));
    // The entries start at 0xC0A8 because the write index was set to 0xA8. A start of 0 would not
    // show whether the index is used at all.
    EXPECT_EQ(m.wram(0, 0xC0A8, 6), (std::vector<uint8_t>{0x82, 0x82, 0x82, 0x82, 0x4D, 0x27})) << "the queue";
}

TEST(RoomEvent, Debris) {
    // Only even ticks make a piece. Sub_id 1 comes when the low three bits of the tick are 2, as
    // in 0x02, 0x0A and 0x12; the other even ticks give 0.
    struct Case {
        uint8_t tick, sub_id;
        bool made;
    } cases[] = {{0x00, 0x00, true}, {0x02, 0x01, true}, {0x04, 0x00, true}, {0x06, 0x00, true}, {0x03, 0, false},
                 {0x08, 0x00, true}, {0x0A, 0x01, true}, {0x0C, 0x00, true}, {0x0E, 0x00, true}, {0x12, 0x01, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("frame_tick " + std::to_string(k.tick));
        Event m;
        // The bytes from the state on are the state, one unused here, and the counter. With 5 left
        // the frame makes no step, so any debris comes from the tick alone.
        m.set_field(kState, {3, 0, 5});
        m.ram(0xCC00, {k.tick});
        uint8_t seed = uint8_t(0x19 + k.tick * 0x25);
        m.write(0xFF94, {0x5B, seed});
        // A second Machine with the same seed yields the random number the event will draw, so the
        // place can be worked out without copying the generator. The event must draw exactly this
        // first number for the piece.
        Machine expect;
        expect.write(0xFF94, {0x5B, seed});
        uint8_t r = expect.next_random();
        m.frame(0x53C3);
        EXPECT_EQ(m.field(kCounter), 4);
        if (!k.made) {
            EXPECT_EQ(m.byte(0xD240), 0);
            continue;
        }
        EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x4B, k.sub_id}));
        // One random byte gives both places: the low three bits are added to Y, the next five to
        // X. With r = 0x2B that is 0x44 + 3 = 0x47 and 0x38 + 5 = 0x3D. The piece thus stays
        // within Y 0x44-0x4B and X 0x38-0x57.
        EXPECT_EQ(m.byte(0xD24B), 0x44 + (r & 7));
        EXPECT_EQ(m.byte(0xD24D), 0x38 + ((r >> 3) & 0x1F));
    }
}

// No free record: no debris, nothing written past the records.
TEST(RoomEvent, DebrisWithEveryRecordTaken) {
    Event m;
    m.set_field(kState, {3, 0, 5});
    m.ram(0xCC00, {0x00});
    m.ram(0xD240, {0x01});
    // A nonzero first byte marks a record as taken. A search that ran past page 0xDF would come to
    // 0xE040, so the bytes there are checked below.
    for (int page = 0xD4; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.frame(0x53C3);
    // The countdown goes on without a free record, so missing debris does not delay the steps.
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.bytes(0xE040, 2), (std::vector<uint8_t>{0x00, 0x00}));
    // The id byte of the taken record is still 0; the new piece would have put 0x4B there.
    EXPECT_EQ(m.byte(0xD241), 0x00);
}

// The event's first frame already makes debris on an even frame; a step on
// an even frame makes one piece, and a step whose graphics list loads tiles
// (which moves D) still times the next step in its own record.
TEST(RoomEvent, DebrisOnTheFirstFrameAndAtAStep) {
    {
        Event m;
        m.set_field(kState, {2});
        m.ram(0xCC00, {0x00});
        m.frame(0x53C3);
        EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x4B}));
    }
    Event m;
    // The counter is at 1, so this frame brings it to 0 and makes the first step, on an even tick
    // that also makes debris.
    m.set_field(kState, {3, 0, 1, 0});
    m.ram(0xCC00, {0x00});
    // List 0x21: one entry of one tile from 05:4000 to 0x9000, in the part
    // of bank 4 where a write would select a cartridge RAM bank.
    m.put_rom(0x04, uint16_t(0x595E + 2 * 0x21), {0x10, 0x5F});
    m.put_rom(0x04, 0x5F10, {0x01, 0x40, 0x00, 0x90, 0x00, 0x05});
    m.frame(0x53C3);
    EXPECT_EQ(m.field(kCounter2), 1);
    // The step loads the wait for the next one, 0x3C = 60 frames, the same gap as between frames
    // 29 and 89 in StepsAndEnd.
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x4B}));
    // The next record the search would take is at 0xD440, so a second piece would show there.
    EXPECT_EQ(m.byte(0xD440), 0x00) << "one piece";
    EXPECT_EQ(m.translated()->ram_bank, 0) << "no write into the cartridge";
}

// Section 0's first script ends at once: the record goes on its second frame.
TEST(SectionScript, SectionZeroEndsAtOnce) {
    Machine m;
    m.record(0x20, 0);
    m.ram(0xCC55, {0x00});
    m.frame("func_08_52d4");
    EXPECT_FALSE(m.deleted());
    // The set-up frame leaves the pointer on the end byte at 0x4B77, where the second frame finds
    // it and deletes the record.
    EXPECT_EQ(m.pointer(), 0x4B77);
    m.frame("func_08_52d4");
    EXPECT_TRUE(m.deleted());
}

// A section past the twelve, or a sub_id past its section's list, has no
// script: the record goes, as with no section; each list's last script
// still runs.
TEST(SectionScript, PastTheListsTheRecordGoes) {
    // The number of scripts in each section's list. A list that gains or loses a script needs its
    // count changed here, since both cases made from it below sit right at the limit.
    const uint8_t counts[12] = {2, 4, 3, 5, 8, 4, 15, 15, 12, 2, 7, 7};
    struct Case {
        uint8_t section, sub_id;
        bool deleted;
    };
    std::vector<Case> cases = {{0x0C, 0, true}, {0x10, 0, true}, {0x80, 1, true}, {0x0B, 0xFF, true}};
    for (uint8_t s = 0; s < 12; s++) {
        // Each section is tried at its first missing sub_id and at its last good one: for section
        // 3, with 5 scripts, sub_id 5 goes and sub_id 4 runs.
        cases.push_back({s, counts[s], true});
        cases.push_back({s, uint8_t(counts[s] - 1), false});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE("section " + std::to_string(k.section) + " sub_id " + std::to_string(k.sub_id));
        Machine m;
        m.record(0x20, k.sub_id);
        m.ram(0xCC55, {k.section});
        uint16_t script = 0;
        if (!k.deleted) {
            // The lookup has two levels, each of two-byte pointers stored low byte first: the
            // section picks a list and the sub_id picks a script in it. The test follows the same
            // path, so the expected address comes from the table itself and not from a second copy
            // of it.
            const uint16_t table = m.address("section_script_table");
            const uint16_t list = uint16_t(m.read(uint16_t(table + 2 * k.section)) |
                                           m.read(uint16_t(table + 2 * k.section + 1)) << 8);
            const uint16_t at = uint16_t(list + 2 * k.sub_id);
            script = uint16_t(m.read(at) | m.read(uint16_t(at + 1)) << 8);
            // The known script replaces the one at the address found. It waits in its first frame,
            // so the pointer ends five bytes on, whatever the section's own script would do.
            m.put_script(script, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
        }
        m.frame("func_08_52d4");
        EXPECT_EQ(m.deleted(), k.deleted);
        if (!k.deleted) { EXPECT_EQ(m.pointer(), script + 5); }
    }
}

} // namespace
