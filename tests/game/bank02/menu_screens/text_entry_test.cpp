// The character-grid text entry: the completion of a name, the set-up of
// each mode, and the input step's buttons, wraps and auto-repeat.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// These addresses are neighbours, and the tests rely on it: one write at kSubstate of {0x01, 0x00,
// 0x00, mode, limit} runs through to kLimit, and three bytes at kCursor cover the option and the
// position too.
constexpr uint16_t kSubstate = 0xCBB4, kMode = 0xCBB7, kLimit = 0xCBB8, kCursor = 0xCBBC, kOption = 0xCBBD;
constexpr uint16_t kPosition = 0xCBBE, kKeptLimit = 0xCBD4, kRequest = 0xCCA2, kResult = 0xCCA3;
// Both buffers are in WRAM bank 4. Bit 7 of the mode chooses between them: clear for a name, set
// for a code.
constexpr uint16_t kNames = 0xD7A0, kCodes = 0xD7C0;

struct Entry : Machine {
    Entry() {
        map_wram_bank(4);
        for (const char* name : {"func_0602", "func_05b6", "func_04e7"}) watch(name);
    }
    // Six bytes are the five characters and the closing 0; a larger `n` also shows what lies
    // behind the name.
    Bytes names(size_t n = 6) const { return wram(4, kNames, n); }
};

// Empty bytes become spaces, the sixth byte 0, trailing spaces 0; Z for a
// name of nothing but spaces.
TEST(TextEntry, NameCompletion) {
    struct Case {
        // The sixth input byte is 0x77, so the 0 expected there has to be written by the routine.
        // Only trailing spaces go: {0x20, 'A', 0x20, 0x00, 0x20} keeps its leading space and ends
        // in zeros, while the empty byte between 'A' and 'B' stays as a space.
        Bytes name, completed;
        bool empty;
    } cases[] = {
        {{0x20, 0x20, 0x20, 0x20, 0x20, 0x77}, {0, 0, 0, 0, 0, 0}, true},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x77}, {0, 0, 0, 0, 0, 0}, true},
        {{0x20, 'A', 0x20, 0x00, 0x20, 0x77}, {0x20, 'A', 0, 0, 0, 0}, false},
        {{'L', 'I', 'N', 0x00, 0x00, 0x77}, {'L', 'I', 'N', 0, 0, 0}, false},
        {{'A', 0x00, 'B', 'C', 'D', 0x77}, {'A', 0x20, 'B', 'C', 'D', 0}, false},
    };
    for (const Case& k : cases) {
        Entry m;
        // A space directly before the name is bait for the backward trim: with a name of nothing
        // but spaces, a scan without a lower bound would go on and clear this byte as well.
        m.put_wram(4, kNames - 1, {0x20});
        m.put_wram(4, kNames, k.name);
        m.run("func_02_45e6");
        EXPECT_EQ(m.names(), k.completed);
        EXPECT_EQ(m.zero(), k.empty);
        EXPECT_EQ(m.wram(4, kNames - 1, 1)[0], 0x20) << "nothing before the name";
    }
}

// Each mode's limit and screen; the code buffer blanked unless the last
// code entry had the same length; cursors and position cleared; the next
// step with the LCD on.
TEST(TextEntry, SetUpPerMode) {
    struct Case {
        const char* what;
        const char* entry;
        // `a` picks the name for func_02_4601, whereas func_02_461c goes by `request`: 0x80 gives
        // mode 0x80, 0x02 gives 0x81 and 0x00 gives 0x82. `kept` is the limit left by an earlier
        // code entry.
        uint8_t a, request, kept;
        // The limit is the last position, not the length: 0x04 for five characters, 0x0E for
        // fifteen, 0x13 for twenty. Name modes leave the kept limit as it was.
        uint8_t mode, limit, kept_after;
        // An equal kept limit preserves the code in the fifteen-symbol row (0x0E before and
        // after), but the five-symbol row is blanked even though its kept limit is already 0x04.
        bool blanked;
        Bytes groups;
    } cases[] = {
        {"player name", "func_02_4601", 0x00, 0, 0, 0x00, 4, 0x00, false, {0xA5}},
        {"second name", "func_02_4601", 0x01, 0, 0, 0x01, 4, 0x00, false, {0xA5}},
        {"five symbols", "func_02_461c", 0, 0x80, 0x04, 0x80, 4, 0x04, true, {0xAA, 0xAC}},
        {"fifteen again", "func_02_461c", 0, 0x02, 0x0E, 0x81, 0x0E, 0x0E, false, {0xAA, 0xAC}},
        {"fifteen after twenty", "func_02_461c", 0, 0x02, 0x13, 0x81, 0x0E, 0x0E, true, {0xAA, 0xAC}},
        {"twenty from the file menu", "func_02_461c", 0, 0x00, 0x00, 0x82, 0x13, 0x13, true, {0xAA, 0xAC}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Entry m;
        // The names start seven bytes apart, at 0xC602 and 0xC609. The 0x11 between them would
        // show up in the buffer if the copy began one byte early or ran one byte long.
        m.ram(0xC602, {'P', 'L', 'A', 'Y', 'R', 0x00, 0x11, 'S', 'E', 'C', 'N', 'D', 0x00});
        m.ram(kSubstate, {0x04});
        m.ram(kMode, {0x55, 0x55});
        // Eleven bytes are filled for ten that get cleared, 0xCBB9 to 0xCBC2, which include the
        // cursor, option and position. The eleventh marks the end of the clear.
        m.ram(0xCBB9, Bytes(11, 0x66));
        m.ram(0xCBD5, Bytes(12, 0x66));
        m.put_wram(4, kNames, Bytes(8, 0x77));
        m.put_wram(5, 0xD000, Bytes(0x800, 0x5A));
        m.ram(kKeptLimit, {k.kept});
        m.ram(kRequest, {k.request});
        m.put_wram(4, kCodes, Bytes(32, 0x41));
        // A marker at the file number's place: mode 0 turns it into 0x21 with 0xFF98 holding 0x01,
        // and the other modes must leave the 0x99.
        m.put_wram(4, 0xD049, {0x99});
        m.write(0xFF98, {0x01});
        m.set([&k](GBContext* x) { x->a = k.a; });
        m.run(k.entry);
        EXPECT_EQ(m.bytes(kMode, 2), Bytes({k.mode, k.limit}));
        EXPECT_EQ(m.bytes(0xCBB9, 10), Bytes(10, 0x00));
        EXPECT_EQ(m.byte(0xCBC3), 0x66) << "ten cleared, no more";
        EXPECT_EQ(m.bytes(0xCBD5, 12), Bytes(12, 0x66)) << "nothing after the kept limit";
        EXPECT_NE(m.wram(5, 0xD000, 0x800), Bytes(0x800, 0x5A)) << "the grid glyphs rendered";
        EXPECT_EQ(m.byte(kSubstate), 0x05);
        EXPECT_EQ(m.byte(kKeptLimit), k.kept_after);
        if (k.mode < 0x80) {
            EXPECT_EQ(m.names(8), k.a ? Bytes({'S', 'E', 'C', 'N', 'D', 0x00, 0x77, 0x77})
                                      : Bytes({'P', 'L', 'A', 'Y', 'R', 0x00, 0x77, 0x77}));
        }
        EXPECT_EQ(m.wram(4, kCodes, 32), Bytes(32, k.blanked ? 0x20 : 0x41));
        EXPECT_EQ(m.wram(4, 0xD049, 1)[0], k.mode == 0x00 ? 0x21 : 0x99) << "the file number, mode 0 only";
        Bytes groups;
        for (const gbx::Call& c : m.calls_of("func_0602")) groups.push_back(c.a);
        EXPECT_EQ(groups, k.groups);
        Bytes copies;
        for (const gbx::Call& c : m.calls_of("func_05b6")) copies.push_back(c.a);
        EXPECT_EQ(copies, Bytes({0x0B, 0x08, 0x07}));
        // The register values are those recorded at the call, so this sees the LCD off during the
        // copy even though the routine ends with 0xFF40 at 0xCF, bit 7 set again.
        EXPECT_EQ(m.calls_of("func_05b6")[0].io[0x40] & 0x80, 0) << "the glyphs copied with the LCD off";
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x05);
        EXPECT_EQ(m.io(0xFF40), 0xCF);
    }
}

// One frame of input by its highest new button.
TEST(TextEntry, Buttons) {
    struct Case {
        const char* what;
        // The cursor holds the row in its high nibble and the column in its low one, row 5 being
        // the buttons. The option is the selected button, or 0x80 in the grid. With several
        // buttons pressed one acts: Right beats A, and Down beats Up. The entered character comes
        // from `tile`, two tiles to a character: in a name 0x9C is number 14 and gives 0x4E, while
        // in a code 0x8A is number 5 and gives 'F'.
        uint8_t mode, cursor, option, position, pressed, tile;
        // The substate stays 1 while editing, becomes 2 on OK and 3 on quit. START needs two
        // presses, one to reach OK and one to confirm. Confirming also moves the cursor to a fixed
        // cell of the button, as from 0x59 to 0x5A.
        uint8_t cursor_after, option_after, position_after, substate_after;
        // An int, so that -1 can stand apart from every byte value.
        int entered; // the byte at `position` afterwards, -1: unchanged
        Bytes sounds;
    } cases[] = {
        {"A, a letter", 0x00, 0x00, 0x80, 1, ms::kA, 0x82, 0x00, 0x80, 2, 1, 0x41, {0x56}},
        {"A, a letter of the right block", 0x00, 0x46, 0x80, 0, ms::kA, 0x9C, 0x46, 0x80, 1, 1, 0x4E, {0x56}},
        {"A, a blank cell", 0x00, 0x25, 0x80, 0, ms::kA, 0x02, 0x25, 0x80, 1, 1, 0x20, {0x56}},
        {"A, a symbol", 0x81, 0x19, 0x80, 3, ms::kA, 0x8A, 0x19, 0x80, 4, 1, 'F', {0x56}},
        {"A at the last position", 0x81, 0x00, 0x80, 0x0E, ms::kA, 0x80 + 2 * 63, 0x00, 0x80, 0x0E, 1, '?', {0x56}},
        {"A with Right", 0x00, 0x00, 0x80, 1, ms::kA | ms::kRight, 0x82, 0x01, 0x80, 1, 1, -1, {0x84}},
        {"B at 0", 0x00, 0x00, 0x80, 0, ms::kB, 0, 0x00, 0x80, 0, 1, 0x20, {0x50}},
        {"B at 3", 0x82, 0x00, 0x80, 3, ms::kB, 0, 0x00, 0x80, 2, 1, -1, {0x50}},
        {"SELECT", 0x00, 0x12, 0x80, 2, ms::kSelect, 0, 0x12, 0x80, 2, 1, -1, {0x56}},
        {"START onto OK", 0x00, 0x12, 0x80, 2, ms::kStart, 0, 0x5A, 0x02, 2, 1, -1, {0x56}},
        {"START on OK", 0x00, 0x5A, 0x02, 2, ms::kStart, 0, 0x5A, 0x02, 2, 2, -1, {0x56}},
        {"START onto the code OK", 0x80, 0x57, 0x02, 2, ms::kStart, 0, 0x5A, 0x03, 2, 1, -1, {0x56}},
        {"A on OK", 0x80, 0x59, 0x03, 2, ms::kA, 0, 0x5A, 0x03, 2, 2, -1, {0x56}},
        {"A on quit", 0x81, 0x55, 0x02, 5, ms::kA, 0, 0x57, 0x02, 5, 3, -1, {0x56}},
        {"A on the first cell of move left", 0x00, 0x50, 0x00, 2, ms::kA, 0, 0x50, 0x00, 1, 1, -1, {0x56}},
        {"A on move right, name", 0x00, 0x53, 0x01, 2, ms::kA, 0, 0x53, 0x01, 3, 1, -1, {0x56}},
        {"A on the name OK", 0x01, 0x58, 0x02, 2, ms::kA, 0, 0x5A, 0x02, 2, 2, -1, {0x56}},
        {"A, a symbol of the third row", 0x82, 0x21, 0x80, 3, ms::kA, 0x8A, 0x21, 0x80, 4, 1, 'F', {0x56}},
        {"Right onto the code row's last column", 0x81, 0x2B, 0x80, 0, ms::kRight, 0, 0x2C, 0x80, 0, 1, -1, {0x84}},
        {"Left at column 0, code", 0x80, 0x40, 0x80, 0, ms::kLeft, 0, 0x4C, 0x80, 0, 1, -1, {0x84}},
        {"Right after the set-up", 0x00, 0x00, 0x00, 0, ms::kRight, 0, 0x01, 0x80, 0, 1, -1, {0x84}},
        {"Right from move left's last cell", 0x00, 0x52, 0x00, 0, ms::kRight, 0, 0x53, 0x01, 0, 1, -1, {0x84}},
        {"Up from column 0", 0x00, 0x10, 0x80, 0, ms::kUp, 0, 0x00, 0x80, 0, 1, -1, {0x84}},
        {"Up onto the first button cell", 0x00, 0x00, 0x80, 0, ms::kUp, 0, 0x50, 0x00, 0, 1, -1, {0x84}},
        {"A on move left", 0x00, 0x51, 0x00, 2, ms::kA, 0, 0x51, 0x00, 1, 1, -1, {0x56}},
        {"A on move right", 0x82, 0x53, 0x01, 2, ms::kA, 0, 0x53, 0x01, 3, 1, -1, {0x56}},
        {"A on move left, code", 0x80, 0x52, 0x00, 2, ms::kA, 0, 0x52, 0x00, 1, 1, -1, {0x56}},
        {"Up onto the name OK's far cell", 0x00, 0x09, 0x80, 0, ms::kUp, 0, 0x59, 0x02, 0, 1, -1, {0x84}},
        {"Up onto the code quit's last cell", 0x81, 0x07, 0x80, 0, ms::kUp, 0, 0x57, 0x02, 0, 1, -1, {0x84}},
        {"Up onto the code OK", 0x81, 0x0A, 0x80, 0, ms::kUp, 0, 0x5A, 0x03, 0, 1, -1, {0x84}},
        {"Up onto the name OK at column 10", 0x00, 0x0A, 0x80, 0, ms::kUp, 0, 0x5A, 0x02, 0, 1, -1, {0x84}},
        {"Up onto the code quit at column 8", 0x82, 0x08, 0x80, 0, ms::kUp, 0, 0x58, 0x02, 0, 1, -1, {0x84}},
        {"Right at the end of a name row", 0x00, 0x1B, 0x80, 0, ms::kRight, 0, 0x10, 0x80, 0, 1, -1, {0x84}},
        {"Right at the end of a code row", 0x80, 0x3C, 0x80, 0, ms::kRight, 0, 0x30, 0x80, 0, 1, -1, {0x84}},
        {"Left at column 0", 0x00, 0x40, 0x80, 0, ms::kLeft, 0, 0x4B, 0x80, 0, 1, -1, {0x84}},
        {"Right on the last button", 0x00, 0x56, 0x02, 0, ms::kRight, 0, 0x50, 0x00, 0, 1, -1, {0x84}},
        {"Left on the first code button", 0x81, 0x50, 0x00, 0, ms::kLeft, 0, 0x59, 0x03, 0, 1, -1, {0x84}},
        {"Up onto the code buttons", 0x80, 0x06, 0x80, 0, ms::kUp, 0, 0x56, 0x02, 0, 1, -1, {0x84}},
        {"Up onto the name buttons", 0x00, 0x06, 0x80, 0, ms::kUp, 0, 0x56, 0x02, 0, 1, -1, {0x84}},
        {"Up onto move right", 0x00, 0x04, 0x80, 0, ms::kUp, 0, 0x54, 0x01, 0, 1, -1, {0x84}},
        {"Down from the buttons", 0x80, 0x56, 0x02, 0, ms::kDown, 0, 0x06, 0x80, 0, 1, -1, {0x84}},
        {"Down within the grid", 0x00, 0x2A, 0x80, 0, ms::kDown | ms::kUp, 0, 0x3A, 0x80, 0, 1, -1, {0x84}},
        {"nothing new", 0x00, 0x2A, 0x80, 0, 0x00, 0, 0x2A, 0x80, 0, 1, -1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Entry m;
        const uint8_t limit = k.mode == 0x81 ? 0x0E : k.mode == 0x82 ? 0x13 : 0x04;
        m.ram(kSubstate, {0x01, 0x00, 0x00, k.mode, limit});
        m.ram(kCursor, {k.cursor, k.option, k.position});
        m.ram(0xC481, {k.pressed, k.pressed, 0x00, 0x00});
        m.ram(kResult, {0x00});
        // The tile under the cursor: grid row r, screen column with the gap.
        const uint8_t row = k.cursor >> 4, column = k.cursor & 0x0F;
        // The screen splits the grid into two blocks: names skip two columns from column 6, codes
        // one from column 8. Cursor 0x46 in a name is row 4, column 6, so its tile is at 0xD0A3 +
        // 0x100 + 6 + 2 = 0xD1AB.
        const uint8_t gap = k.mode & 0x80 ? (column >= 8 ? 1 : 0) : (column >= 6 ? 2 : 0);
        // Grid rows are 0x40 bytes apart, two rows of the 32-tile map. The button row has no
        // character to read, so no tile is placed for it.
        if (row < 5) m.put_wram(4, uint16_t(0xD0A3 + 0x40 * row + column + gap), {k.tile});
        const uint16_t buffer = k.mode & 0x80 ? kCodes : kNames;
        m.put_wram(4, buffer, Bytes(0x20, 0x77));
        m.run("func_02_4696");
        EXPECT_EQ(m.bytes(kCursor, 3), Bytes({k.cursor_after, k.option_after, k.position_after}));
        EXPECT_EQ(m.byte(kSubstate), k.substate_after);
        Bytes text(0x20, 0x77);
        // The index is the position before the step, since A writes first and advances afterwards.
        // With -1 all 32 bytes must stay 0x77.
        if (k.entered >= 0) text[k.position] = uint8_t(k.entered);
        // B blanks the byte at the old position and then steps back, here from 3 to 2. This is
        // matched by the row's label, so renaming the row drops the expectation.
        if (std::string(k.what) == "B at 3") text[3] = 0x20;
        EXPECT_EQ(m.wram(4, buffer, 0x20), text);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.byte(kResult), 0x01);
        if (k.pressed == ms::kB) { EXPECT_EQ(m.count("func_02_49e2"), 1u) << "the field redrawn"; }
    }
}

// Right and A held: Right acts on the first frame, again on the 0x29th and
// every fourth after; A never does.
TEST(TextEntry, HeldDirectionRepeats) {
    Entry m;
    m.ram(kSubstate, {0x01, 0x00, 0x00, 0x00, 0x04});
    m.ram(kCursor, {0x00, 0x80, 0x00});
    // Cleared once, before the loop, so that what the routine keeps here carries over from frame
    // to frame and can time the repeat.
    m.ram(0xC483, {0x00, 0x00});
    m.put_wram(4, kNames, Bytes(6, 0x77));
    std::vector<int> moves;
    uint8_t before = 0;
    for (int frame = 1; frame <= 0x31; frame++) {
        // The first byte is what is held, the second what is newly pressed, which is filled on
        // frame 1 only.
        m.ram(0xC481, {ms::kRight | ms::kA, uint8_t(frame == 1 ? ms::kRight | ms::kA : 0)});
        m.run("func_02_4696");
        if (m.byte(kCursor) != before) moves.push_back(frame);
        before = m.byte(kCursor);
    }
    // The first repeat comes 40 frames after the press, then one every 4. Four moves from column 0
    // end at column 4, short of the row's wrap, so each one shows as a changed cursor.
    EXPECT_EQ(moves, (std::vector<int>{1, 0x29, 0x2D, 0x31}));
    EXPECT_EQ(m.names(), Bytes(6, 0x77));
    EXPECT_EQ(m.byte(kPosition), 0x00);
}

// Left and Right take their step from their own entry, whatever D held.
TEST(TextEntry, HorizontalStepsOwnTheirDirection) {
    for (const char* entry : {"func_02_4750", "func_02_4754"}) {
        SCOPED_TRACE(entry);
        Entry m;
        m.ram(kMode, {0x80, 0x04});
        m.ram(kCursor, {0x25, 0x80});
        const bool right = std::string(entry) == "func_02_4750";
        // D gets the opposite step, -1 for Right and 1 for Left. An entry that used it would move
        // the wrong way from column 5, which is far enough from both edges to rule out a wrap.
        m.set([right](GBContext* x) { x->d = right ? 0xFF : 0x01; });
        m.run(entry);
        EXPECT_EQ(m.byte(kCursor), right ? 0x26 : 0x24);
    }
}

// The button row's (cell, button) pairs of each mode, ended by FF FF.
TEST(TextEntry, ButtonCellTables) {
    Entry m;
    EXPECT_EQ(m.bytes(0x48D2, 28), Bytes({0x50, 0, 0x51, 0, 0x52, 0, 0x53, 1, 0x54, 1, 0x55, 1, 0x56, 2,
                                          0x57, 2, 0x58, 2, 0x59, 2, 0x5A, 2, 0x5B, 2, 0x5C, 2, 0xFF, 0xFF}));
    // This table directly follows the first, 28 bytes on. Codes have four buttons, so the third
    // starts at 0x55 instead of 0x56 and a fourth takes 0x59 to 0x5C.
    EXPECT_EQ(m.bytes(0x48EE, 28), Bytes({0x50, 0, 0x51, 0, 0x52, 0, 0x53, 1, 0x54, 1, 0x55, 2, 0x56, 2,
                                          0x57, 2, 0x58, 2, 0x59, 3, 0x5A, 3, 0x5B, 3, 0x5C, 3, 0xFF, 0xFF}));
}

// Up onto each cell of the button row selects its button; Right onto each
// button puts the cursor on its first cell.
TEST(TextEntry, ButtonOfEachCell) {
    struct Mode {
        uint8_t mode;
        // `buttons` is indexed by column, `first` by button number.
        Bytes buttons, first;
    } modes[] = {{0x00, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}, {0x50, 0x53, 0x56}},
                 {0x80, {0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, {0x50, 0x53, 0x55, 0x59}}};
    for (const Mode& mode : modes) {
        for (uint8_t column = 0; column < mode.buttons.size(); column++) {
            if (mode.mode == 0x00 && column == 12) continue; // the name grid has 12 columns
            SCOPED_TRACE(int(mode.mode) << 8 | column);
            Entry m;
            m.ram(kMode, {mode.mode, 0x04});
            // The cursor starts in the top row, from where Up wraps to the button row in the same
            // column.
            m.ram(kCursor, {column, 0x80});
            m.set([](GBContext* x) { x->e = 0x00; }); // no input: the lookup sets its own
            m.run("func_02_4786");
            EXPECT_EQ(m.bytes(kCursor, 2), Bytes({uint8_t(0x50 + column), mode.buttons[column]}));
        }
        for (uint8_t button = 0; button < mode.first.size(); button++) {
            SCOPED_TRACE(int(mode.mode) << 8 | 0x80 | button);
            Entry m;
            // Right moves to the next button, so the start is the one before it, with button 0
            // reached from the last: 2 for names, 3 for codes.
            const uint8_t before = uint8_t(button ? button - 1 : mode.first.size() - 1);
            m.ram(kMode, {mode.mode, 0x04});
            // Cell 0x5C is no button's first cell and mostly belongs to another button than
            // `before`. The result therefore shows that Right goes by the option and sets the
            // cursor from it.
            m.ram(kCursor, {0x5C, before});
            m.run("func_02_4750");
            EXPECT_EQ(m.bytes(kCursor, 2), Bytes({mode.first[button], button}));
        }
    }
}

} // namespace
