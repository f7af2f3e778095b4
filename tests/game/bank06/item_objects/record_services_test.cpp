// The item-use records' shared services: the other live records, the
// effect record made and linked, the free pages of D7-DB, the page bits and
// the small tests of the button and the ground.
#include "item_objects.h"

namespace {

using iob::Bytes;

// The search goes up from D2 to D5, passes over the caller's own page and stops at the first
// record whose enabled byte is not 0. Called for D3 with D2 and D5 also live, it gives D2; called
// for D4 with only D4 live, it finds nothing.
TEST(RecordServices, OtherLiveRecords) {
    struct Case {
        uint8_t page;
        Bytes enabled;  // D2-D5
        uint8_t found;  // 0 = none
    } cases[] = {
        {0xD2, {0x31, 0x01, 0x00, 0x01}, 0xD3}, {0xD3, {0x31, 0x01, 0x00, 0x01}, 0xD2},
        {0xD2, {0x31, 0x00, 0x00, 0x00}, 0x00}, {0xD4, {0x00, 0x00, 0x01, 0x00}, 0x00},
        {0xD4, {0x00, 0x00, 0x01, 0xF1}, 0xD5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.page));
        iob::Machine m;
        for (int i = 0; i < 4; i++) m.ram(uint16_t((0xD2 + i) << 8), {c.enabled[i]});
        // A recognisable pair in BC shows that the search leaves both registers alone.
        m.set([](GBContext* x) { x->b = 0x12; x->c = 0x34; });
        m.run("func_06_52d0", c.page);
        GBContext* t = m.translated();
        EXPECT_EQ(t->b << 8 | t->c, 0x1234);
        EXPECT_EQ(t->d << 8 | t->e, c.page << 8 | 0x01);
        if (c.found) {
            // A hit is returned as HL at the start of the record found, with its enabled byte in
            // A, so NZ and a nonzero A agree.
            EXPECT_EQ(t->h << 8 | t->l, c.found << 8);
            EXPECT_EQ(t->a, c.enabled[c.found - 0xD2]);
            EXPECT_FALSE(t->f_z) << "NZ";
        } else {
            EXPECT_EQ(t->a, 0);
            // Without a hit H has moved one past the last page, D5, and must not be used as a
            // record.
            EXPECT_EQ(t->h, 0xD6);
            EXPECT_TRUE(t->f_z) << "Z";
        }
    }
    // Every other record ended, the caller's kept.
    iob::Machine m;
    // The byte after the enabled byte is filled too, so the checks see that more than the enabled
    // byte is cleared.
    for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xD5}) m.ram(uint16_t(page << 8), {0x01, 0x07});
    m.run("func_06_52c2", 0xD4);
    EXPECT_EQ(m.ram_bytes(0xD200, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.ram_bytes(0xD300, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.ram_bytes(0xD400, 2), (Bytes{0x01, 0x07}));
    EXPECT_EQ(m.ram_bytes(0xD500, 2), (Bytes{0, 0}));
}

// The code byte picks the way: 0x01 makes no record, 0xD0 searches D7-DB for a free page, and 0xD6
// uses that page even if it is taken. In the search, records with the same id and sub_id are
// counted against the limit first: one alike on D9 with a limit of 1 refuses although D7 is free,
// while a limit of 2 gives D7.
TEST(RecordServices, EffectRecord) {
    struct Case {
        const char* what;
        uint8_t code;                            // related_object2's page byte
        // Bit 7 of the id is this table's shorthand for the sub_id: 0x93 is written out as id 0x13
        // with sub_id 1. The list also holds pages with a different id, which are in use but not
        // alike.
        std::vector<std::pair<uint8_t, uint8_t>> alike;  // pages D7-DB in use: page, id
        uint8_t limit;
        uint8_t made;                            // 0 = none
        // 0x02 is expected only where the fixed page was already in use, and 0x01 for a page that
        // was free.
        uint8_t enabled;
    } cases[] = {
        {"none for this item", 0x01, {}, 1, 0, 0},
        {"a free page", 0xD0, {}, 1, 0xD7, 0x01},
        {"past a used one", 0xD0, {{0xD7, 0x11}}, 1, 0xD8, 0x01},
        {"the limit", 0xD0, {{0xD9, 0x13}}, 1, 0, 0},
        {"under the limit", 0xD0, {{0xD9, 0x13}}, 2, 0xD7, 0x01},
        {"two of two", 0xD0, {{0xD7, 0x13}, {0xDA, 0x13}}, 2, 0, 0},
        {"another sub_id is not alike", 0xD0, {{0xD7, 0x13}, {0xD8, 0x93}}, 2, 0xD9, 0x01},
        {"no page free", 0xD0, {{0xD7, 0x11}, {0xD8, 0x11}, {0xD9, 0x11}, {0xDA, 0x11}, {0xDB, 0x11}}, 1, 0, 0},
        {"the fixed page", 0xD6, {}, 1, 0xD6, 0x01},
        {"the fixed page in use", 0xD6, {}, 1, 0xD6, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iob::Machine m;
        m.ram(0xD200, {0x31, 0x13, 0x00, 0x01});
        m.ram(0xD218, {0x5A, c.code});
        // Nine bytes are laid out, but only the first eight belong to the copy; the 0x99 shows a
        // copy that runs one too far.
        m.ram(0xD008, {0x02, 0x10, 0x11, 0x48, 0x22, 0x58, 0x33, 0xFC, 0x99});
        for (const auto& [page, id] : c.alike) m.ram(uint16_t(page << 8), {0x01, uint8_t(id & 0x7F), uint8_t(id >> 7)});
        // Leftovers in bytes 1 to 5 show that a reused page gets the new id and has the rest of
        // its start cleared.
        if (c.code == 0xD6 && c.enabled == 2) m.ram(0xD600, {0x01, 0x05, 0x03, 0x44, 0x55, 0x66});
        m.set([&c](GBContext* x) { x->d = 0xD2; x->e = c.limit; });
        gbx::Result r = m.call(m.address("func_06_532f"));
        ASSERT_TRUE(r.ok) << r.failure;
        GBContext* t = m.translated();
        // A refusal is told by the carry and must leave the caller's link as it was. For code
        // 0x01, HL is also still at the code byte, 0xD219.
        if (!c.made) {
            EXPECT_TRUE(t->f_c) << "carry";
            EXPECT_EQ(m.ram_bytes(0xD218, 2), (Bytes{0x5A, c.code}));
            if (c.code == 0x01) { EXPECT_EQ(t->h << 8 | t->l, 0xD219); }
            continue;
        }
        const uint16_t at = uint16_t(c.made << 8);
        EXPECT_FALSE(t->f_c);
        EXPECT_EQ(t->a, 0);
        EXPECT_EQ(t->b, 0);
        EXPECT_EQ(t->d << 8 | t->e, 0xD219);
        EXPECT_EQ(t->h << 8 | t->l, at | 0x17);
        EXPECT_EQ(m.ram_bytes(at, 6), (Bytes{c.enabled, 0x13, 0x00, 0x00, 0x00, 0x00}));
        EXPECT_EQ(m.ram_bytes(uint16_t(at | 0x08), 8), (Bytes{0x02, 0x10, 0x11, 0x48, 0x22, 0x58, 0x33, 0xFC}));
        EXPECT_EQ(m.ram_bytes(uint16_t(at | 0x10), 6), Bytes(6, 0)) << "eight bytes copied, not the 0x99 after them";
        // The link runs both ways: bytes 0x16-0x17 of the new record name the caller's page, and
        // bytes 0x18-0x19 of the caller name the new one.
        EXPECT_EQ(m.ram_bytes(uint16_t(at | 0x16), 2), (Bytes{0x00, 0xD2}));
        EXPECT_EQ(m.ram_bytes(0xD218, 2), (Bytes{0x00, c.made}));
    }
    // With B and C the caller's own.
    iob::Machine m;
    // This entry takes id and sub_id from B and C, so sub_id 1 ends up in the new record though
    // the caller's was never set to it.
    m.ram(0xD300, {0x01, 0x06});
    m.ram(0xD318, {0x00, 0xD0});
    m.set([](GBContext* x) { x->b = 0x06; x->c = 0x01; x->d = 0xD3; x->e = 1; });
    ASSERT_TRUE(m.call(m.address("func_06_5335")).ok);
    EXPECT_EQ(m.ram_bytes(0xD700, 3), (Bytes{0x01, 0x06, 0x01}));
    EXPECT_EQ(m.ram_bytes(0xD716, 2), (Bytes{0x00, 0xD3}));
    // That one is now the limit; A is left at the sub_id it matched.
    m.ram(0xD318, {0x00, 0xD0});
    // The first call replaced the code byte 0xD0 with the new page 0xD7, so it has to be put back
    // before the search can run again. The registers are loaded anew as well.
    m.set([](GBContext* x) { x->b = 0x06; x->c = 0x01; x->d = 0xD3; x->e = 1; });
    ASSERT_TRUE(m.call(m.address("func_06_5335")).ok);
    EXPECT_TRUE(m.translated()->f_c);
    EXPECT_EQ(m.translated()->a, 0x01);
    // D8 was free, so an unused D8 shows that the limit stopped the call and not a lack of pages.
    EXPECT_EQ(m.byte(0xD800), 0x00);
}

// Only the id and sub_id bytes of D7-DB count: the same pair further into a
// record, or on the carried record's page DC, is no alike record.
TEST(RecordServices, EffectRecordCountsOnlyIds) {
    iob::Machine m;
    m.ram(0xD200, {0x31, 0x13, 0x00, 0x01});
    m.ram(0xD218, {0x00, 0xD0});
    m.ram(0xD700, {0x01, 0x11, 0x00});
    m.ram(0xD708, {0x13, 0x00});
    m.ram(0xDC00, {0x01, 0x13, 0x00});
    // With a limit of 1, counting either decoy would refuse the record; it must land on D8, the
    // first free page after the used D7.
    m.set([](GBContext* x) { x->d = 0xD2; x->e = 1; });
    ASSERT_TRUE(m.call(m.address("func_06_532f")).ok);
    EXPECT_FALSE(m.translated()->f_c);
    EXPECT_EQ(m.ram_bytes(0xD800, 3), (Bytes{0x01, 0x13, 0x00}));
}

// A page is free when its enabled byte is 0, whatever the nonzero values are: {1, 0, 3, 0, 1}
// leaves D8 and DA, so 2. The count is returned in both A and B with Z for none, and HL ends one
// past DB.
TEST(RecordServices, FreePages) {
    struct Case {
        Bytes enabled;  // D7-DB
        uint8_t free;
    } cases[] = {{{0, 0, 0, 0, 0}, 5}, {{1, 0, 3, 0, 1}, 2}, {{1, 1, 1, 1, 1}, 0}, {{0, 1, 1, 1, 1}, 1}};
    for (const Case& c : cases) {
        iob::Machine m;
        for (int i = 0; i < 5; i++) m.ram(uint16_t((0xD7 + i) << 8), {c.enabled[i]});
        m.set([](GBContext* x) { x->b = 0x37; });  // the count starts at 0, not at B
        m.run("func_06_5383");
        GBContext* t = m.translated();
        EXPECT_EQ(t->a, c.free);
        EXPECT_EQ(t->b, c.free);
        EXPECT_EQ(bool(t->f_z), c.free == 0);
        EXPECT_EQ(t->h << 8 | t->l, 0xDC00);
    }
}

// Each page owns its own bit; only that bit (and n + 4 of the reaction
// flags) changes.
TEST(RecordServices, PageBits) {
    // Each name is paired with the variable it changes, whether it sets or clears, and whether the
    // bit four places higher goes along.
    struct Routine {
        const char* name;
        uint16_t variable;
        bool set;
        bool with_high;
    } routines[] = {
        {"func_06_5396", iob::kReactionFlags, true, true},  {"func_06_53a2", iob::kReactionFlags, false, true},
        {"func_06_53af", iob::kDirectionLock, true, false}, {"func_06_53b8", iob::kDirectionLock, false, false},
        {"func_06_53c2", iob::kPoseOwners, true, false},    {"func_06_53cb", iob::kPoseOwners, false, false},
        {"func_06_53d5", iob::kFrameStatus, true, false},
    };
    for (const Routine& r : routines)
    for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xD5})
    for (bool already : {false, true}) {  // the bits as they end up already
        SCOPED_TRACE(testing::Message() << r.name << " " << std::hex << int(page) << " " << already);
        iob::Machine m;
        // Page D2 owns bit 0 and D5 bit 3. For D4 the bit is 0x04, and with the high one 0x44, so
        // clearing takes 0xFF to 0xBB.
        const uint8_t bit = uint8_t(1 << (page - 0xD2));
        const uint8_t bits = uint8_t(r.with_high ? bit | bit << 4 : bit);
        // The start is the opposite of the result unless the bits are to be there already: a set
        // starts from ~bits, or from 0xFF when already set, and a clear the other way round. The
        // second pass catches a routine that toggles.
        const uint8_t before = r.set != already ? uint8_t(~bits) : 0xFF;
        m.ram(r.variable, {before});
        m.set([](GBContext* x) { x->b = 0x12; x->c = 0x34; });
        m.run(r.name, page);
        const uint8_t after = r.set ? 0xFF : uint8_t(~bits);
        EXPECT_EQ(m.byte(r.variable), after);
        GBContext* t = m.translated();
        // The new value is also left in A and its address in HL, while BC is kept.
        EXPECT_EQ(t->a, after);
        EXPECT_EQ(t->h << 8 | t->l, r.variable);
        EXPECT_EQ(t->b << 8 | t->c, 0x1234);
        EXPECT_EQ(t->d << 8 | t->e, page << 8 | 0x01);
    }
}

TEST(RecordServices, SmallTests) {
    {
        SCOPED_TRACE("the button");
        // The test is a plain AND of the record's param with the held buttons: 0xFF with 0x40
        // gives 0x40 and NZ, 0x02 with 0x01 gives 0 and Z.
        struct Case {
            uint8_t param, held;
            bool z;
        } cases[] = {{0x01, 0x01, false}, {0x02, 0x01, true}, {0xFF, 0x40, false}, {0x01, 0x00, true}};
        for (const Case& c : cases) {
            iob::Machine m;
            m.field(0xD3, iob::kParam, c.param);
            m.ram(iob::kInputHeld, {c.held});
            m.run("func_06_53e8", 0xD3);
            GBContext* t = m.translated();
            EXPECT_EQ(bool(t->f_z), c.z);
            EXPECT_EQ(t->a, c.param & c.held);
            EXPECT_EQ(t->h << 8 | t->l, 0xD303);
        }
    }
    {
        SCOPED_TRACE("free to act");
        // Z needs all three conditions at once: 0xD0 controlled and both neighbouring bytes at 0.
        // The last row sets the two bytes alike, so they must not cancel out.
        struct Case {
            uint8_t controlled, airborne, ground;
            bool z;
        } cases[] = {{0xD0, 0, 0, true}, {0xD1, 0, 0, false}, {0xD0, 0x02, 0, false}, {0xD0, 0, 0x01, false},
                     {0xD0, 0x01, 0x01, false}};
        for (const Case& c : cases) {
            iob::Machine m;
            m.ram(iob::kControlled, {c.controlled});
            m.ram(iob::kAirborne, {c.airborne, c.ground});
            m.run("func_06_5416");
            EXPECT_EQ(bool(m.translated()->f_z), c.z);
        }
    }
    {
        SCOPED_TRACE("ground types 1 and 2");
        // Taking 1 off first lets one unsigned comparison cover both types: 1 and 2 become 0 and
        // 1, 3 becomes 2, and 0 wraps to 0xFF, well outside.
        for (uint8_t type : {0, 1, 2, 3, 8}) {
            iob::Machine m;
            m.ram(iob::kGroundType, {type});
            m.run("func_06_5422");
            EXPECT_EQ(bool(m.translated()->f_c), type == 1 || type == 2) << int(type);
            EXPECT_EQ(m.translated()->a, uint8_t(type - 1));
        }
    }
}

// The item start of a record of the second character: its poses 0x20-0x23
// are four further, other animations are not.
TEST(RecordServices, SecondCharactersPoses) {
    // Only 0xD1 moves the pose: id 0x02 goes from 0x21 to 0x25. Ids 0x03 and 0x0E use 0x12 and
    // 0x1B, which lie outside 0x20-0x23 and so stay even then.
    struct Case {
        uint8_t id, controlled, animation;
    } cases[] = {{0x02, 0xD1, 0x25}, {0x02, 0xD0, 0x21}, {0x0C, 0xD1, 0x27}, {0x03, 0xD1, 0x12}, {0x0E, 0xD1, 0x1B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << int(c.controlled));
        iob::Machine m;
        m.ram(0xD200, {0x31, c.id});
        m.ram(iob::kControlled, {c.controlled});
        m.run("func_06_52e2");
        // The whole list is compared, so the start must choose an animation exactly once.
        EXPECT_EQ(m.animations(), Bytes{c.animation});
    }
}

} // namespace
