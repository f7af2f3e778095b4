// A save round trip through the menus, from power-on: the title, the file
// select with three empty slots, a new file named on the name screen, the
// file chosen and started. The new game plays its opening (the cutscene's
// character, its message) and then its arrival (the room under the wave,
// the character dropped in and cued by the room), and each sets its flag.
// In play the character walks to an object whose script, on the touch, sets
// game flag 0x0A and pays a reward, then out through the room's bottom edge,
// which is a warp: the arrival in the next room keeps its respawn point.
// The save screen (START and SELECT, open now that the flag is set) saves
// and returns to the title by a soft reset; the file select shows the
// slot's summary again, the file is loaded and the state is back, the
// battery RAM holds both copies of the slot with their sums and signature,
// and play starts again where the file says, without the opening.
//
// The graphics the screens load are data the image lacks: every load, copy
// and palette group gets a harmless record, except the three whose bytes the
// screens read back (the name screen's grid, the file select's background
// and the copy of the staged map to the screen). The rooms are absent too;
// the scenario brings the two it plays in (their layouts, tile set,
// placement lists, warps and scripts), the animations and text of the
// opening, and leaves the rest to the fill.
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
// or at a record of the group's own; the runs of the words it holds get
// `common`'s bytes where the image lacks them too.
void place_table(Game& m, uint16_t table, int count, const Bytes& common, uint16_t common_at,
                 const std::vector<std::pair<int, uint16_t>>& own = {}) {
    put_data(m, 1, common_at, common);
    for (int g = 0; g < count; g++) {
        uint16_t target = common_at;
        for (auto [n, at] : own)
            if (n == g) target = at;
        const uint16_t held = rom_word(1, uint16_t(table + 2 * g));
        if (held == 0xFFFF)
            put_data(m, 1, uint16_t(table + 2 * g), {uint8_t(target), uint8_t(target >> 8)});
        else if (!listing_map().placed[held]) // in bank 0x01 the offset is the address
            put_data(m, 1, held, common);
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

// The opening that a new game plays first: the character as id 8 in its
// sequence 0x0A, whose message is text 0x0C:16, and the effects it makes
// (scripted id 0x84). Every animation of id 8 is one pose that ends: an
// entry of param 0 for 8 frames, then one of param 0xFF held.
constexpr uint16_t kId8Animations = 0x5A97, kId8Pose = 0x5AC0;
constexpr uint16_t kEffectAnimations = 0x6000, kEffectFrames = 0x6010, kEffectLayout = 0x5000;

void place_opening(Game& m) {
    Bytes list;
    for (int n = 0; n < 0x11; n++) list.insert(list.end(), {uint8_t(kId8Pose), uint8_t(kId8Pose >> 8)});
    put_data(m, 0x06, kId8Animations, list);
    put_data(m, 0x06, kId8Pose, {0x08, 0x00, 0x00, 0x7F, 0x00, 0xFF, 0xFF, 0xFC});
    // The text index at 1C:5C00: every group's table at 0xC8, every entry of
    // it the text at the region's base, 1C:7382.
    Bytes index(0xC8 + 2 * 0x20, 0);
    for (int g = 0; g < 100; g++) index[size_t(2 * g)] = 0xC8;
    put_data(m, 0x1C, 0x5C00, index);
    put_data(m, 0x1C, 0x7382, {'H', 'I', 0x00});
    // Id 0x84: set 0 (no tiles), default animation 0, one looping entry,
    // one sprite.
    put_data(m, 0x3F, uint16_t(0x6424 + 3 * 0x84), {0x00, 0x00, 0x00});
    put_data(m, 0x14, uint16_t(0x5325 + 2 * 0x84), {uint8_t(kEffectAnimations), uint8_t(kEffectAnimations >> 8)});
    put_data(m, 0x14, kEffectAnimations, {uint8_t(kEffectAnimations + 2), uint8_t((kEffectAnimations + 2) >> 8),
                                          0x10, 0x00, 0x00, 0xFF, 0xFC});
    put_data(m, 0x14, uint16_t(0x54F5 + 2 * 0x84), {uint8_t(kEffectFrames), uint8_t(kEffectFrames >> 8)});
    put_data(m, 0x14, kEffectFrames, {uint8_t(kEffectLayout), uint8_t(kEffectLayout >> 8)});
    put_data(m, 0x13, kEffectLayout, {1, 0xF8, 0xFC, 0x00, 0x00});
}

// Group 0's rooms: 0xA7, where a new game starts, and 0xA8 below it. In
// 0xA7 two carriers of fixed scripts (scripted id 0x12): sub_id 1 hands
// the arriving character its cues, sub_id 3 waits for the character's
// touch, sets game flag 0x0A and pays the reward of its sub_id. Leaving
// 0xA7 through the bottom edge is a warp to 0xA8 (walk out over the edge),
// arriving on cell 0x45 (kind 1, which keeps the respawn point).
constexpr uint8_t kStartRoom = 0xA7, kNextRoom = 0xA8, kArrivalCell = 0x45;
// A warp into group 0 chooses the area variant; the rooms' area is the
// fill's 0xFF, whose variant goes by the companion: 0x0B of a new game, 1.
constexpr uint8_t kArrivalVariant = 1;
constexpr uint8_t kRewardY = 0x38, kRewardX = 0x78;
constexpr uint16_t kStartList = 0x6350, kEmptyList = 0x634B; // the image's own empty list
constexpr uint16_t kCueScript = 0x5000, kRewardScript = 0x5020;
constexpr uint16_t kWarpSources = 0x7470, kWarpDestinations = 0x6D60;

// Their layouts (group 1, small rooms: index in bank 0x16, raw streams in
// 0x22), one floor tile each, and tileset 0x30 that their area gives, in
// which every tile is free: the fill's tiles would be hazards that keep the
// character from leaving by an edge.
Bytes literals(const Bytes& out) {
    Bytes stream;
    for (size_t i = 0; i < out.size(); i++) {
        if (i % 8 == 0) stream.push_back(0x00); // eight literals follow
        stream.push_back(out[i]);
    }
    return stream;
}

void place_layouts(Game& m) {
    put_data(m, 0x16, uint16_t(0x7206 + 2 * kStartRoom), {0x00, 0x00});
    put_data(m, 0x16, uint16_t(0x7206 + 2 * kNextRoom), {0x50, 0x00});
    put_data(m, 0x22, 0x4B14, Bytes(80, 0x10));
    put_data(m, 0x22, 0x4B64, Bytes(80, 0x11));
    put_data(m, 0x01, uint16_t(0x7964 + 2 * 0x30), {0xE4, 0x79});
    put_data(m, 0x01, 0x79E4, {0x00, 0x19, 0x62, 0xE8, 0xDC, 0x03, 0x82, 0x00,   // 512 bytes to 3:DC00, more
                               0x01, 0x16, 0x64, 0xD4, 0xDB, 0x03, 0x01, 0x00}); // 256 bytes to 3:DB00
    put_data(m, 0x19, 0x62E8, literals(Bytes(0x200, 0)));
    put_data(m, 0x16, 0x64D4, literals(Bytes(0x100, 0)));
}

void place_rooms(Game& m) {
    place_layouts(m);
    place_no_room_patches(m);
    put_data(m, 0x11, uint16_t(0x5B4B + 2 * kStartRoom), {uint8_t(kStartList), uint8_t(kStartList >> 8)});
    put_data(m, 0x11, uint16_t(0x5B4B + 2 * kNextRoom), {uint8_t(kEmptyList), uint8_t(kEmptyList >> 8)});
    put_data(m, 0x11, kStartList, {0xF9, 0x00, 0x12, 0x01, 0x00, 0x18, 0x18,          // the cues
                                   0x00, 0x12, 0x03, 0x00, kRewardY, kRewardX, 0xFF}); // the reward
    // The carriers' scripts (bank 0x0B, 466C and 4680) jump to ours.
    put_data(m, 0x0B, 0x466C, {uint8_t(kCueScript >> 8), uint8_t(kCueScript)});
    put_data(m, 0x0B, 0x4680, {uint8_t(kRewardScript >> 8), uint8_t(kRewardScript)});
    put_data(m, 0x0B, kCueScript, {0x91, 0xD0, 0xCF, 0x01,  // scene_step = 1: the character's turn
                                   0xD5, 0xD0, 0xCF, 0x02,  // until it hands it back
                                   0x91, 0xD0, 0xCF, 0x03,  // the last cue
                                   0x00});
    put_data(m, 0x0B, kRewardScript, {0x8D, 0x08, 0x08,     // radii
                                      0xD0,                 // until the character touches it
                                      0xB6, 0x0A,           // game flag 0x0A
                                      0xE0, 0x26, 0x62,     // the reward: item 0x28 by sub_id
                                      0x00});
    // Group 0's warp lists: the bottom edge of 0xA7 (both halves) leads to
    // its destination 0, in group 0, by kind 3; that is cell 0x45 of 0xA8,
    // reached by kind 1.
    put_data(m, 0x04, 0x7457, {uint8_t(kWarpSources), uint8_t(kWarpSources >> 8)});
    put_data(m, 0x04, kWarpSources, {0x0C, kStartRoom, 0x00, 0x03, 0xFF});
    put_data(m, 0x04, 0x6D4E, {uint8_t(kWarpDestinations), uint8_t(kWarpDestinations >> 8)});
    put_data(m, 0x04, kWarpDestinations, {kNextRoom, kArrivalCell, 0x01});
}

// Game flag n, as the flag services keep them.
bool flag(Game& m, int n) { return m.read(uint16_t(0xC6CA + n / 8)) >> (n % 8) & 1; }

Bytes character(Game& m) { return m.wram(1, 0xD00B, 3); } // y, its fraction, x
bool character_is(Game& m, uint8_t id, uint8_t sub_id) { return m.wram(1, 0xD001, 2) == Bytes{id, sub_id}; }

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
    place_opening(m);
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

    // The opening: neither of its flags yet, so the start of play runs the
    // cutscene, whose second part makes the character id 8 with sub_id 0x0A:
    // it hovers for 300 frames, then says its message.
    EXPECT_FALSE(flag(m, 0x21));
    EXPECT_FALSE(flag(m, 0x2A));
    ASSERT_TRUE(f.until([&] { return m.bytes(0xC2EE, 2) == Bytes{0x02, 0x0D} && character_is(m, 0x08, 0x0A); }))
        << "the opening cutscene, its second part";
    const uint64_t hovering = f.frames();
    ASSERT_TRUE(f.until([&] { return m.read(0xCBA0) != 0; }, 20'000'000)) << "the character's message";
    EXPECT_EQ(m.bytes(0xCBA2, 2), (Bytes{0x16, 0x0C + 4})) << "text 0x0C:16, its group as the engine numbers it";
    const uint64_t message = f.frames() - hovering;
    EXPECT_EQ(message, 360u) << "300 frames of hovering, then 60";
    for (int k = 0; k < 20 && m.read(0xCBA0) != 0; k++) ASSERT_TRUE(f.press(kA, 2, 3));
    ASSERT_EQ(m.read(0xCBA0), 0) << "the box closes on A";
    // The box closed: the last pose, then the cutscene's 60 frames, then the
    // flag, set with the return to the start of play.
    ASSERT_TRUE(f.until([&] { return flag(m, 0x2A); })) << "the opening ends";
    EXPECT_EQ(m.bytes(0xC2EE, 2), (Bytes{0, 0})) << "with the start of play asked for";
    EXPECT_FALSE(flag(m, 0x21));
    EXPECT_EQ(m.read(0xCBB9), 7) << "the character's last cue";

    // The arrival: with only 0x2A set, the room loads in under the wave and
    // the character drops in; the room's objects come with the last frame,
    // the flag with them.
    ASSERT_TRUE(f.until([&] { return m.read(0xC2EE) == 3; }));
    EXPECT_EQ(m.read(0xCC4C), kStartRoom);
    ASSERT_TRUE(f.until([&] { return flag(m, 0x21); }, 20'000'000)) << "the arrival ends";
    EXPECT_EQ(m.bytes(0xC2EE, 2), (Bytes{2, 0})) << "with play, the room entered";
    EXPECT_TRUE(flag(m, 0x2A));
    // Landed, the character is id 8 again, sub_id 2, which hops on the
    // room's first cue and hands it back; the last cue makes it itself.
    ASSERT_TRUE(f.until([&] { return character_is(m, 0x08, 0x02); })) << "the drop-in's scene";
    ASSERT_TRUE(f.until([&] { return m.read(0xCFD0) == 3; })) << "the cue handed back, the last one given";
    ASSERT_TRUE(f.until([&] { return character_is(m, 0x00, 0x00) && m.read(0xC2EF) == 1; })) << "normal play";
    EXPECT_EQ(m.read(0xCC49), 0x00) << "the new game's map group";
    EXPECT_EQ(m.read(0xCC4C), kStartRoom) << "and room";
    EXPECT_EQ(character(m), (Bytes{0x38, 0, 0x48})) << "where a new game starts";
    const Bytes first_record = {0x00, kStartRoom, 0x00, 0x02, 0x38, 0x48};
    EXPECT_EQ(m.bytes(0xC62B, 6), first_record) << "the new game's return record";

    // Game flag 0x0A opens the START and SELECT subscreens: not yet.
    ASSERT_TRUE(f.press(kStart, 2, 2));
    EXPECT_EQ(m.read(0xCBCB), 0) << "no subscreen without game flag 0x0A";
    // Right, to the reward's carrier: its script sets the flag and pays 300
    // on the touch.
    f.hold(kRight);
    ASSERT_TRUE(f.run(8));
    EXPECT_FALSE(flag(m, 0x0A)) << "not before the touch";
    ASSERT_TRUE(f.until([&] { return flag(m, 0x0A); }, 5'000'000)) << "the touch";
    f.hold(0);
    const Bytes touched = character(m);
    EXPECT_EQ(touched[0], 0x38);
    EXPECT_EQ(touched[2], kRewardX - 14) << "the first x at which the boxes (radii 8 and 6) overlap";
    ASSERT_TRUE(f.run(2));
    EXPECT_EQ(m.bytes(0xC6A5, 2), (Bytes{0x00, 0x03})) << "the money: 300, in BCD";
    EXPECT_EQ(m.bytes(0xC627, 2), (Bytes{0x00, 0x03})) << "and what was gained";

    // Down through the bottom edge: the warp walks the character out, 0xA8
    // loads at once and the arrival keeps the respawn point where it stands.
    f.hold(kDown);
    ASSERT_TRUE(f.until([&] { return m.read(0xC2EE) == 1; }, 10'000'000)) << "the warp's room load asked for";
    EXPECT_EQ(m.bytes(0xC62B, 6), first_record) << "leaving keeps no point";
    f.hold(0);
    ASSERT_TRUE(f.until([&] { return m.read(0xC62C) == kNextRoom; }, 10'000'000)) << "the arrival's point";
    ASSERT_TRUE(f.run(1));
    const Bytes arrived = character(m);
    EXPECT_EQ(arrived, (Bytes{0x48, 0, 0x58})) << "the centre of cell 0x45";
    const Bytes record = {0x00, kNextRoom, kArrivalVariant, 0x02, 0x48, 0x58, 0x00, 0x00, 0x00, 0xD0};
    EXPECT_EQ(m.bytes(0xC62B, 10), record) << "group, room, area variant, facing down, y, x; no parked object";
    ASSERT_TRUE(f.until([&] { return m.read(0xC2EF) == 1; }, 5'000'000)) << "normal play in 0xA8";
    // On a little, so that where it stands is no longer the point.
    f.hold(kRight);
    ASSERT_TRUE(f.run(10));
    f.hold(0);
    ASSERT_TRUE(f.run(2));
    EXPECT_GT(character(m)[2], 0x58);
    EXPECT_EQ(m.bytes(0xC62B, 10), record);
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
    EXPECT_EQ(saved[0xC6CB - kSaveBlock] & 0x04, 0x04) << "game flag 0x0A";
    EXPECT_EQ(saved[0xC6CE - kSaveBlock] & 0x02, 0x02) << "game flag 0x21";
    EXPECT_EQ(saved[0xC6CF - kSaveBlock] & 0x04, 0x04) << "game flag 0x2A";
    EXPECT_EQ(Bytes(saved.begin() + (0xC6A5 - kSaveBlock), saved.begin() + (0xC6A7 - kSaveBlock)), (Bytes{0x00, 0x03}));
    EXPECT_EQ(Bytes(saved.begin() + (0xC62B - kSaveBlock), saved.begin() + (0xC635 - kSaveBlock)), record);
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
    EXPECT_EQ(m.bytes(0xC6A5, 2), (Bytes{0x00, 0x03})) << "the money";
    EXPECT_EQ(m.bytes(0xC62B, 10), record) << "the return record";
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
    EXPECT_EQ(m.read(0xCC4C), kNextRoom);
    EXPECT_EQ(m.read(0xCC4E), kArrivalVariant) << "in the area variant saved";
    EXPECT_EQ(character(m), arrived) << "where the warp's arrival left it";
    EXPECT_EQ(m.wram(1, 0xD008, 1)[0], 0x02) << "facing as saved";
}

} // namespace
} // namespace whole
