// Id 0x71: the events around the second character (the D100 record, whose
// id is its kind) and the save's kind in C610.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kLocal39 = 0x39, kLocal3a = 0x3A, kAngle = 0x09, kDrawFlags = 0x1A;
constexpr uint16_t kEvents = 0xC638; // + kind
constexpr uint16_t kScript = 0x7F00;

uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// Id 0x71's appearance entry as a list of three variants (no graphics set;
// tile_base, attributes and default animation apart), the last serving
// every larger sub_id, so that the sub_id given to func_15e9 shows.
void variants(Machine& m) {
    const uint16_t table = 0x6424, list = table + 3 * 0xD0;
    m.put_rom(0x3F, uint16_t(table + 3 * 0x71), {uint8_t(list), 0x80, uint8_t(list >> 8)});
    m.put_rom(0x3F, list, {0x00, 0x10, 0x21, 0x00, 0x20, 0x32, 0x00, 0xB0, 0x43});
}

void event(Machine& m, uint8_t sub, uint8_t state = 0, uint8_t kind = 0) {
    variants(m);
    m.set_field(kEnabled, {0x01, 0x71, sub, 0x00, state});
    m.set_field(Field(kLocal39), {kind});
    m.set_field(Field(0x20), {0x50}); // no animation step due
}

void running_script(Machine& m, const std::vector<uint8_t>& script) {
    m.put_script(kScript, script);
    m.set_field(Field(0x18), {uint8_t(kScript), uint8_t(kScript >> 8)});
}

std::vector<uint8_t> look_of(const Machine& m) {
    std::vector<uint8_t> set = m.wram(1, uint16_t(kRecord + 0x1B), 3), pointer = m.wram(1, uint16_t(kRecord + 0x22), 2);
    set.insert(set.end(), pointer.begin(), pointer.end());
    return set;
}

// One frame as the $40 runner enters a bank-0x09 handler: B = the bank, A
// and HL = the handler's address.
void run(Machine& m) {
    uint16_t at = m.address("func_09_6c8e");
    m.regs(uint8_t(at), 0x09, 0x5C, kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
    gbx::Result r = m.call(at);
    EXPECT_TRUE(r.ok) << r.failure;
}

// attributes_base, attributes, tile_base and anim_pointer of a fresh
// id-0x71 record of the page after the graphics set of `sub_id` (the
// animation's entry itself lies outside this image).
std::vector<uint8_t> look(uint8_t sub_id) {
    Machine r;
    variants(r);
    r.set_field(kId, {0x71, sub_id});
    r.regs(0x00, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
    gbx::Result res = r.call(r.address("func_15e9"));
    EXPECT_TRUE(res.ok) << res.failure;
    return look_of(r);
}

// A defeat ends every event at once, whatever its state, and frees the
// player but leaves the scene byte.
TEST(SecondCharacterEvents, DefeatEndsEveryEvent) {
    for (uint8_t sub = 0; sub < 10; sub++) {
      for (uint8_t defeated : {0x01, 0x02}) {
        SCOPED_TRACE(int(sub) * 256 + defeated);
        Machine m;
        event(m, sub, 3);
        m.ram(0xCC34, {defeated});
        m.ram(0xCCA4, {0x11});
        m.ram(0xCC02, {0x01});
        run(m);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCCA4), 0x00);
        EXPECT_EQ(m.byte(0xCC02), 0x01);
      }
    }
}

// The first frames of the gift events and the talk: which kind, which
// save, which event bits let them run, and the script each starts.
TEST(SecondCharacterEvents, FirstFrames) {
    struct Case {
        const char* what;
        uint8_t sub, rider, save, events_0b, events_0c, events_0d;
        uint16_t script; // 0: deleted
        uint8_t kind;
    } cases[] = {
        {"0x0D's event", 1, 0x0D, 0x0D, 0, 0, 0x00, 0x6A80, 0x0D},
        {"0x0D's event, other rider", 1, 0x0C, 0x0D, 0, 0, 0x00, 0, 0},
        {"0x0D's event, other save", 1, 0x0D, 0x0B, 0, 0, 0x00, 0, 0},
        {"0x0D's event, done", 1, 0x0D, 0x0D, 0, 0, 0x20, 0, 0},
        {"0x0D's event, other bits", 1, 0x0D, 0x0D, 0, 0, 0xDF, 0x6A80, 0x0D},
        {"0x0D's event, low bits", 1, 0x0D, 0x0D, 0, 0, 0x0B, 0x6A80, 0x0D},
        {"0x0B's event", 3, 0x00, 0x0C, 0x7F, 0, 0, 0x6B26, 0x0B},
        {"0x0B's event, done", 3, 0x00, 0x0B, 0x80, 0, 0, 0, 0},
        {"0x0C's event", 4, 0x00, 0x0C, 0, 0x7F, 0, 0x6C0A, 0x0C},
        {"0x0C's event, other save", 4, 0x00, 0x0B, 0, 0x00, 0, 0, 0},
        {"0x0C's event, done", 4, 0x00, 0x0C, 0, 0x80, 0, 0, 0},
        {"0x0C's talk", 5, 0x00, 0x0D, 0, 0x7F, 0, 0x6C51, 0x00},
        {"0x0C's talk, its save", 5, 0x00, 0x0C, 0, 0x00, 0, 0, 0},
        {"0x0C's talk, done", 5, 0x00, 0x0B, 0, 0x80, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        event(m, k.sub);
        m.ram(0xD101, {k.rider});
        m.ram(0xC610, {k.save});
        m.ram(0xC643, {k.events_0b, k.events_0c, k.events_0d});
        m.set_field(kParam, {0x66});
        m.watch("func_15e9");
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.wram(1, 0xC643, 3), (std::vector<uint8_t>{k.events_0b, k.events_0c, k.events_0d}));
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            // 0x0D's event sets up its graphics before its last test.
            bool late = k.sub == 1 && k.events_0d;
            EXPECT_EQ(m.calls_of("func_15e9").size(), late ? 1u : 0u);
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kSubId), k.sub);
        EXPECT_EQ(pointer(m), k.script);
        EXPECT_EQ(m.field(Field(kLocal39)), k.kind);
        EXPECT_EQ(m.field(kEnabled), k.sub == 3 ? 0x81 : 0x01);
        EXPECT_EQ(m.field(kParam), 0x66);
        if (k.sub == 1) {
            // the graphics of sub_id 0, then sub_id 1 written back
            EXPECT_EQ(look_of(m), look(0));
            EXPECT_EQ(m.field(kY), 0x1C);
            EXPECT_EQ(m.field(kX), 0x2C);
            EXPECT_EQ(m.byte(0xCCF4), 0x01);
            // Shown only while its event byte is clear.
            EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, k.events_0d ? 0 : 1);
        }
    }
}

// The script-end step of state 1 redraws the status bar as the record goes.
TEST(SecondCharacterEvents, ScriptEnd) {
    for (uint8_t sub : {0, 1, 3, 4, 5, 6}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        m.allow_fallback(0x09, 0x6D85, 0x6D8E);
        event(m, sub, 1);
        running_script(m, {0xF0, 0x00});
        m.ram(0xCC48, {0xD1}); // riding: a first frame run again would end at once
        m.ram(0xD101, {0x0B});
        m.frame("func_09_6c8e");
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.byte(0xD104), 0x00);
        EXPECT_EQ(m.byte(0xCBEA), 0x00);
        m.frame("func_09_6c8e");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCBEA), 0x02);
    }
}

// The gift: the event bit (none for 0x0D), and for the save's kind item
// 0x0E, its variant, the figure above the player and the hold-up; for
// another kind only the bit and the scene byte. The script goes on in
// the same frame.
TEST(SecondCharacterEvents, Gift) {
    struct Case {
        uint8_t sub, kind, save;
        uint8_t bits[3], attributes;
    } cases[] = {
        {3, 0x0B, 0x0B, {0x80, 0, 0}, 3}, {4, 0x0C, 0x0C, {0, 0x80, 0}, 2},
        {1, 0x0D, 0x0D, {0, 0, 0}, 1},    {3, 0x0B, 0x0C, {0x80, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.save);
        Machine m;
        event(m, k.sub, 2, k.kind);
        running_script(m, {0x81, 0x05, 0xFC, 0x00});
        m.ram(0xC610, {k.save});
        m.ram(0xD00B, {0x60, 0x00, 0x48, 0x00, 0xFC});
        m.ram(0xCBE9, {0x00, 0x00, 0x00});
        m.ram(0xC680, std::vector<uint8_t>(18, 0xFE)); // no slot for the give's removals to free
        m.set_field(kParam, {0x66});
        m.watch("func_16eb");
        m.watch("func_1702");
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.byte(0xCC02), 0x01);
        EXPECT_EQ(m.field(kState), 0x03);
        EXPECT_EQ(m.wram(1, 0xC643, 3), (std::vector<uint8_t>{k.bits[0], k.bits[1], k.bits[2]}));
        ASSERT_EQ(m.calls_of("func_1702").size(), k.sub == 3 ? 1u : 0u);
        if (k.sub == 3) { EXPECT_EQ(m.calls_of("func_1702")[0].a, 0x48); }
        bool given = k.kind == k.save;
        ASSERT_EQ(m.calls_of("func_16eb").size(), given ? 1u : 0u);
        if (!given) {
            EXPECT_EQ(m.field(kSubId), k.sub);
            EXPECT_EQ(m.byte(0xCC6A), 0x00);
            EXPECT_EQ(m.field(Field(kDrawFlags)), 0x00);
            EXPECT_EQ(m.byte(0xC6AF), 0x00);
            EXPECT_EQ(m.field(kSubState), 0x00);
            continue;
        }
        EXPECT_EQ(m.field(kSubState), 0x05); // the script went on
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x0E);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, k.kind);
        EXPECT_EQ(m.byte(0xC6AF), k.kind - 0x0A);
        EXPECT_EQ(m.wram(1, 0xCBE9, 3), (std::vector<uint8_t>{0x00, 0x01, 0x00}));
        EXPECT_EQ(m.byte(0xC610), k.save);
        EXPECT_EQ(m.field(kParam), 0x66);
        EXPECT_EQ(m.field(kId), 0x71);
        EXPECT_EQ(m.field(kSubId), 0x03);
        // the graphics of sub_id 1, its attributes then by kind
        std::vector<uint8_t> set = look(1), got = look_of(m);
        set[1] = got[1];
        EXPECT_EQ(got, set);
        EXPECT_EQ(m.field(Field(0x1C)), k.attributes);
        EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x04, 0x01}));
        EXPECT_EQ(m.field(kY), 0x60 - 14);
        EXPECT_EQ(m.field(kX), 0x48);
        EXPECT_EQ(m.field(kZ), 0xFC);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x80);
    }
}

// After the gift: hidden, the player frozen by the page it controls; a
// text box stops everything; the end frees the player.
TEST(SecondCharacterEvents, AfterTheGift) {
  for (uint8_t sub : {1, 3, 4}) {
    SCOPED_TRACE(int(sub));
    Machine m;
    event(m, sub, 3, 0x0C);
    running_script(m, {0xF0, 0xF0, 0x00});
    m.set_field(Field(kDrawFlags), {0x80});
    m.ram(0xCC02, {0x01});
    m.ram(0xCCA4, {0x55});
    m.ram(0xCBA0, {0x01});
    m.frame("func_09_6c8e");
    EXPECT_EQ(m.byte(0xCCA4), 0x55);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0x80);
    EXPECT_EQ(pointer(m), kScript);
    m.ram(0xCBA0, {0x00});
    m.ram(0xCC48, {0xD1});
    m.frame("func_09_6c8e");
    EXPECT_EQ(m.byte(0xCCA4), 0x20);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0x00);
    m.ram(0xCC48, {0xD0});
    m.frame("func_09_6c8e");
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    m.ram(0xCC48, {0xD1}); // the end clears what this frame set
    m.ram(0xCCA3, {0x66});
    m.ram(0xCCA5, {0x66});
    m.frame("func_09_6c8e");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(1, 0xCCA3, 3), (std::vector<uint8_t>{0x66, 0x00, 0x66}));
    EXPECT_EQ(m.byte(0xCC02), 0x00);
  }
}

// The marks of sub_ids 7 and 9; 9 makes kind 0x0B the save's only in the
// first variant without item 0x0E.
TEST(SecondCharacterEvents, Marks) {
    struct Case {
        uint8_t sub, variant;
        bool item;
        uint8_t save_after, c643, c644;
    } cases[] = {
        {7, 0, false, 0x0D, 0x01, 0x22}, {9, 0, false, 0x0B, 0x21, 0x02},
        {9, 1, false, 0x0D, 0x21, 0x02}, {9, 0, true, 0x0D, 0x21, 0x02},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 16 + k.variant * 2 + k.item);
        Machine m;
        event(m, k.sub);
        m.ram(0xC610, {0x0D});
        m.ram(0xCC01, {k.variant});
        m.ram(0xC643, {0x01, 0x02, 0x04});
        m.ram(0xD101, {0x0C});
        if (k.item) gbx::own_item(m, 0x0E); // its variable is the save's kind byte itself
        m.frame("func_09_6c8e");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xC610), k.save_after);
        EXPECT_EQ(m.byte(0xC643), k.c643);
        EXPECT_EQ(m.byte(0xC644), k.c644);
        EXPECT_EQ(m.byte(0xC645), 0x04);
    }
}

// Sub_ids 0 and 2 while the player rides the second character.
TEST(SecondCharacterEvents, RideScenes) {
    struct Case {
        const char* what;
        uint8_t sub, page, kind, save;
        uint8_t state, param, local_3f; // the rider's afterwards
        uint16_t script;                // 0: deleted
    } cases[] = {
        {"0: kind 0x0B", 0, 0xD1, 0x0B, 0x0C, 0x0A, 0x02, 0x77, 0x6BA9},
        {"0: its save", 0, 0xD1, 0x0B, 0x0B, 0x01, 0x00, 0x00, 0},
        {"0: not riding", 0, 0xD0, 0x0B, 0x0C, 0x01, 0x00, 0x00, 0},
        {"0: kind 0x0D", 0, 0xD1, 0x0D, 0x0C, 0x01, 0x00, 0x00, 0},
        {"2: kind 0x0B", 2, 0xD1, 0x0B, 0x0B, 0x0A, 0x09, 0x00, 0},
        {"2: kind 0x0D", 2, 0xD1, 0x0D, 0x0D, 0x0A, 0x08, 0x14, 0x6C6A},
        {"2: kind 0x0C", 2, 0xD1, 0x0C, 0x0D, 0x01, 0x00, 0x00, 0},
        {"2: not riding", 2, 0xD0, 0x0D, 0x0D, 0x01, 0x00, 0x00, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        event(m, k.sub);
        m.ram(0xCC48, {k.page});
        m.ram(0xC610, {k.save});
        m.ram(0xD101, {k.kind, 0x00, 0x00, 0x01});
        m.ram(0xD130, {0x77});
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.wram(1, 0xD103, 2), (std::vector<uint8_t>{k.param, k.state}));
        EXPECT_EQ(m.byte(0xD13F), k.local_3f);
        EXPECT_EQ(m.deleted(), k.script == 0);
        if (k.script) {
            EXPECT_EQ(pointer(m), k.script);
            EXPECT_EQ(m.field(kState), 0x01);
        }
    }
    for (uint8_t sub : {0, 2}) { // state 1: the script runs, the rider is left alone
        SCOPED_TRACE(int(sub));
        Machine m;
        event(m, sub, 1);
        running_script(m, {0xF0, 0x00});
        m.ram(0xCC48, {0xD1});
        m.ram(0xC610, {0x0C});
        m.ram(0xD101, {0x0B, 0x00, 0x00, 0x01});
        m.frame("func_09_6c8e");
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.wram(1, 0xD103, 2), (std::vector<uint8_t>{0x00, 0x01}));
    }
    Machine m; // sub_id 2's script: no status bar at its end
    event(m, 2, 1);
    running_script(m, {0x00});
    m.frame("func_09_6c8e");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCBEA), 0x00);
}

// Sub_id 6: item 0x47 noted on the first frame; the hop aimed once from
// the player toward the rider when it asks; the hop itself rises 3.75
// pixels, flies 10 frames, lies 16, and takes the item.
TEST(SecondCharacterEvents, ItemHop) {
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned);
        Machine m;
        m.allow_fallback(0x09, 0x6D85, 0x6D8E);
        m.allow_fallback(0x09, 0x6DEC, 0x6E26);
        event(m, 6);
        if (owned) m.item(0x47, 0x01);
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(Field(0x38)), owned ? 1 : 0);
        EXPECT_EQ(pointer(m), 0x6CA3);
        EXPECT_EQ(m.field(kY), 0x1C);
        EXPECT_EQ(m.field(kX), 0x2C);

        running_script(m, {0xFC, 0xFC, 0x00});
        m.ram(0xD00B, {0x30, 0x00, 0x40});
        m.ram(0xD10B, {0x30, 0x00, 0x60});
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.field(Field(kLocal3a)), 0x00); // not asked yet
        m.ram(0xD13D, {0x01});
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.field(Field(kLocal3a)), owned ? 1 : 0);
        EXPECT_EQ(m.byte(0xCC02), owned ? 1 : 0);
        EXPECT_EQ(m.byte(0xD108), owned ? 2 : 0);
        EXPECT_EQ(m.byte(0xD13F), owned ? 3 : 0);
        if (!owned) continue;
        EXPECT_EQ(m.field(kY), 0x30);
        EXPECT_EQ(m.field(kX), 0x40);
        EXPECT_EQ(m.field(Field(kAngle)), 0x08);
        m.ram(0xD108, {0x00});
        m.frame("func_09_6c8e"); // once only
        EXPECT_EQ(m.byte(0xD108), 0x00);

        m.set_field(kState, {0x02});
        m.ram(0xCBA0, {0x01});
        m.frame("func_09_6c8e"); // set up, then held by the text box
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x80);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kSubId), 0x06);
        EXPECT_EQ(m.field(kCounter), 0x10);
        EXPECT_EQ(m.field(kZ), 0x00);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0xC0, 0xFE}));
        std::vector<uint8_t> set = look(0);
        EXPECT_EQ(look_of(m), set);
        m.ram(0xCBA0, {0x00});
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x00, 0xFF})); // gravity 0x40
        m.ram(0xCBA0, {0x01}); // a text box holds it in the air
        std::vector<uint8_t> held = m.wram(1, kRecord, 0x40);
        m.frame("func_09_6c8e");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), held);
        m.ram(0xCBA0, {0x00});
        m.watch("func_1702");
        int air = 1, ground = 0;
        int8_t peak = 0;
        while (m.field(kState) == 2 && air + ground < 100) {
            m.frame("func_09_6c8e");
            if (m.field(kCounter) == 0x10) air++;
            else ground++;
            peak = std::min(peak, int8_t(m.field(kZ)));
        }
        EXPECT_EQ(air, 10);
        EXPECT_EQ(ground, 16);
        EXPECT_EQ(peak, -4); // 3.75 pixels up
        EXPECT_EQ(m.field(kX), 0x40 + 12);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x00);
        ASSERT_EQ(m.calls_of("func_1702").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1702")[0].a, 0x47);
    }
    // The aim, from the player's place toward the rider's, with the
    // runner's own registers and a raised signal other than 1.
    struct Aim {
        uint8_t y, x, angle;
    } aims[] = {{0x60, 0x40, 0x10}, {0x10, 0x40, 0x00}, {0x30, 0x20, 0x18}};
    for (const Aim& k : aims) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        m.allow_fallback(0x09, 0x6D85, 0x6D8E);
        event(m, 6, 1);
        m.set_field(Field(0x38), {0x01});
        running_script(m, {0xFC, 0xFC, 0x00});
        m.ram(0xD00B, {0x30, 0x00, 0x40});
        m.ram(0xD10B, {k.y, 0x00, k.x});
        m.ram(0xD13D, {0x02});
        run(m);
        EXPECT_EQ(m.field(Field(kLocal3a)), 0x01);
        EXPECT_EQ(m.field(Field(kAngle)), k.angle);
    }
    Machine m; // done before
    m.allow_fallback(0x09, 0x6D85, 0x6D8E);
    event(m, 6);
    m.ram(0xC645, {0x80});
    m.frame("func_09_6c8e");
    EXPECT_TRUE(m.deleted());
}

// Sub_id 8 keeps a kind-0x0C rider of another save's kind out of the left
// edge in rows 3-4.
TEST(SecondCharacterEvents, LeftEdge) {
    struct Case {
        const char* what;
        uint8_t transition, y, x, state;
        bool stopped;
    } cases[] = {
        {"in the band", 0x01, 0x30, 0x0F, 0x01, true},
        {"carried", 0x01, 0x4F, 0x00, 0x02, true},
        {"below the band", 0x01, 0x50, 0x0F, 0x01, false},
        {"above the band", 0x01, 0x2F, 0x0F, 0x01, false},
        {"at the line", 0x01, 0x40, 0x10, 0x01, false},
        {"during a scroll", 0x03, 0x40, 0x08, 0x01, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        event(m, 8);
        m.ram(0xC610, {0x0B});
        m.ram(0xD101, {0x0C, 0x00, 0x00, k.state, 0x07, 0x00, 0x00, 0x00, 0x05});
        m.ram(0xD10B, {k.y, 0x00, k.x});
        m.ram(0xCD00, {k.transition});
        m.ram(0xCC75, {0x02});
        m.ram(0xD018, {0x00, 0xD1}); // the rider is what the player carries
        m.ram(0xCCEA, {0x00});
        for (int frame = 0; frame < 2; frame++) {
            m.frame("func_09_6c8e");
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.byte(0xD10D), k.stopped ? 0x10 : k.x);
            EXPECT_EQ(m.wram(1, 0xD103, 3), (std::vector<uint8_t>{0x00, uint8_t(k.stopped ? 0x0D : k.state), 0x07}));
            EXPECT_EQ(m.byte(0xD109), 0x05);
            EXPECT_EQ(m.byte(0xCBA0), k.stopped ? 1 : 0);
            if (k.stopped) {
                EXPECT_EQ(m.byte(0xCBA2), 0x1E);
                if (frame == 0) { EXPECT_EQ(m.byte(0xCC75), k.state == 2 ? 0x00 : 0x02); } // let go
            }
            m.ram(0xD10D, {k.x});
            m.ram(0xD104, {k.state});
            m.ram(0xCBA0, {0x00});
            m.ram(0xCC75, {0x02});
        }
    }
    for (auto [kind, save] : {std::pair<uint8_t, uint8_t>{0x0B, 0x0B}, {0x0C, 0x0C}}) {
        Machine m;
        event(m, 8);
        m.ram(0xC610, {save});
        m.ram(0xD101, {kind});
        m.frame("func_09_6c8e");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xC644), 0x00);
    }
}

} // namespace
