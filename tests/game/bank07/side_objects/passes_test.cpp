// The update pass and the second pass over the records of pages D6-DF: the
// pause, which records run in which pass, and what a handler finds at entry.
// Ids whose update handler deletes the record (0x01) show whether a record
// ran; handlers of other ids are test code put at their table addresses,
// run by the interpreter.
#include "side_objects.h"

namespace {

using namespace so;

struct PauseCase {
    const char* what;
    uint8_t transition, freeze, fade, text_box, pause_in;
    uint8_t pause_out; // side_object_pause after the pass
};

TEST(UpdatePass, PausesTheRecordsThatAreSetUp) {
    const PauseCase cases[] = {
        {"nothing pauses", 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {"screen transition 8", 0x08, 0x00, 0x00, 0x00, 0x00, 0x01},
        {"screen transition 4 is not 8", 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},
        {"screen transition 0x88 is not 8", 0x88, 0x00, 0x00, 0x00, 0x00, 0x00},
        {"freeze bit 7", 0x00, 0x81, 0x00, 0x00, 0x00, 0x01},
        {"freeze bit 4", 0x00, 0x10, 0x00, 0x00, 0x00, 0x01},
        {"other freeze bits", 0x00, 0x6F, 0x00, 0x00, 0x00, 0x00},
        {"a fade", 0x00, 0x00, 0x02, 0x00, 0x00, 0x01},
        {"a text box", 0x00, 0x00, 0x00, 0x80, 0x00, 0x01},
        {"a scene's own pause bit stays and pauses", 0x00, 0x00, 0x00, 0x00, 0x02, 0x02},
        {"a stale bit 0 is cleared first", 0x00, 0x00, 0x00, 0x00, 0x01, 0x00},
        {"bit 0 set again beside the scene's bits", 0x00, 0x00, 0x00, 0x01, 0xF0, 0xF1},
    };
    for (const PauseCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_wram(0, kScreenTransition, {k.transition});
        m.put_wram(0, kFreezeFlags, {k.freeze});
        m.put_wram(0, kFadeKind, {k.fade});
        m.put_wram(0, kTextBoxOpen, {k.text_box});
        m.put_wram(0, kSidePause, {k.pause_in});
        m.put_wram(0, kAimFreeze, {0x55});
        m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0x80; });
        m.record(0xD7, 0x01, 1); // set up: runs only unpaused
        m.record(0xD8, 0x01, 0); // new: runs always
        m.record(0xD6, 0x01, 2); // set up, a state with no bit of the pause byte's address
        ASSERT_TRUE(m.run("func_07_485a"));
        EXPECT_EQ(m.read(kSidePause), k.pause_out);
        EXPECT_EQ(m.field(0xD6, kEnabled), k.pause_out ? 1 : 0) << "the record of state 2 ran";
        EXPECT_EQ(m.field(0xD7, kEnabled), k.pause_out ? 1 : 0) << "the set-up record ran";
        EXPECT_EQ(m.field(0xD8, kEnabled), 0) << "the new record ran";
        EXPECT_EQ(m.read(kAimFreeze), 0);
        EXPECT_EQ(m.hram(kActiveClass), 0x00);
        EXPECT_EQ(m.hram(kActivePage), 0xDF);
    }
}

TEST(UpdatePass, WithNoRecordsChangesOnlyItsOwnBytes) {
    Machine m;
    m.put_wram(0, kTextBoxOpen, {1});
    m.put_wram(0, kAimFreeze, {0xFF});
    ASSERT_TRUE(m.run("func_07_485a"));
    Machine before;
    before.put_wram(0, kTextBoxOpen, {1});
    before.put_wram(0, kSidePause, {1});
    before.set([](GBContext* c) {
        c->hram[kActiveClass - 0xFF80] = 0x00;
        c->hram[kActivePage - 0xFF80] = 0xDF;
    });
    EXPECT_EQ(m.wram(0, 0xC000, 0x1000), before.wram(0, 0xC000, 0x1000));
    EXPECT_EQ(m.wram(1, 0xD000, 0x1000), before.wram(1, 0xD000, 0x1000));
    EXPECT_EQ(m.hram(kActivePage), 0xDF);
}

TEST(SecondPass, RunsEveryRecordPausedOrNot) {
    Machine m;
    m.put_wram(0, kSidePause, {0x03});
    m.record(0xD6, 0x0A, 1); // deleted by both passes
    m.record(0xD7, 0x01, 1); // nothing in the second pass
    m.record(0xDB, 0x0F, 0); // deleted by both passes
    m.record(0xDF, 0x0B, 5, 3);
    m.field(0xD7, kLocal30, {0x12});
    m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0xC0; });
    ASSERT_TRUE(m.run("func_07_4902"));
    EXPECT_EQ(m.field(0xD6, kEnabled), 0);
    EXPECT_EQ(m.field(0xD7, kEnabled), 1);
    EXPECT_EQ(m.field(0xD7, kLocal30), 0x12);
    EXPECT_EQ(m.field(0xDB, kEnabled), 0);
    EXPECT_EQ(m.field(0xDF, kEnabled), 0);
    EXPECT_EQ(m.read(kSidePause), 0x03) << "the second pass has no pause of its own";
    EXPECT_EQ(m.hram(kActiveClass), 0x00);
    EXPECT_EQ(m.hram(kActivePage), 0xDF);
}

// A handler that notes what it found (A, E, L, H, the active page and class
// into its record's bytes 0x30-0x35) and makes id-0x01 records on page DB,
// above it, and on page D6, below it.
const std::vector<uint8_t> kNotingHandler = {
    0x44, 0x4D,             // ld b, h / ld c, l
    0x62, 0x2E, 0x30,       // ld h, d / ld l, $30
    0x22,                   // ld [hl+], a
    0x73, 0x2C,             // ld [hl], e / inc l
    0x71, 0x2C,             // ld [hl], c / inc l
    0x70, 0x2C,             // ld [hl], b / inc l
    0xF0, 0xAD, 0x22,       // ldh a, [active_object_page] / ld [hl+], a
    0xF0, 0xAC, 0x77,       // ldh a, [active_object_class] / ld [hl], a
    0x3E, 0x01,             // ld a, 1
    0xEA, 0x00, 0xDB, 0xEA, 0x01, 0xDB,
    0xEA, 0x00, 0xD6, 0xEA, 0x01, 0xD6,
    0xC9,
};

struct HandlerCase {
    const char* what;
    uint8_t id;
    uint16_t handler; // its update-table word
};

TEST(UpdatePass, HandlersGetTheContractAndSeeRecordsMadeAbove) {
    const HandlerCase cases[] = {
        {"id 0x1E, never translated", 0x1E, 0x5BE4},
        {"id 0x27, never translated", 0x27, 0x5CE5},
    };
    for (const HandlerCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // Only the dispatch of these ids runs in the interpreter; their
        // states are translated, so the noting code lies in free room.
        m.put_rom(7, k.handler, {0xC3, 0x00, 0x7F});  // jp $7F00
        m.put_rom(7, 0x7F00, kNotingHandler);
        m.allow_fallback(7, k.handler, uint16_t(k.handler + 2));
        m.allow_fallback(7, 0x7F00, uint16_t(0x7F00 + kNotingHandler.size() - 1));
        m.record(0xD8, k.id, 2);
        ASSERT_TRUE(m.run("func_07_485a"));
        EXPECT_EQ(m.wram(1, 0xD830, 6),
                  (std::vector<uint8_t>{uint8_t(k.handler), 0x01, uint8_t(k.handler), uint8_t(k.handler >> 8),
                                        0xD8, 0x00}))
            << "A, E, L, H, page, class";
        EXPECT_EQ(m.field(0xDB, kEnabled), 0) << "made above: run (deleted) in the same pass";
        EXPECT_EQ(m.field(0xD6, kEnabled), 1) << "made below: first run in the next frame";
        EXPECT_EQ(m.field(0xD8, kEnabled), 1);
    }
}

TEST(SecondPass, RunsARecordTheUpdatePassSkipped) {
    // Id 0x04 has no update handler but the deleting one; paused and set up,
    // it lives on into the second pass, whose handler runs.
    // Its second-pass handler is the real one: with its maker on D2 and the
    // character facing right it takes box entry 1.
    Machine m;
    m.animations();
    m.put_wram(1, 0xD200, {0x01, 0x04});
    m.put_wram(1, 0xD008, {0x01});
    m.put_wram(0, kFreezeFlags, {0x80});
    m.record(0xDA, 0x04, 1);
    m.field(0xDA, kRelated, {0x00, 0xD2});
    m.field(0xDA, kLocal30, {0xA5});
    ASSERT_TRUE(m.run("func_07_485a"));
    EXPECT_EQ(m.field(0xDA, kEnabled), 1);
    ASSERT_TRUE(m.run("func_07_4902"));
    EXPECT_EQ(m.field(0xDA, kLocal30), 0x01);
}

} // namespace

namespace {

// The two handler tables word for word: the handler of every id.
TEST(HandlerTables, NameEveryIdsHandler) {
    const uint16_t del = 0x2C29, none = 0x4917;
    const uint16_t update[44] = {
        0x5CAE, del, 0x5CAE, 0x533D, del, 0x5C13, 0x553A, 0x5B49, 0x5BC1, del, del, del, 0x5BFB, 0x5031, del, del,
        del, del, del, 0x5BA6, del, 0x5B1F, 0x6048, del, del, del, 0x62A2, del, del, 0x5B8A, 0x5BE4, del,
        0x4CC3, 0x4CC3, 0x4CC3, 0x4CC3, 0x4CC3, del, del, 0x5CE5, 0x5A8C, 0x56A6, 0x5655, 0x4FEA};
    const uint16_t second[44] = {
        0x5E24, none, 0x5E24, none, 0x5E43, 0x5E43, none, 0x5E43, 0x5DDB, none, del, del, 0x5E2E, none, none, del,
        none, none, none, 0x5DF6, none, none, none, none, none, none, none, none, none, 0x5B9A, 0x5E0B, none,
        none, none, none, none, none, none, none, none, none, none, none, none};
    so::Machine m;
    for (int id = 0; id < 44; ++id) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        EXPECT_EQ(m.word(uint16_t(0x48AA + 2 * id)), update[id]);
        EXPECT_EQ(m.word(uint16_t(0x491C + 2 * id)), second[id]);
    }
}

// A free record keeps whatever its last owner left: only enabled counts.
TEST(Passes, SkipAFreeRecordWhateverItHolds) {
    for (const char* pass : {"func_07_485a", "func_07_4902"}) {
        SCOPED_TRACE(pass);
        so::Machine m;
        m.record(0xDA, 0x0A, 1, 0);
        m.field(0xDA, so::kLocal30, {0x42});
        m.record(0xD5, 0x0A, 1); // an item-use record's page, below the passes' own
        ASSERT_TRUE(m.run(pass));
        EXPECT_EQ(m.wram(1, 0xDA00, 2), (std::vector<uint8_t>{0x00, 0x0A}));
        EXPECT_EQ(m.field(0xDA, so::kLocal30), 0x42);
        EXPECT_EQ(m.field(0xD5, so::kEnabled), 1);
    }
}

} // namespace

namespace {

// The first record a pass runs, on page D6, finds its own page active as
// every later one does.
TEST(Passes, TheFirstPageIsActiveForItsHandler) {
    struct Pass {
        const char* entry;
        uint16_t table;
    } passes[] = {{"func_07_485a", 0x48AA}, {"func_07_4902", 0x491C}};
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.entry);
        so::Machine m;
        // Id 0x01's handler notes the active page: ldh a, [$AD] / ld h, d /
        // ld l, $30 / ld [hl], a / ret
        m.put_rom(7, uint16_t(p.table + 2), {0x00, 0x7F});
        m.put_rom(7, 0x7F00, {0xF0, 0xAD, 0x62, 0x2E, 0x30, 0x77, 0xC9});
        m.allow_fallback(7, 0x7F00, 0x7F06);
        m.record(0xD6, 0x01, 1);
        m.record(0xD7, 0x01, 1);
        ASSERT_TRUE(m.run(p.entry));
        EXPECT_EQ(m.field(0xD6, so::kLocal30), 0xD6);
        EXPECT_EQ(m.field(0xD7, so::kLocal30), 0xD7);
    }
}

} // namespace

namespace {

// The tables have words for ids 0x00-0x2B alone: a record of a higher id
// is left alone by both passes, which go on with the next page; id 0x2B,
// the last, runs through its word.
TEST(Passes, LeaveIdsPastTheTablesAlone) {
    struct Pass {
        const char* entry;
        uint16_t table;
    } passes[] = {{"func_07_485a", 0x48AA}, {"func_07_4902", 0x491C}};
    for (const Pass& p : passes) {
        for (uint8_t id : {uint8_t(0x2C), uint8_t(0xFF)}) {
            SCOPED_TRACE(testing::Message() << p.entry << ", id " << std::hex << int(id));
            so::Machine m;
            // Id 0x2B's handler notes the active page, as in the test above.
            m.put_rom(7, uint16_t(p.table + 2 * 0x2B), {0x00, 0x7F});
            m.put_rom(7, 0x7F00, {0xF0, 0xAD, 0x62, 0x2E, 0x30, 0x77, 0xC9});
            m.allow_fallback(7, 0x7F00, 0x7F06);
            m.record(0xD7, 0x2B, 1);
            m.record(0xD8, id, 1);
            m.field(0xD8, so::kLocal30, {0x42});
            m.record(0xD9, 0x0A, 1);  // deleted by both passes
            m.record(0xDA, 0xAB, 1);  // read without bit 7, as the RST reads it: id 0x2B's
            const std::vector<uint8_t> before = m.wram(1, 0xD800, 0x40);
            ASSERT_TRUE(m.run(p.entry));
            EXPECT_EQ(m.field(0xD7, so::kLocal30), 0xD7) << "id 0x2B ran";
            EXPECT_EQ(m.field(0xDA, so::kLocal30), 0xDA) << "id 0xAB ran as 0x2B";
            EXPECT_EQ(m.wram(1, 0xD800, 0x40), before) << "left alone";
            EXPECT_EQ(m.field(0xD9, so::kEnabled), 0) << "the pass went on";
        }
    }
}

} // namespace
