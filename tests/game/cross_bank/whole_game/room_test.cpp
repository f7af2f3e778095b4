// A room built from its data: the game-play thread starts a game from the
// respawn record, and the real room load decodes the area's tileset and a
// small room's layout, expands the tileset's metatiles through bank 0x17's
// dictionary, derives the collision map and the room's picture and runs
// the room's placement list (an area gate, a sub-list, records of kinds 7
// and 9), which makes two pacing patrollers; the area banner of map group
// 0 comes with it. The real frame loop and scheduler then run the play
// frames: the room is revealed column by column into the BG map, each
// object's first frame gives it its appearance from its class's appearance
// row and graphics set, the patrollers walk their legs, the banner slides
// in, and the drawing pass puts their pictures into the shadow OAM. The
// d-pad held right walks the character through the room's right edge; the
// scroll runs, drawing the next room beside the first in the BG map, and
// the next room is built from its own layout and list, with a patroller of
// its own.
#include "tests/game/cross_bank/whole_game/whole_game.h"

#include <algorithm>
#include <functional>
#include <string>

namespace whole {
namespace {

// ---- The rooms' data, in the shapes the loaders read ----------------------

constexpr uint8_t kGroup = 0, kFirstRoom = 0x12, kNextRoom = 0x13;
constexpr uint8_t kPatroller = 0x2C, kPatrollerSet = 0x8D, kPatrollerStats = 0x10;

// Layout group 1 (small rooms): its index in bank 0x16 and streams in 0x22.
constexpr uint16_t kLayoutIndex = 0x7206, kLayoutData = 0x4B14;

Bytes first_layout() {
    Bytes cells(80, 0x10);
    for (int c : {0, 9, 70, 79}) cells[c] = 0x20; // the corners
    return cells;
}
Bytes next_layout() {
    Bytes cells(80, 0x11);
    for (int c = 30; c < 35; c++) cells[c] = 0x21;
    return cells;
}

// Tileset 0x30, which the rooms' area gives: its two records (the metatile
// map from bank 0x19, the collision table from bank 0x16), streams of
// literals only. The corner tile 0x20 and the next room's tile 0x21 are
// solid, every other tile free. Metatile n names dictionary entry
// 0x100 + (n ^ 0x5A).
constexpr uint8_t kTileset = 0x30, kSolid = 0xFF;

Bytes metatile_map() {
    Bytes words;
    for (int n = 0; n < 0x100; n++) {
        const uint16_t entry = uint16_t(0x100 + (n ^ 0x5A));
        words.insert(words.end(), {uint8_t(entry), uint8_t(entry >> 8)});
    }
    return words;
}

// Bank 0x17's tile-block dictionary, 4000-7F29: the addresses of the tile
// blocks and of the attribute blocks, three-byte entries from 4004 (tile
// block bits 0-7; bits 8-11 of the tile block, then of the attribute block;
// attribute block bits 0-7), then the four-byte blocks. Entry 0x100 + k
// names tile block 0x200 + k and attribute block 0x1FF - k, so both numbers
// carry high bits, and the rooms' metatiles each show tiles and attributes
// of their own.
constexpr uint16_t kDictionary = 0x4000, kTileBlocks = 0x5ADA, kAttributeBlocks = 0x769E, kDictionaryEnd = 0x7F2A;

Bytes dictionary() {
    Bytes d(kDictionaryEnd - kDictionary, 0xFF);
    auto at = [&](uint32_t address) -> uint8_t& { return d[address - kDictionary]; };
    at(0x4000) = uint8_t(kTileBlocks), at(0x4001) = uint8_t(kTileBlocks >> 8);
    at(0x4002) = uint8_t(kAttributeBlocks), at(0x4003) = uint8_t(kAttributeBlocks >> 8);
    for (int k = 0; k < 0x100; k++) {
        const uint32_t entry = 0x4004 + 3 * (0x100 + k);
        const uint16_t tiles = uint16_t(0x200 + k), attributes = uint16_t(0x1FF - k);
        at(entry) = uint8_t(tiles);
        at(entry + 1) = uint8_t((tiles >> 8) << 4 | attributes >> 8);
        at(entry + 2) = uint8_t(attributes);
        for (int corner = 0; corner < 4; corner++) {
            at(kTileBlocks + 4 * tiles + corner) = uint8_t((4 * k + corner) ^ 0xA5);
            at(kAttributeBlocks + 4 * attributes + corner) = uint8_t((4 * k + corner) * 7 + 0x13);
        }
    }
    return d;
}

Bytes literals(const Bytes& out) {
    Bytes stream;
    for (size_t i = 0; i < out.size(); i++) {
        if (i % 8 == 0) stream.push_back(0x00); // eight literals follow
        stream.push_back(out[i]);
    }
    return stream;
}
Bytes collision_table() {
    Bytes table(0x100, 0);
    table[0x20] = table[0x21] = kSolid;
    return table;
}

void place_tileset(Game& m) {
    put_data(m, 0x01, uint16_t(0x7964 + 2 * kTileset), {0xE4, 0x79});
    put_data(m, 0x01, 0x79E4, {0x00, 0x19, 0x62, 0xE8, 0xDC, 0x03, 0x82, 0x00,   // 512 bytes to 3:DC00, more
                             0x01, 0x16, 0x64, 0xD4, 0xDB, 0x03, 0x01, 0x00}); // 256 bytes to 3:DB00
    put_data(m, 0x19, 0x62E8, literals(metatile_map()));
    put_data(m, 0x16, 0x64D4, literals(collision_table()));
    // The image holds the header (the same two addresses) and a few entries
    // and blocks of its own: only the rooms' entries and blocks are placed.
    const Bytes d = dictionary();
    auto range = [&](uint16_t from, uint16_t to) {
        put_data(m, 0x17, from, Bytes(d.begin() + (from - kDictionary), d.begin() + (to - kDictionary)));
    };
    range(uint16_t(0x4004 + 3 * 0x100), uint16_t(0x4004 + 3 * 0x200));
    range(uint16_t(kTileBlocks + 4 * 0x200), uint16_t(kTileBlocks + 4 * 0x300));
    range(uint16_t(kAttributeBlocks + 4 * 0x100), uint16_t(kAttributeBlocks + 4 * 0x200));
}

void place_layouts(Game& m) {
    place_tileset(m);
    place_no_room_patches(m);
    // Raw streams (no packing bits), the second one after the first.
    put_data(m, 0x16, uint16_t(kLayoutIndex + 2 * kFirstRoom), {0x00, 0x00});
    put_data(m, 0x16, uint16_t(kLayoutIndex + 2 * kNextRoom), {0x50, 0x00});
    put_data(m, 0x22, kLayoutData, first_layout());
    put_data(m, 0x22, uint16_t(kLayoutData + 0x50), next_layout());
}

// Group 0's room table of placement lists: every room an empty list but
// the two, and room 0x5A, whose word the image holds. The first room: a
// gate for area variant 0, a patroller of kind 9 (sub_id 0, param 0x10), a
// sub-list holding a counted patroller of kind 7 and, behind a gate for
// variant 1 only, one that must not come. The next room: one vertical
// patroller of kind 9.
constexpr uint16_t kFirstList = 0x6400, kSubList = 0x6420, kNextList = 0x6440, kEmptyList = 0x6500;

void place_lists(Game& m) {
    for (int room = 0; room < 0x100; room++) {
        if (room == 0x5A) continue;
        const uint16_t list = room == kFirstRoom ? kFirstList : room == kNextRoom ? kNextList : kEmptyList;
        put_data(m, 0x11, uint16_t(0x5B4B + 2 * room), {uint8_t(list), uint8_t(list >> 8)});
    }
    put_data(m, 0x11, kFirstList, {0xF0, 0x01,                                     // variant 0
                                 0xF9, 0x01, kPatroller, 0x00, 0x10, 0x48, 0x30, // hittable, param 0x10
                                 0xF3, uint8_t(kSubList), uint8_t(kSubList >> 8), 0xFF});
    put_data(m, 0x11, kSubList, {0xF7, 0x00, kPatroller, 0x01, 0x30, 0x70, // counted, vertical
                               0xF0, 0x02, 0xF7, 0x00, kPatroller, 0x00, 0x60, 0x60, 0xFE});
    put_data(m, 0x11, kNextList, {0xF9, 0x01, kPatroller, 0x01, 0x20, 0x28, 0x50, 0xFF});
    put_data(m, 0x11, kEmptyList, {0xFF});
}

// The patroller's appearance row (set 0x8D, collisions on, reaction row
// 0x0F, stats record 0x10, palette 0 and tile offset 0), its stats (radii 6,
// damage 0xFC, health 2) and set 0x8D: 32 raw tiles at 30:4000.
Bytes patroller_tiles() {
    Bytes tiles(0x200);
    for (size_t i = 0; i < tiles.size(); i++) tiles[i] = uint8_t(i * 7 + 0x5A);
    return tiles;
}

// Its animations 0 and 1 (two pictures of eight frames each, looping) and
// their pictures: two 8x16 sprites side by side, tiles 0/2 and 4/6 of its
// set, in bank 0x12's layouts.
constexpr uint16_t kAnimations = 0x7A00, kFrames = 0x7A20;

void place_animations(Game& m) {
    put_data(m, 0x0C, uint16_t(0x6DF7 + 2 * kPatroller), {uint8_t(kAnimations), uint8_t(kAnimations >> 8)});
    put_data(m, 0x0C, uint16_t(0x6EF7 + 2 * kPatroller), {uint8_t(kFrames), uint8_t(kFrames >> 8)});
    const uint16_t first = kAnimations + 4;
    put_data(m, 0x0C, kAnimations, {uint8_t(first), uint8_t(first >> 8), uint8_t(first), uint8_t(first >> 8)});
    put_data(m, 0x0C, first, {8, 0, 0, 8, 2, 0, 0xFF, 0xF9}); // back by 7 to the first entry
    put_data(m, 0x0C, kFrames, {0x00, 0x00, 0x10, 0x00});    // 12:4000 and 12:4010
    put_data(m, 0x12, 0x4000, {2, 0xF8, 0xF8, 0, 0, 0xF8, 0x00, 2, 0});
    put_data(m, 0x12, 0x4010, {2, 0xF8, 0xF8, 4, 0, 0xF8, 0x00, 6, 0});
}

// The characters' frames, by the shapes their streaming reads, at the
// lists the image's tables name for id 0: every frame number shows sprite 0
// with no tiles to send, and sprite 0 is one 8x16 sprite (12:4020), its
// first tile, which tile_base and the attributes put in the characters' own
// area of VRAM bank 1. Of the character's animation list the image holds
// four words, so its frame numbers are whatever its sequences read; each of
// them is covered (the frames from 0xF8 on lie over the list's first words).
void place_character_frames(Game& m) {
    put_data(m, 0x06, 0x5739, Bytes(3 * 0x104, 0));
    put_data(m, 0x06, 0x5D9E, {0x20, 0x00});
    put_data(m, 0x12, 0x4020, {1, 0xF8, 0xFC, 0x00, 0x00});
}

// The area banner that a room load of map group 0 makes, though not a
// scrolled room change (scripted id 0xE0): its appearance row (set 0x55, tile offset 0, palette 0, animation
// 0), set 0x55 (32 raw tiles at 30:4200), its animation 0 (one picture held,
// looping) and that picture in bank 0x13: four sprites in a row.
constexpr uint8_t kBanner = 0xE0, kBannerSet = 0x55;
constexpr uint16_t kBannerAnimations = 0x6000, kBannerFrames = 0x6020;

Bytes banner_tiles() {
    Bytes tiles(0x200);
    for (size_t i = 0; i < tiles.size(); i++) tiles[i] = uint8_t(i * 3 + 0xA5);
    return tiles;
}

void place_banner(Game& m) {
    put_data(m, 0x3F, uint16_t(0x6424 + 3 * kBanner), {kBannerSet, 0x00, 0x00});
    put_data(m, 0x3F, uint16_t(0x5AFB + 3 * kBannerSet), {0x30, 0xC2, 0x00});
    put_data(m, 0x30, 0x4200, banner_tiles());
    put_data(m, 0x14, uint16_t(0x5325 + 2 * kBanner), {uint8_t(kBannerAnimations), uint8_t(kBannerAnimations >> 8)});
    put_data(m, 0x14, uint16_t(0x54F5 + 2 * kBanner), {uint8_t(kBannerFrames), uint8_t(kBannerFrames >> 8)});
    const uint16_t first = kBannerAnimations + 2;
    put_data(m, 0x14, kBannerAnimations, {uint8_t(first), uint8_t(first >> 8)});
    put_data(m, 0x14, first, {0x7F, 0, 0, 0xFF, 0xFC}); // back by 4 to the entry
    put_data(m, 0x14, kBannerFrames, {0x00, 0x10});      // 13:5000
    put_data(m, 0x13, 0x5000, {4, 0, 0, 0, 0, 0, 8, 2, 0, 0, 16, 4, 0, 0, 24, 6, 0});
}

void place_appearance(Game& m) {
    place_animations(m);
    place_character_frames(m);
    place_banner(m);
    put_data(m, 0x3F, uint16_t(0x5D71 + 4 * kPatroller), {kPatrollerSet, 0x8F, kPatrollerStats, 0x00});
    put_data(m, 0x3F, uint16_t(0x5FF3 + 4 * kPatrollerStats), {6, 6, 0xFC, 2});
    put_data(m, 0x3F, uint16_t(0x5AFB + 3 * kPatrollerSet), {0x30, 0xC0, 0x00}); // raw, last of its group
    put_data(m, 0x30, 0x4000, patroller_tiles());
}

// ---- The picture, derived from the data as the game expands it -----------

// Metatile n's record: its map word names a dictionary entry, whose two
// block numbers give the four tile numbers and the four attribute bytes
// (top left, top right, bottom left, bottom right).
Bytes metatile_record(int n) {
    static const Bytes map = metatile_map(), words = dictionary();
    auto byte = [&](uint32_t address) { return words[address - kDictionary]; };
    auto word = [&](uint32_t address) { return uint32_t(byte(address) | byte(address + 1) << 8); };
    const uint32_t entry = 0x4004 + 3 * uint32_t(map[2 * n] | map[2 * n + 1] << 8);
    const uint32_t tiles = word(0x4000) + 4 * uint32_t(byte(entry) | (byte(entry + 1) >> 4) << 8);
    const uint32_t attributes = word(0x4002) + 4 * uint32_t((byte(entry + 1) & 0x0F) << 8 | byte(entry + 2));
    Bytes record;
    for (uint32_t k = 0; k < 4; k++) record.push_back(byte(tiles + k));
    for (uint32_t k = 0; k < 4; k++) record.push_back(byte(attributes + k));
    return record;
}

// A small room's 11 x 16 cells: its layout's 8 rows of 10, metatile 0 past them.
Bytes room_cells(const Bytes& layout) {
    Bytes cells(176, 0);
    for (int row = 0; row < 8; row++) std::copy_n(layout.begin() + 10 * row, 10, cells.begin() + 16 * row);
    return cells;
}

// BG-map rows 0-21, tile numbers and attributes; row r at 32 r.
struct Picture {
    Bytes tiles = Bytes(22 * 32), attributes = Bytes(22 * 32);
};

// A room as its picture has it, from BG-map column 0: each cell's 2 x 2
// tiles from its metatile's record.
Picture room_picture(const Bytes& layout) {
    Picture p;
    const Bytes cells = room_cells(layout);
    for (int cell = 0; cell < 176; cell++) {
        const Bytes record = metatile_record(cells[cell]);
        for (int k = 0; k < 4; k++) {
            const int at = 64 * (cell / 16) + 2 * (cell % 16) + 32 * (k / 2) + k % 2;
            p.tiles[at] = record[k];
            p.attributes[at] = record[4 + k];
        }
    }
    return p;
}

// `shown` with a small room's 20 columns drawn from BG-map column `first`
// on, wrapping at 32.
Picture beside(Picture shown, const Picture& room, int first) {
    for (int row = 0; row < 22; row++)
        for (int column = 0; column < 20; column++) {
            const int at = 32 * row + (first + column) % 32;
            shown.tiles[at] = room.tiles[32 * row + column];
            shown.attributes[at] = room.attributes[32 * row + column];
        }
    return shown;
}

// ---- Play through the real frame loop ------------------------------------

// The test's own thread in slot E0, in the home bank's fill: it yields a
// frame at a time and, after the count at FFF0, goes back to the test.
constexpr uint16_t kCounterThread = 0x3F00, kCount = 0xFFF0;

class Play : public Game {
public:
    uint8_t pad[2] = {0xFF, 0xFF}; // d-pad, buttons; active low

    Play() : checks_(*this) {
        set([this](GBContext* c) { c->joypad_source = pad; });
        const Bytes code = {0xCD, 0xDA, 0x08,                                  // call func_08da
                            0x21, uint8_t(kCount), uint8_t(kCount >> 8), 0x35, // dec [count]
                            0x20, 0xF7,                                        // jr nz
                            0xC3, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)};
        put_data(*this, 0, kCounterThread, code);
        allow_fallback(0, kCounterThread, uint16_t(kCounterThread + code.size() - 1));
        checks_.allow(0, kCounterThread, uint16_t(kCounterThread + code.size() - 1));
        // Left to the interpreter by their manifests: the room-object
        // service's dispatch and the scroll's two step dispatchers.
        allow_fallback(0x10, 0x5FBC, 0x5FBE);
        allow_fallback(0x01, 0x44CB, 0x44CE);
        allow_fallback(0x01, 0x45BE, 0x45C1);
        watch("func_08da"); // every thread's wait (the one-frame wait falls
        watch("func_08dc"); // into the other): its stack must be its own
        watch("rst_38");    // what fill (0xFF) runs into
        // The boot's copy of the OAM DMA routine into high RAM.
        map_game_bank(3);
        regs(0, 10, 0, 0xFF, 0x80, 0x40, 0x91);
        run("func_0462");
    }

    // A game that has seen its opening starts in the first room: the
    // game-play thread from its start, the fade thread, our counter thread.
    void start() {
        map_wram_bank(1);
        write(0xC6CA + 0x21 / 8, {1 << (0x21 % 8)}); // arrival sequence played
        write(0xC6CA + 0x2A / 8, {1 << (0x2A % 8)}); // opening played
        write(0xC62B, {kGroup, kFirstRoom, 0, 2, 0x48, 0x50, 0, 0, 0, 0, 0, 0, 0}); // respawn record
        write(0xC6A2, {0x10, 0x20});                                               // health
        write(0xC2E0, {3, 0, 0x80, 0xC1, uint8_t(kCounterThread), uint8_t(kCounterThread >> 8), 0, 0,
                       2, 0, 0x20, 0xC2, 0x48, 0x32, 0, 0,   // func_3248, game play
                       0, 0, 0x70, 0xC2, 0xBE, 0x08, 0, 0,   // text box: stopped
                       2, 0, 0xC0, 0xC2, 0x2B, 0x32, 0, 0}); // func_322b, palette fades
        write(0xFF9C, {0xE0});
        write(0xFF0F, {0});
        write(0xFFFF, {0x0F}); // VBlank, STAT, timer, serial, as the boot leaves them
        set([](GBContext* c) { c->ime = 1; });
    }

    // n frames of the real frame loop, in lockstep, with the invariants of
    // every scenario checked on the way.
    ::testing::AssertionResult frames(int n) {
        write(kCount, {uint8_t(n)});
        sp(kThreadStack);
        const gbx::Result r = call(kCounterThread, 400'000ull * n);
        frames_run += n;
        checks_.check("frame " + std::to_string(frames_run));
        if (!calls_of("rst_38").empty())
            return ::testing::AssertionFailure() << "frame " << frames_run << ": fill ran (RST 38)";
        if (!r.ok) return ::testing::AssertionFailure() << "frame " << frames_run << ": " << r.failure;
        std::vector<gbx::Call> waits = calls_of("func_08da");
        for (const gbx::Call& c : calls_of("func_08dc")) waits.push_back(c);
        if (waits.size() < size_t(n))
            return ::testing::AssertionFailure() << "frame " << frames_run << ": " << waits.size() << " waits seen";
        for (const gbx::Call& c : waits) {
            const uint8_t slot = c.hram[0xFF9C - 0xFF80];
            const ThreadArea* area = std::find_if(std::begin(kThreadAreas), std::end(kThreadAreas),
                                                  [&](const ThreadArea& a) { return a.slot == slot; });
            if (area == std::end(kThreadAreas) || c.sp < area->low || c.sp >= area->top)
                return ::testing::AssertionFailure() << "frame " << frames_run << ": slot " << int(slot)
                                                     << " waits with SP " << c.sp;
        }
        return ::testing::AssertionSuccess();
    }
    // Frames until `done` holds, at most `limit`; the count taken.
    int frames_until(const std::function<bool()>& done, int limit) {
        for (int k = 1; k <= limit; k++) {
            if (::testing::AssertionResult r = frames(1); !r) {
                ADD_FAILURE() << r.message();
                return limit + 1;
            }
            if (done()) return k;
        }
        return limit + 1;
    }
    int frames_run = 0;
    RunChecks checks_;

    uint8_t field(uint16_t record, uint8_t offset) const { return wram(1, uint16_t(record + offset), 1)[0]; }
    // The class-0x40 record of the area banner, 0 when there is none.
    uint16_t banner() const {
        for (uint16_t page = 0xD2; page <= 0xDF; page++)
            if (field(uint16_t(page << 8 | 0x40), 0) && field(uint16_t(page << 8 | 0x40), 1) == kBanner)
                return uint16_t(page << 8 | 0x40);
        return 0;
    }
    // The class-0x80 records holding the patroller, by page.
    std::vector<uint16_t> patrollers() const {
        std::vector<uint16_t> found;
        for (uint16_t page = 0xD0; page <= 0xDF; page++)
            if (field(uint16_t(page << 8 | 0x80), 0) && field(uint16_t(page << 8 | 0x80), 1) == kPatroller)
                found.push_back(uint16_t(page << 8 | 0x80));
        return found;
    }
    // room_collision_map of a small room: each cell's byte from the
    // collision table, walls on row 8 and on columns 10 and 15.
    void expect_collision(const Bytes& layout) const {
        const Bytes cells = room_cells(layout), table = collision_table();
        for (int cell = 0; cell < 176; cell++) {
            const bool wall = cell / 16 == 8 || cell % 16 == 10 || cell % 16 == 15;
            EXPECT_EQ(read(uint16_t(0xCE00 + cell)), wall ? kSolid : table[cells[cell]]) << "collision, cell " << cell;
        }
    }
    // What BG-map rows 0-21 show, tile numbers in VRAM bank 0 and attributes
    // in bank 1.
    void expect_bg_map(const Picture& p) const {
        for (int row = 0; row < 22; row++) {
            const auto tiles = p.tiles.begin() + 32 * row, attributes = p.attributes.begin() + 32 * row;
            EXPECT_EQ(vram(0, uint16_t(0x9800 + 32 * row), 32), Bytes(tiles, tiles + 32)) << "tiles, BG row " << row;
            EXPECT_EQ(vram(1, uint16_t(0x9800 + 32 * row), 32), Bytes(attributes, attributes + 32))
                << "attributes, BG row " << row;
        }
    }
};

TEST(WholeGame, RoomBuiltFromItsData) {
    Play m;
    place_layouts(m);
    place_lists(m);
    place_appearance(m);
    m.start();

    // Frame 1: the room is built.
    ASSERT_TRUE(m.frames(1));
    EXPECT_EQ(m.read(0xCC4C), kFirstRoom);
    EXPECT_EQ(m.bytes(0xC2EE, 2), (Bytes{2, 0})) << "play, in the room";
    EXPECT_EQ(m.read(0xCD00), 2) << "the room to be revealed";
    const Bytes layout = first_layout();
    for (int row = 0; row < 8; row++) {
        EXPECT_EQ(m.bytes(uint16_t(0xCF00 + 16 * row), 10), Bytes(layout.begin() + 10 * row, layout.begin() + 10 * row + 10))
            << "room_tile_map row " << row;
        EXPECT_EQ(m.bytes(uint16_t(0xCF0A + 16 * row), 6), Bytes(6, 0)) << "past a small room";
    }
    EXPECT_EQ(m.read(0xCD23), kTileset) << "the area's tileset";
    EXPECT_EQ(m.wram(3, 0xDB00, 0x100), collision_table()) << "its collision table decoded";
    for (int n = 0, wrong = 0; n < 0x100 && wrong < 4; n++)
        if (m.wram(3, uint16_t(0xD000 + 8 * n), 8) != metatile_record(n)) {
            ADD_FAILURE() << "metatile_table record " << n << " is not its expansion";
            wrong++;
        }
    m.expect_collision(layout);
    std::vector<uint16_t> made = m.patrollers();
    ASSERT_EQ(made.size(), 2u) << "the kind-9 record and the sub-list's kind-7 one; the gated one not";
    EXPECT_EQ(m.wram(1, uint16_t(made[0] + 1), 3), (Bytes{kPatroller, 0, 0x10})) << "id, sub_id, param";
    EXPECT_EQ(m.field(made[0], 0x0B), 0x48);
    EXPECT_EQ(m.field(made[0], 0x0D), 0x30);
    EXPECT_EQ(m.field(made[1], 0x02), 1);
    EXPECT_EQ(m.field(made[1], 0x0B), 0x30);
    EXPECT_EQ(m.field(made[1], 0x0D), 0x70);
    EXPECT_EQ(m.read(0xCC30), 1) << "enemy_count: only the kind-7 record counts";
    const uint16_t banner = m.banner();
    ASSERT_NE(banner, 0) << "the room load's area banner";

    // The reveal: 32 columns, then the room is entered. The banner slides
    // in meanwhile, 4 pixels a frame from 0xB0, reveal or not, and stops at
    // 0x10 for 40 frames.
    const int reveal = m.frames_until([&] { return m.read(0xCD00) == 1; }, 60);
    EXPECT_GE(reveal, 33);
    EXPECT_LE(reveal, 40);
    {
        SCOPED_TRACE("the first room revealed");
        m.expect_bg_map(room_picture(layout));
    }
    EXPECT_EQ(m.field(banner, 0x04), 1);
    EXPECT_EQ((0xB0 - m.field(banner, 0x0D)) % 4, 0);
    EXPECT_GT(m.field(banner, 0x0D), 0x10);
    ASSERT_LE(m.frames_until([&] { return m.field(banner, 0x04) == 2; }, 20), 20);
    EXPECT_EQ(m.field(banner, 0x0D), 0x10);
    EXPECT_EQ(m.field(banner, 0x06), 0x28);

    // Each patroller has its appearance: its set in a slot, tile_base there,
    // the collision fields from its row and stats record; the tiles in VRAM.
    int slot = -1;
    for (int k = 0; k < 8; k++)
        if (m.read(uint16_t(0xCC07 + 2 * k)) == kPatrollerSet) slot = k;
    ASSERT_GE(slot, 0) << "set 0x8D in an object graphics slot";
    EXPECT_EQ(m.vram(0, uint16_t(0x8000 + 0x200 * slot), 0x200), patroller_tiles());
    for (uint16_t p : made) {
        SCOPED_TRACE(p);
        EXPECT_EQ(m.field(p, 0x1D), uint8_t(0x20 * slot)) << "tile_base";
        EXPECT_EQ(m.wram(1, uint16_t(p + 0x24), 6), (Bytes{0x80 | kPatroller, 0x0F, 6, 6, 0xFC, 2}));
        EXPECT_EQ(m.field(p, 0x1A), 0x82) << "draw_flags";
    }
    int banner_slot = -1;
    for (int k = 0; k < 8; k++)
        if (m.read(uint16_t(0xCC07 + 2 * k)) == kBannerSet) banner_slot = k;
    ASSERT_GE(banner_slot, 0) << "set 0x55 in a slot";
    EXPECT_EQ(m.vram(0, uint16_t(0x8000 + 0x200 * banner_slot), 0x200), banner_tiles());
    EXPECT_EQ(m.field(banner, 0x1D), uint8_t(0x20 * banner_slot)) << "the banner's tile_base";
    EXPECT_EQ(m.field(banner, 0x1A), 0x80) << "drawn first";

    // Play: the first patroller walks its 32-frame leg, 16 pixels to the
    // left, and pauses; the second is on its leg of 256 frames, downwards.
    const uint8_t y1 = m.field(made[1], 0x0B);
    const int leg = m.frames_until([&] { return m.field(made[0], 0x04) == 10; }, 150);
    EXPECT_LE(leg, 150) << "the first leg does not end";
    EXPECT_EQ(m.field(made[0], 0x03), 0x20) << "param doubled on its second frame";
    EXPECT_EQ(m.field(made[0], 0x06), 0x3C) << "the pause";
    EXPECT_EQ(m.field(made[0], 0x0D), 0x20) << "0x30, 16 pixels to the left";
    EXPECT_EQ(m.field(made[1], 0x04), 9);
    EXPECT_GT(m.field(made[1], 0x0B), y1) << "walking down";
    EXPECT_EQ(m.field(0xD000, 0x0D), 0x50) << "the character stands";
    // Their animation 0 runs: the picture changes every eight frames, and
    // the drawing pass finds it through sprite_layout_pointer.
    auto picture = [&](uint16_t p) { return uint16_t(m.field(p, 0x1E) | m.field(p, 0x1F) << 8); };
    const uint16_t before = picture(made[0]);
    EXPECT_TRUE(before == 0x0000 || before == 0x0010) << before;
    ASSERT_TRUE(m.frames(8));
    EXPECT_EQ(picture(made[0]), before ^ 0x0010) << "the other picture";
    EXPECT_EQ(m.field(made[0], 0x0D), 0x20) << "standing in its pause";
    // The drawing pass, by priority: the banner's four sprites in a row, the
    // character's one, each patroller's two side by side, from their slots.
    std::vector<Bytes> drawn;
    for (uint16_t a = 0xCB10; a < 0xCBA0; a += 4)
        if (m.read(a) < 0xA0) drawn.push_back(m.bytes(a, 4));
    ASSERT_EQ(drawn.size(), 9u);
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(drawn[k][0], drawn[0][0]);
        EXPECT_EQ(drawn[k][1], uint8_t(drawn[0][1] + 8 * k));
        EXPECT_EQ(drawn[k][2], uint8_t(0x20 * banner_slot + 2 * k)) << "banner sprite " << k;
    }
    EXPECT_EQ(drawn[4][2], 0x70) << "the character's tiles in VRAM bank 1";
    EXPECT_EQ(drawn[4][3] & 0x08, 0x08);
    for (size_t k = 5; k < 9; k += 2) {
        EXPECT_EQ(drawn[k + 1][0], drawn[k][0]);
        EXPECT_EQ(drawn[k + 1][1], uint8_t(drawn[k][1] + 8));
        EXPECT_GE(drawn[k][2], 0x20 * slot);
        EXPECT_LT(drawn[k][2], 0x20 * slot + 8) << "a patroller's picture";
        EXPECT_EQ(drawn[k + 1][2], uint8_t(drawn[k][2] + 2));
        EXPECT_EQ(drawn[k][3], 0) << "palette 0, VRAM bank 0";
    }
    EXPECT_EQ(int(drawn[7][1]) - int(drawn[5][1]), 0x70 - 0x20) << "as far apart as in the room";

    // Right on the d-pad: the character walks to the edge and out.
    m.pad[0] = 0xFE;
    ASSERT_LE(m.frames_until([&] { return m.banner() == 0; }, 60), 60) << "the banner leaves";
    const int walk = m.frames_until([&] { return m.read(0xCD00) & 0x0C; }, 120);
    ASSERT_LE(walk, 120) << "no exit requested; x = " << int(m.field(0xD000, 0x0D));
    EXPECT_EQ(m.read(0xCD02), 1) << "transition_direction: right";
    EXPECT_EQ(m.field(0xD000, 0x0D), 0x9A) << "held at a small room's largest x";
    EXPECT_EQ(m.read(0xCD00), 8) << "the next room found and built in the exit's frame: the scroll";
    EXPECT_EQ(m.read(0xCC4C), kNextRoom);
    const int change = m.frames_until([&] { return m.read(0xCD00) == 1; }, 120);
    ASSERT_LE(change, 120) << "the room change does not end";
    EXPECT_GE(change, 40) << "160 pixels, 4 a frame";
    m.pad[0] = 0xFF;
    EXPECT_LT(m.field(0xD000, 0x0D), 0x10) << "the character at the next room's left edge";
    const Bytes next = next_layout();
    for (int row = 0; row < 8; row++)
        EXPECT_EQ(m.bytes(uint16_t(0xCF00 + 16 * row), 10), Bytes(next.begin() + 10 * row, next.begin() + 10 * row + 10))
            << "the next room's row " << row;
    m.expect_collision(next);
    EXPECT_EQ(m.read(0xCD09), 0xA0) << "room_bg_origin x: the next room from BG column 20";
    EXPECT_EQ(m.read(0xC48D), 0xA0) << "the play area's SCX, on it";
    {
        SCOPED_TRACE("the next room scrolled in");
        m.expect_bg_map(beside(room_picture(layout), room_picture(next), 20));
    }
    EXPECT_EQ(m.banner(), 0) << "a scrolled room change makes no banner";
    std::vector<uint16_t> now = m.patrollers();
    ASSERT_EQ(now.size(), 1u) << "the old room's objects gone, the new room's one made";
    EXPECT_EQ(m.bytes(uint16_t(now[0] + 1), 3), (Bytes{kPatroller, 1, 0x20}));
    EXPECT_EQ(m.field(now[0], 0x0B), 0x28);
    ASSERT_TRUE(m.frames(20));
    EXPECT_EQ(m.field(now[0], 0x04), 9) << "the new room's patroller walks";
    EXPECT_EQ(m.field(now[0], 0x03), 0x40);
    EXPECT_GT(m.field(now[0], 0x0B), 0x28);
}

} // namespace
} // namespace whole
