// A save round trip through the menus, from power-on: the title, the file
// select with three empty slots, a new file named on the name screen, the
// file chosen and started; in play the character walks and a flag, the
// money and the position to come back to change, the save screen (START and
// SELECT) saves and returns to the title by a soft reset; the file select
// shows the slot's summary again, the file is loaded and the state is back,
// the battery RAM holds both copies of the slot with their sums and
// signature, and play starts again where the file says.
//
// The graphics the screens load are data the image lacks: every load, copy
// and palette group gets a harmless record, except the three whose bytes the
// screens read back (the name screen's grid, the file select's background
// and the copy of the staged map to the screen). The rooms the file plays in
// are absent too but for their placement lists, which are empty: the room
// loader builds them from the fill it finds, and play runs on it.
#include "tests/game/cross_bank/whole_game/whole_game.h"

namespace whole {
namespace {

constexpr uint16_t kSaveBlock = 0xC5B0, kSaveSize = 0x550;
constexpr uint16_t kCopies[3][2] = {{0xA010, 0xB000}, {0xA560, 0xB550}, {0xAAB0, 0xBAA0}};

uint16_t rom_word(uint16_t bank, uint16_t address) {
    const auto rom = game_rom();
    const size_t at = size_t(bank) * 0x4000 + (address - 0x4000);
    return uint16_t(rom[at] | rom[at + 1] << 8);
}

Bytes rom_bytes(uint16_t bank, uint16_t address, size_t n) {
    const auto rom = game_rom();
    const size_t at = size_t(bank) * 0x4000 + (address - 0x4000);
    return Bytes(rom.begin() + long(at), rom.begin() + long(at + n));
}

// A word table of bank 0x01: the words the image lacks point at `common`,
// or at a record of the group's own; the runs of the words it holds are
// absent too and get `common`'s bytes.
void place_table(Game& m, uint16_t table, int count, const Bytes& common, uint16_t common_at,
                 const std::vector<std::pair<int, uint16_t>>& own = {}) {
    put_data(m, 1, common_at, common);
    for (int g = 0; g < count; g++) {
        uint16_t target = common_at;
        for (auto [n, at] : own)
            if (n == g) target = at;
        const uint16_t held = rom_word(1, uint16_t(table + 2 * g));
        if (held != 0xFFFF)
            put_data(m, 1, held, common);
        else
            put_data(m, 1, uint16_t(table + 2 * g), {uint8_t(target), uint8_t(target >> 8)});
    }
}

// The name screen's map: the grid's cells show glyph slot k (tiles 0x80 +
// 2k) of the characters 0x41-0x5A (left block) and 0x61-0x7A (right block),
// six a row, the last cells blank (tile 0x02).
Bytes name_screen_map() {
    Bytes map(0x240, 0x00);
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 12; c++) {
            const int i = r * 6 + c % 6;
            const int column = c + (c >= 6 ? 2 : 0);
            map[size_t(0xA3 + 0x40 * r + column)] =
                i < 26 ? uint8_t(0x80 + 2 * ((c < 6 ? 0x41 : 0x61) + i - 0x40)) : uint8_t(0x02);
        }
    return map;
}

void place_screens(Game& m) {
    // Load groups: 16 bytes of bank 0x18 to tile 0; 0xA2 and 0xA5 stage the
    // file select's and the name screen's maps in menu_bg_map (WRAM 4).
    place_table(m, 0x6926, 0xBB, {0x18, 0x40, 0x00, 0x80, 0x00, 0x00}, 0x6A9C, {{0xA2, 0x6AA2}, {0xA5, 0x6AA8}});
    put_data(m, 1, 0x6AA2, {0x18, 0x54, 0x00, 0xD0, 0x04, 0x23});
    put_data(m, 1, 0x6AA8, {0x18, 0x50, 0x00, 0xD0, 0x04, 0x23});
    put_data(m, 0x18, 0x5000, name_screen_map());
    put_data(m, 0x18, 0x5400, Bytes(0x240, 0x00));
    // Copy groups: group 8 sends the staged map and attributes to 9C00.
    place_table(m, 0x66D0, 0x36, {0x18, 0x40, 0x00, 0x80, 0x00, 0x00}, 0x6740, {{8, 0x6752}});
    put_data(m, 1, 0x6752, {0x04, 0xD0, 0x00, 0x9C, 0x00, 0xA3, 0x04, 0xD4, 0x00, 0x9C, 0x01, 0x23});
    // Palette headers: background palette 0.
    place_table(m, 0x6290, 0xBE, {0x00, 0x00, 0x40}, 0x640C);
}

// Group 0's rooms 0xA7 (where a new game starts) and 0xA8 create nothing.
void place_rooms(Game& m) {
    for (uint8_t room : {0xA7, 0xA8}) put_data(m, 0x11, uint16_t(0x5B4B + 2 * room), {0x4B, 0x63});
    put_data(m, 0x11, 0x634B, {0xFF});
}

// Game flag n, as the flag services keep them.
void set_flag(Game& m, int n) {
    const uint16_t at = uint16_t(0xC6CA + n / 8);
    m.write(at, {uint8_t(m.read(at) | 1 << (n % 8))});
}

Bytes character(Game& m) { return m.wram(1, 0xD00B, 3); } // y, its fraction, x

Bytes cart(Game& m, uint16_t address, size_t n) {
    const GBContext* t = m.translated();
    return Bytes(t->eram + (address - 0xA000), t->eram + (address - 0xA000) + n);
}

uint16_t word_sum(const Bytes& image) {
    uint16_t sum = 0;
    for (size_t k = 2; k + 1 < image.size(); k += 2) sum = uint16_t(sum + (image[k] | image[k + 1] << 8));
    return sum;
}

// The slot as the save service leaves it: both copies the same image, its
// first word the sum of the rest, the signature after it.
void expect_saved(Game& m, int slot, const Bytes& image) {
    SCOPED_TRACE(slot);
    const Bytes a = cart(m, kCopies[slot][0], kSaveSize);
    EXPECT_EQ(a, image) << "copy A";
    EXPECT_EQ(cart(m, kCopies[slot][1], kSaveSize), image) << "copy B";
    const uint16_t sum = word_sum(a);
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 2), (Bytes{uint8_t(sum), uint8_t(sum >> 8)}));
    EXPECT_EQ(Bytes(a.begin() + 2, a.begin() + 10), rom_bytes(7, 0x41B1, 8)) << "the signature";
}

// Power-on or soft reset to the file select: the first screen runs its 208
// frames, START skips the intro (from its first frame: the intro's scripts
// are data the image lacks), START on the title starts the file menu.
void to_file_select(Game& m, Frames& f) {
    ASSERT_TRUE(f.until([&] { return m.read(0xC2E6) == 2; })) << "the first screen ends";
    ASSERT_TRUE(f.press(kStart, 2, 2));
    ASSERT_EQ(m.read(0xC2E6), 3) << "the title";
    ASSERT_TRUE(f.press(kStart, 2, 2));
    ASSERT_TRUE(f.until([&] { return m.read(0xCBB3) == 1 && m.read(0xCBB4) == 1; }, 5'000'000)) << "the file select";
    ASSERT_TRUE(f.run(2));
}

TEST(WholeGame, SaveRoundTripThroughTheMenus) {
    Game m;
    place_screens(m);
    place_rooms(m);
    const Bytes edges = cart(m, 0xA000, 0x10), tail = cart(m, 0xBFF0, 0x10);
    Frames f(m);
    for (uint16_t bank : {0, 1}) f.allow(bank, 0xC000, 0xC013); // the sound driver's far read

    to_file_select(m, f);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (int slot = 0; slot < 3; slot++)
        EXPECT_GE(m.wram(4, uint16_t(0xD780 + 8 * slot), 1)[0], 0x80) << "slot " << slot << " empty";
    EXPECT_EQ(m.read(0xC2E0), 0) << "the main thread ended";

    // Slot 0, then the new file by name.
    ASSERT_TRUE(f.press(kA, 2, 4));
    EXPECT_EQ(m.read(0xCBB3), 5) << "the new-file menu";
    ASSERT_TRUE(f.press(kA, 2, 6));
    ASSERT_EQ(m.bytes(0xCBB3, 2), (Bytes{2, 1})) << "the name screen, taking input";
    EXPECT_EQ(m.bytes(kSaveBlock, kSaveSize), Bytes(kSaveSize, 0)) << "the slot erased and loaded: a clean block";

    // "Bea": B is right of A; e and a in the right block, row 0.
    ASSERT_TRUE(f.press(kRight, 2, 2));
    ASSERT_TRUE(f.press(kA, 2, 2));
    for (int k = 0; k < 9; k++) ASSERT_TRUE(f.press(kRight, 2, 2));
    ASSERT_TRUE(f.press(kA, 2, 2));
    for (int k = 0; k < 4; k++) ASSERT_TRUE(f.press(kLeft, 2, 2));
    ASSERT_TRUE(f.press(kA, 2, 2));
    EXPECT_EQ(m.wram(4, 0xD7A0, 3), (Bytes{'B', 'e', 'a'}));
    EXPECT_EQ(m.read(0xCBBE), 3) << "the text cursor after the third character";
    ASSERT_TRUE(f.press(kStart, 2, 2));
    EXPECT_EQ(m.bytes(0xCBBC, 2), (Bytes{0x5A, 0x02})) << "the first START only moves onto OK";
    ASSERT_TRUE(f.press(kStart, 2, 2));
    ASSERT_TRUE(f.until([&] { return m.read(0xCBB3) == 1 && m.read(0xCBB4) == 1; }, 5'000'000));
    ASSERT_TRUE(f.run(2));

    // The file select again, with the new file in slot 0.
    const Bytes name = {'B', 'e', 'a', 0, 0, 0};
    EXPECT_EQ(m.bytes(0xC602, 6), name);
    EXPECT_EQ(m.wram(4, 0xD780, 8), (Bytes{0, 0, 0x0C, 0x0C, 0, 0, 0, 0})) << "slot 0's summary";
    EXPECT_EQ(m.wram(4, 0xD7A0, 6), name);
    expect_saved(m, 0, m.bytes(kSaveBlock, kSaveSize));
    const Bytes created = m.bytes(kSaveBlock, kSaveSize);
    EXPECT_EQ(created[0xC629 - kSaveBlock], 2) << "the new game's text speed";

    // Chosen: loaded, the text speed one step faster, confirmed: saved and
    // started.
    ASSERT_TRUE(f.press(kA, 2, 2));
    EXPECT_EQ(m.read(0xCBB4), 2) << "the text-speed choice";
    ASSERT_TRUE(f.press(kRight, 2, 2));
    EXPECT_EQ(m.read(0xC629), 3);
    f.hold(kA);
    ASSERT_TRUE(f.until([&] { return m.read(0xCBB4) == 3; }));
    f.hold(0);
    ASSERT_TRUE(f.until([&] { return m.bytes(0xC2EC, 2) == Bytes{0x48, 0x32}; }))
        << "the menu thread becomes the play loop";
    const Bytes started = m.bytes(kSaveBlock, kSaveSize);
    EXPECT_EQ(started[0xC629 - kSaveBlock], 3);
    expect_saved(m, 0, started);
    // The opening scene and the arrival that a new game plays first are
    // scripts the image lacks: their flags as they leave them.
    set_flag(m, 0x21);
    set_flag(m, 0x2A);
    ASSERT_TRUE(f.until([&] { return m.read(0xC2EF) == 1; }, 5'000'000)) << "normal play";
    EXPECT_EQ(m.read(0xCC49), 0x00) << "the new game's map group";
    EXPECT_EQ(m.read(0xCC4C), 0xA7) << "and room";
    EXPECT_EQ(character(m), (Bytes{0x38, 0, 0x48})) << "where a new game starts";

    // Changed in play: the character walks right, then down; game flag 0x0A
    // (which opens the START and SELECT subscreens), 145 in money and the
    // position to come back to are set.
    f.hold(kRight);
    ASSERT_TRUE(f.run(20));
    f.hold(kDown);
    ASSERT_TRUE(f.run(20));
    f.hold(0);
    ASSERT_TRUE(f.run(4));
    const Bytes walked = character(m);
    EXPECT_GT(walked[0], 0x38);
    EXPECT_GT(walked[2], 0x48);
    set_flag(m, 0x0A);
    m.write(0xC6A5, {0x45, 0x01});
    m.write(0xC62C, {0xA8, 0x00, 0x01, 0x58, 0x30}); // room, area variant, direction, y, x
    ASSERT_TRUE(f.press(kStart | kSelect, 2, 2));
    EXPECT_EQ(m.read(0xCBCB), 3) << "both together open the save screen";
    ASSERT_TRUE(f.until([&] { return m.read(0xCBCC) == 1 && m.read(0xCBB3) == 1 && m.read(0xC4AB) == 0; }, 5'000'000));
    ASSERT_TRUE(f.press(kDown, 2, 2));
    ASSERT_TRUE(f.press(kDown, 2, 2));
    ASSERT_TRUE(f.press(kDown, 2, 2));
    EXPECT_EQ(m.read(0xCBB5), 2) << "save and return to the title; no wrap";
    // Confirmed: saved, then the confirmation's frames. The block as it was
    // saved (play_frame_count goes on counting after it).
    f.hold(kA);
    ASSERT_TRUE(f.until([&] { return m.read(0xCBB3) == 2; }));
    const Bytes saved = m.bytes(kSaveBlock, kSaveSize);
    expect_saved(m, 0, saved);
    EXPECT_EQ(saved[0xC6CB - kSaveBlock] & 0x04, 0x04);
    EXPECT_EQ(saved[0xC6A5 - kSaveBlock], 0x45);
    EXPECT_EQ(saved[0xC630 - kSaveBlock], 0x30);
    ASSERT_TRUE(f.run(2));
    f.hold(0);

    // The 30 frames of the confirmation, then the soft reset: the boot again.
    ASSERT_TRUE(f.until([&] { return m.translated()->pc == 0x0169; }, 5'000'000));
    EXPECT_EQ(m.read(0xCBB6), 0);
    ASSERT_TRUE(f.run(2));
    EXPECT_EQ(m.hram(0xFFB7), 0) << "no skip before the first screen has ended";
    EXPECT_EQ(m.read(0xC6A5), 0) << "the boot cleared the save block";

    to_file_select(m, f);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(m.wram(4, 0xD780, 8), (Bytes{0, 0, 0x0C, 0x0C, 0, 0, 0, 0})) << "slot 0's summary";
    EXPECT_GE(m.wram(4, 0xD788, 1)[0], 0x80) << "slot 1 empty";
    EXPECT_GE(m.wram(4, 0xD790, 1)[0], 0x80) << "slot 2 empty";
    EXPECT_EQ(m.wram(4, 0xD7A0, 6), name);
    // Its details on the screen, staged and copied to the background map:
    // the defeat counter 000 at row 9, columns 14-16; three full hearts from
    // row 10, column 10, and nothing after them.
    EXPECT_EQ(m.wram(4, 0xD12E, 3), (Bytes{0x10, 0x10, 0x10}));
    EXPECT_EQ(m.vram(0, 0x9C00 + 9 * 32 + 14, 3), (Bytes{0x10, 0x10, 0x10}));
    EXPECT_EQ(m.wram(4, 0xD14A, 4), (Bytes{0x0F, 0x0F, 0x0F, 0x00}));
    EXPECT_EQ(m.vram(0, 0x9C00 + 10 * 32 + 10, 4), (Bytes{0x0F, 0x0F, 0x0F, 0x00}));

    // Loaded: the state is back.
    ASSERT_TRUE(f.press(kA, 2, 2));
    EXPECT_EQ(m.read(0xCBB4), 2) << "the text-speed choice";
    EXPECT_EQ(m.bytes(kSaveBlock, kSaveSize), saved);
    EXPECT_EQ(m.read(0xC6CB) & 0x04, 0x04) << "game flag 0x0A";
    EXPECT_EQ(m.bytes(0xC6A5, 2), (Bytes{0x45, 0x01})) << "the money";
    EXPECT_EQ(m.bytes(0xC62B, 6), (Bytes{0x00, 0xA8, 0x00, 0x01, 0x58, 0x30})) << "the position";
    EXPECT_EQ(m.bytes(0xC602, 6), name);
    EXPECT_EQ(m.read(0xC629), 3) << "the text speed chosen";

    // The battery RAM: slot 0 in both copies; slots 1 and 2 zero-filled by
    // the checks that found them bad; the two ends untouched.
    expect_saved(m, 0, saved);
    for (int slot : {1, 2})
        for (uint16_t copy : kCopies[slot]) EXPECT_EQ(cart(m, copy, kSaveSize), Bytes(kSaveSize, 0)) << slot;
    EXPECT_EQ(cart(m, 0xA000, 0x10), edges);
    EXPECT_EQ(cart(m, 0xBFF0, 0x10), tail);

    // Started again: no opening scene now, the room and the place saved.
    ASSERT_TRUE(f.press(kA, 2, 2));
    ASSERT_TRUE(f.until([&] { return m.bytes(0xC2EC, 2) == Bytes{0x48, 0x32} && m.read(0xC2EF) == 1; }, 5'000'000))
        << "normal play";
    EXPECT_EQ(m.read(0xCC4C), 0xA8);
    EXPECT_EQ(character(m), (Bytes{0x58, 0, 0x30}));
    EXPECT_EQ(m.wram(1, 0xD008, 1)[0], 0x01) << "facing as saved";
}

} // namespace
} // namespace whole
