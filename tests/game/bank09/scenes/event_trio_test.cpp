// Id 0x76: the three characters of the second character's event.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

// Field 0x37 reads 1 while the character is in the air and 0 on the ground. Field 0x39 is the
// script's request to take the item, cleared once served. Field 0x1A holds 0xC0 when drawn, with
// the draw priority in its low bits, so 0xC2 means drawn at priority 2.
constexpr uint8_t kLocal37 = 0x37, kLocal39 = 0x39, kDrawFlags = 0x1A;
constexpr uint16_t kScript = 0x7F00;

// Joins the record's script pointer, low byte first: bytes 0x01, 0x7F give 0x7F01.
uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// Id 0x76's appearance entry: no graphics set, tile_base 0x15, attributes
// 7, default animation 3.
void appearance(Machine& m) { m.put_rom(0x3F, 0x6424 + 3 * 0x76, {0x00, 0x15, 0x73}); }

// Puts the record straight into `state`, so a test can start past the set-up. Field 0x20 starts at
// 0x50 because one animation tick makes it 0x4F. Each 0xFC in the script holds it for one frame,
// so a pointer of kScript + 1 shows that the script ran exactly once. 0xCD00 = 0x01 means no
// scroll; a test that wants one overwrites it afterwards.
void trio(Machine& m, uint8_t sub, uint8_t state) {
    m.set_field(kEnabled, {0x81, 0x76, sub, 0x00, state});
    m.set_field(kY, {0x38, 0x00, 0x58});
    m.set_field(Field(0x20), {0x50});
    m.put_script(kScript, {0xFC, 0xFC, 0x00});
    m.set_field(Field(0x18), {uint8_t(kScript), uint8_t(kScript >> 8)});
    m.ram(0xCD00, {0x01});
}

TEST(EventTrio, SetUp) {
    struct Case {
        const char* what;
        // c644 picks the arrangement. Bit 6 gives the second whatever bits 4 and 5 hold (0x40,
        // 0x70). Without it, 0x20 and 0x27 give the first, while 0x00 and 0x30 delete the
        // character. The first also needs rider 0x0C and a save other than 0x0C.
        uint8_t sub, c644, rider, save;
        bool flag_28;
        // The state also names the arrangement: 1 for the first, 3 for the second. A deleted case
        // stops after that check, so its script, y and x are never compared.
        uint8_t state; // 0: deleted
        uint16_t script;
        uint8_t y, x;
    } cases[] = {
        {"first, character 0", 0x00, 0x20, 0x0C, 0x0B, false, 1, 0x6F5C, 0x38, 0x58},
        {"first, character 2", 0x22, 0x27, 0x0C, 0x0D, false, 1, 0x6FCC, 0x28, 0x48},
        {"first, not riding", 0x01, 0x20, 0x0B, 0x0B, false, 0, 0, 0, 0},
        {"first, its save", 0x01, 0x20, 0x0C, 0x0C, false, 0, 0, 0, 0},
        {"first, not begun", 0x01, 0x00, 0x0C, 0x0B, false, 0, 0, 0, 0},
        {"first, under way", 0x01, 0x30, 0x0C, 0x0B, false, 0, 0, 0, 0},
        {"second, character 1", 0x01, 0x70, 0x00, 0x0C, false, 3, 0x7034, 0x38, 0x58},
        {"second, character 2", 0x02, 0x40, 0x00, 0x0C, false, 3, 0x703C, 0x58, 0x48},
        {"flag 0x28", 0x00, 0x40, 0x0C, 0x0B, true, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set_field(kId, {0x76, k.sub});
        m.ram(0xC644, {k.c644});
        m.ram(0xD101, {k.rider});
        m.ram(0xC610, {k.save});
        m.ram(0xC6AA, {0x05});
        // The flag overrides c644: its case has 0x40, which would otherwise choose the second
        // arrangement.
        if (k.flag_28) m.flag(0x28);
        m.watch("func_25cb");
        m.frame("func_09_7326");
        if (!k.state) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(pointer(m), k.script);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0x80);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{6, 6}));
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(Field(0x30)), 0xA1);
        EXPECT_EQ(m.field(Field(0x33)), 0x21);
        // The first arrangement loads the item delay with 0x78; the second leaves it at zero.
        EXPECT_EQ(m.byte(0xCC85), k.state == 1 ? 0x78 : 0x00);
        EXPECT_EQ(m.field(kLocal38), k.state == 1 && (k.sub & 0x1F) == 0 ? 1 : 0);
        if (k.state == 3) {
            // back() on an empty vector is undefined, so the assertion has to stop the test first.
            ASSERT_FALSE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_25cb").back().a, (k.sub & 0x1F) == 2 ? 0 : 2);
        }
    }
}

// Each character's places, scripts and animation, by the low five bits of
// sub_id; the set-up's graphics, contact and draw priority; character 0
// alone notes item 0x03.
TEST(EventTrio, EveryCharacter) {
    struct Case {
        // `count` goes to 0xC6AA, the item's count. Character 0 of the first arrangement turns it
        // into local_38: 5 gives 1, 0 gives 0.
        uint8_t sub, c644, count;
        uint8_t state, y, x;
        uint16_t script;
        uint8_t animation, local_38;
    } cases[] = {
        {0x00, 0x20, 0x05, 1, 0x38, 0x58, 0x6F5C, 3, 0x01}, {0x01, 0x20, 0x05, 1, 0x38, 0x68, 0x6FA6, 3, 0x09},
        {0x02, 0x20, 0x05, 1, 0x28, 0x48, 0x6FCC, 3, 0x09}, {0x20, 0x20, 0x05, 1, 0x38, 0x58, 0x6F5C, 3, 0x01},
        {0x21, 0x20, 0x05, 1, 0x38, 0x68, 0x6FA6, 3, 0x09}, {0x00, 0x20, 0x00, 1, 0x38, 0x58, 0x6F5C, 3, 0x00},
        {0x00, 0x40, 0x05, 3, 0x38, 0x48, 0x702C, 2, 0x09}, {0x01, 0x40, 0x05, 3, 0x38, 0x58, 0x7034, 2, 0x09},
        {0x02, 0x40, 0x05, 3, 0x58, 0x48, 0x703C, 0, 0x09}, {0x21, 0x40, 0x05, 3, 0x38, 0x58, 0x7034, 2, 0x09},
        {0x22, 0x40, 0x05, 3, 0x58, 0x48, 0x703C, 0, 0x09},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub " << int(k.sub) << " c644 " << int(k.c644) << " count " << int(k.count));
        Machine m;
        appearance(m);
        m.set_field(kId, {0x76, k.sub});
        // 0x09 is a value the set-up never writes here, so finding it afterwards proves that
        // local_38 was left alone.
        m.set_field(kLocal38, {0x09});
        m.ram(0xC644, {k.c644});
        m.ram(0xD101, {0x0C});
        m.ram(0xC610, {0x0B});
        m.ram(0xC6AA, {k.count});
        m.watch("func_25cb");
        m.frame("func_09_7326");
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(pointer(m), k.script);
        EXPECT_EQ(m.field(kLocal38), k.local_38);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        // The last start counts. The first arrangement ends on the entry's default, 3, while the
        // second ends on an animation of its own: 0 for character 2, otherwise 2.
        EXPECT_EQ(m.calls_of("func_25cb").back().a, k.animation);
        // The attributes 7 from the appearance entry are stored twice, followed by tile_base 0x15.
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 3), (std::vector<uint8_t>{0x07, 0x07, 0x15}));
        EXPECT_EQ(m.field(Field(kDrawFlags)) & 0xC0, 0xC0);
    }
    // Bit 3 sends each to its leaving script in the next frame.
    const uint16_t leaving[3] = {0x6FF4, 0x7001, 0x7013};
    for (uint8_t sub : {0x00, 0x01, 0x02, 0x22}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        trio(m, sub, 1);
        m.set_field(kLocal38, {0x09});
        m.ram(0xC6AA, {0x05});
        m.ram(0xC644, {0x08});
        m.frame("func_09_7326");
        EXPECT_EQ(m.field(kState), 0x02);
        // The upper bits of sub_id don't matter: 0x22 & 0x1F is 2, which selects 0x7013.
        EXPECT_EQ(pointer(m), leaving[sub & 0x1F]);
        // Character 0 still notes the item in the frame that switches state, so its 0x09 becomes
        // 1.
        EXPECT_EQ(m.field(kLocal38), (sub & 0x1F) ? 0x09 : 0x01);
    }
}

// The first arrangement: held by a scroll, the item taken in the frame
// after the script asks, in the air in front, and sent away by bit 3.
TEST(EventTrio, FirstArrangement) {
    Machine m;
    trio(m, 0, 1);
    m.ram(0xC6AA, {0x07});
    m.ram(0xD00B, {0x78}); // the player below: draw priority 2
    // Neither 0 nor 1, so the test can tell a held frame from one whose vertical step wrote the
    // field.
    m.set_field(Field(kLocal37), {0x09});
    m.ram(0xCD00, {0x02});
    m.frame("func_09_7326");
    EXPECT_EQ(pointer(m), kScript);
    EXPECT_EQ(m.field(kLocal38), 0x00);
    EXPECT_EQ(m.field(Field(0x20)), 0x50);
    m.ram(0xCD00, {0x01});
    m.frame("func_09_7326");
    EXPECT_EQ(pointer(m), kScript + 1);
    EXPECT_EQ(m.field(kLocal38), 0x01);
    EXPECT_EQ(m.field(Field(kLocal37)), 0x00);
    EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC2);
    EXPECT_EQ(m.byte(0xC6AA), 0x07);
    m.set_field(Field(kLocal39), {0x01});
    // The speed is stored low byte first: 0xFD00 is -0x300, upwards. Adding gravity 0x40 gives
    // 0xFD40, the bytes 0x40, 0xFD expected below.
    m.set_field(Field(0x14), {0x00, 0xFD});
    m.frame("func_09_7326");
    // The take empties the whole count, 7 to 0, rather than lowering it by one.
    EXPECT_EQ(m.byte(0xC6AA), 0x00);
    EXPECT_EQ(m.byte(0xCBEA) & 2, 2);
    EXPECT_EQ(m.field(Field(kLocal39)), 0x00);
    EXPECT_EQ(m.field(Field(kLocal37)), 0x01);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC0);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFD})); // gravity 0x40
    for (uint8_t fade : {0x01, 0x04}) { // a fade: no drop, no script
        m.ram(0xC4AB, {fade});
        // The character is airborne here, so z would change if the fade did not hold it. Both
        // values are read before the frame for comparison.
        uint8_t z = m.field(kZ);
        uint16_t at = pointer(m);
        m.frame("func_09_7326");
        EXPECT_EQ(m.field(kZ), z);
        EXPECT_EQ(pointer(m), at);
    }
    m.ram(0xC4AB, {0x00});
    // The take with nothing left to take still clears and redraws.
    m.set_field(Field(kLocal39), {0x01});
    m.set_field(kLocal38, {0x09});
    // Cleared so that bit 1 must be set again by this second take, although the count is already
    // 0.
    m.ram(0xCBEA, {0x00});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(kLocal38), 0x00);
    EXPECT_EQ(m.field(Field(kLocal39)), 0x00);
    EXPECT_EQ(m.byte(0xC6AA), 0x00);
    EXPECT_EQ(m.byte(0xCBEA), 0x02);
    m.ram(0xC644, {0x08});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(pointer(m), 0x6FF4);
}

// Leaving: gone once y reaches 0x80; character 1's going ends the frozen
// scene, the others' does not.
TEST(EventTrio, Leaving) {
    for (uint8_t sub : {0x00, 0x01, 0x02, 0x21}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        trio(m, sub, 2);
        m.ram(0xD00B, {0x78}); // the player below: draw priority 2
        // The 0x66 on either side shows that the frame writes local_37 alone. In particular,
        // character 0 no longer notes the item in local_38 while leaving.
        m.set_field(Field(0x36), {0x66, 0x09, 0x66});
        m.set_field(Field(0x14), {0x00, 0xFD});
        m.set_field(Field(kDrawFlags), {0x00});
        m.ram(0xCD00, {0x02}); // no hold by a scroll here
        m.frame("func_09_7326");
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x36), 3), (std::vector<uint8_t>{0x66, 0x01, 0x66}));
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFD}));
        EXPECT_EQ(m.field(Field(0x20)), 0x4F);
        EXPECT_EQ(m.field(Field(kDrawFlags)) & 0xC0, 0xC0);
        EXPECT_EQ(pointer(m), kScript + 1);
        // Back on the ground with no speed, so the next frame must turn the 0x09 in local_37 into
        // 0.
        m.set_field(kZ, {0x00});
        m.set_field(Field(0x14), {0x00, 0x00});
        m.set_field(Field(kLocal37), {0x09});
        // Three different nonzero values, so each byte shows separately whether it was cleared or
        // kept.
        m.ram(0xCBA0, {0x01});
        m.ram(0xCCA4, {0x11});
        m.ram(0xCC02, {0x80});
        // One short of the limit: 0x7F stays and 0x80 goes.
        m.set_field(kY, {0x7F});
        m.frame("func_09_7326");
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(Field(kLocal37)), 0x00);
        m.set_field(kY, {0x80});
        m.frame("func_09_7326");
        EXPECT_TRUE(m.deleted());
        // Sub_id 0x21 counts as character 1 too, since 0x21 & 0x1F is 1.
        bool ends = (sub & 0x1F) == 1;
        EXPECT_EQ(m.byte(0xCBA0), ends ? 0 : 0x01);
        EXPECT_EQ(m.byte(0xCCA4), ends ? 0 : 0x11);
        EXPECT_EQ(m.byte(0xCC02), ends ? 0 : 0x80);
    }
}

// The second arrangement: nothing at all during a scroll; during a fade
// only the animation, contact and priority; else the vertical step, in
// the air in front, and the script.
TEST(EventTrio, SecondArrangement) {
    Machine m;
    trio(m, 0x01, 3);
    m.ram(0xD00B, {0x78});
    m.set_field(Field(kLocal37), {0x09});
    m.set_field(Field(kDrawFlags), {0x00});
    // During the scroll even the drawing stops: field 0x1A keeps the 0x00 set above, and the
    // animation counter stays at 0x50.
    m.ram(0xCD00, {0x08});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(Field(0x20)), 0x50);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0x00);
    EXPECT_EQ(pointer(m), kScript);
    m.ram(0xCD00, {0x01});
    m.ram(0xC4AB, {0x04});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC2);
    // The 0x09 survives the fade because the vertical step is skipped; the first frame after it
    // writes 0.
    EXPECT_EQ(m.field(Field(kLocal37)), 0x09);
    EXPECT_EQ(pointer(m), kScript);
    m.ram(0xC4AB, {0x00});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(Field(kLocal37)), 0x00);
    EXPECT_EQ(pointer(m), kScript + 1);
    m.set_field(Field(0x14), {0x00, 0xFD});
    m.frame("func_09_7326");
    EXPECT_EQ(m.field(Field(kLocal37)), 0x01);
    // In the air the priority drops from 2 to 0, although the player is still below.
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC0);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFD}));
    EXPECT_EQ(m.field(kState), 0x03);
}

} // namespace
