// The picture sequencer and pieces of id 0xAE: the spawn lists' timetables,
// the tile wipe with its bank switching, the pieces' slide and life, and
// the pauses for palette fades and full record pages.
#include "bank0a_scenes.h"

#include <map>

namespace {

using namespace b0s;

constexpr uint16_t kFadeKind = 0xC4AB, kDone = 0xCFDE, kCopy = 0xD000, kBackup = 0xD800;
constexpr Field kParam = Field(0x03), kAnimParam = Field(0x21);

struct Piece { uint8_t page, sub_id, life, anim, y; };
bool operator==(const Piece& a, const Piece& b) {
    return a.page == b.page && a.sub_id == b.sub_id && a.life == b.life && a.anim == b.anim && a.y == b.y;
}
std::ostream& operator<<(std::ostream& o, const Piece& p) {
    return o << "{page " << std::hex << int(p.page) << " sub_id " << int(p.sub_id) << " life " << int(p.life)
             << " anim " << int(p.anim) << " y " << int(p.y) << "}";
}

class Pictures : public Machine {
public:
    Pictures() {
        std::vector<std::vector<uint8_t>> anims;
        for (int n = 0; n < 0x1B; n++) anims.push_back({0x10, 0x00, uint8_t(n)});
        animations(0xAE, anims);
        // Copy group 9: the working copy's 96 tiles to VRAM.
        put_rom(1, 0x66D0 + 2 * 9, {0x00, 0x7F});
        put_rom(1, 0x7F00, {0x04, 0xD0, 0x00, 0x80, 0x00, 0x5F});
        watch("func_05b6");
    }
    void sequencer(uint8_t sub_id) { record(0xAE, sub_id); }
    // Pieces made since the last look, by page.
    std::vector<Piece> new_pieces() {
        std::vector<Piece> out;
        for (uint8_t page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage || seen_.count(page) || field(kId, page) != 0xAE || field(kParam, page) == 0) continue;
            seen_[page] = true;
            out.push_back({page, field(kSubId, page), field(kCounter, page), field(kCounter2, page), field(kY, page)});
        }
        return out;
    }
    std::map<uint8_t, bool> seen_;
};

// Each list's first group, by the frame of its spawn (the sequencer's first
// frame is 0): side, life, animation and y; sub_ids 4-7 repeat 0-3.
TEST(PictureSequencer, FirstGroupsByList) {
    struct Spawn { int frame; uint8_t life, anim, y; };
    struct Case { uint8_t sub_id, side; std::vector<Spawn> spawns; };
    const std::vector<Spawn> a = {{32, 0xFF, 0x00, 0xF8}, {80, 0xF0, 0x01, 0x18}, {112, 0xF0, 0x02, 0x38}, {144, 0xF0, 0x03, 0x50}};
    const std::vector<Spawn> b = {{32, 0xFF, 0x04, 0xF8}, {64, 0xF8, 0x05, 0x18}, {80, 0xE8, 0x06, 0x38}, {96, 0xD8, 0x07, 0x58}};
    const std::vector<Spawn> c = {{32, 0xFE, 0x0B, 0xF8}, {48, 0xE8, 0x0C, 0x18}, {58, 0xD8, 0x0D, 0x38}, {68, 0xC8, 0x0E, 0x58}};
    const std::vector<Spawn> d = {{32, 0xF8, 0x13, 0xF8}, {64, 0xD8, 0x14, 0x18}, {64, 0xD8, 0x15, 0x38}, {64, 0xD8, 0x16, 0x58}};
    const std::vector<Case> cases = {{0, 0, a}, {1, 1, b}, {2, 0, c}, {3, 1, d}, {4, 0, a}, {5, 1, b}, {6, 0, c}, {7, 1, d}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id));
        Pictures m;
        m.sequencer(k.sub_id);
        std::vector<std::pair<int, Piece>> got;
        for (int f = 0; f <= k.spawns.back().frame; f++) {
            m.frame();
            for (const Piece& p : m.new_pieces()) got.push_back({f, p});
        }
        ASSERT_EQ(got.size(), k.spawns.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].first, k.spawns[i].frame) << "piece " << i;
            Piece want{got[i].second.page, k.side, k.spawns[i].life, k.spawns[i].anim, k.spawns[i].y};
            EXPECT_EQ(got[i].second, want) << "piece " << i;
            EXPECT_EQ(m.field(kParam, got[i].second.page), 1);
            EXPECT_EQ(m.field(kState, got[i].second.page), 0);
            EXPECT_EQ(m.field(kX, got[i].second.page), 0);
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kX), 0) << "the sequencer's own x stays 0";
    }
}

// List A has no wipe: the end marker follows the fourth piece, and 180
// frames later 0xCFDE is set and the sequencer is gone.
TEST(PictureSequencer, EndWithoutWipe) {
    Pictures m;
    m.sequencer(0);
    m.frames(145);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    m.frames(179);
    EXPECT_EQ(m.byte(kDone), 0);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_EQ(m.byte(kDone), 1);
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_05b6").empty());
}

// The wipe of lists B, C and D, of B at three phases of frame_tick: 180
// frames after the marker, 16 rows cleared from the top on every fourth
// frame, the second group at once, 30 frames blank, rows 15 to 1 copied
// back from bank 3 bottom up, row 0 left clear, then 180 frames to the
// end. The record's page lies inside the tile copies' address range, so a
// field written with the wrong bank mapped would show; so would a row
// loop that ran past the 48 units.
TEST(PictureSequencer, TileWipe) {
    struct Case { uint8_t sub_id, phase; int marker; std::vector<uint8_t> ys; uint8_t anim; };
    const std::vector<uint8_t> four = {0xF8, 0x18, 0x38, 0x58};
    const std::vector<Case> cases = {{1, 0, 96, {0x10, 0x28, 0x50}, 0x08}, {1, 1, 96, {0x10, 0x28, 0x50}, 0x08},
                                     {5, 3, 96, {0x10, 0x28, 0x50}, 0x08}, {2, 0, 68, four, 0x0F},
                                     {3, 2, 64, four, 0x17}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " frame_tick phase " << int(k.phase));
        Pictures m;
        std::vector<uint8_t> copy(0x1000), backup(0x800);
        for (size_t i = 0; i < copy.size(); i++) copy[i] = uint8_t(0x80 | (i * 7));
        for (size_t i = 0; i < backup.size(); i++) backup[i] = uint8_t(i * 13 + 1) | 1;
        m.put_wram(4, kCopy, copy);
        m.put_wram(3, kBackup, backup);
        m.map_wram_bank(1);
        // the registers beside SVBK read 0xFF, as on the console
        m.write(0xFF6F, {0xFF});
        m.write(0xFF71, {0xFF});
        m.sequencer(k.sub_id);
        m.ram(kFrameTick, {k.phase});
        auto row_equals = [&](int row, const std::vector<uint8_t>* want) {
            std::vector<uint8_t> now = m.wram(4, kCopy, 0x600);
            for (int u = 0; u < 48; u++)
                for (int b = 0; b < 2; b++) {
                    size_t at = size_t(32 * u + 2 * row + b);
                    if (now[at] != (want ? (*want)[at] : 0)) return false;
                }
            return true;
        };
        auto beyond_kept = [&]() {
            return m.wram(4, kCopy + 0x600, 0xA00) == std::vector<uint8_t>(copy.begin() + 0x600, copy.end());
        };
        m.frames(k.marker + 1);
        ASSERT_EQ(m.field(kSubState), 1) << "the marker after the fourth piece";
        m.new_pieces();
        int first = k.marker + 181;
        while ((first + k.phase) % 4) first++;
        int frame = k.marker + 1;
        uint8_t svbk = m.io(0xFF70);
        auto step = [&]() {
            m.frame();
            EXPECT_EQ(m.io(0xFF70), svbk) << "frame " << frame;
            return frame++;
        };
        while (frame < first) {
            step();
            ASSERT_TRUE(m.calls_of("func_05b6").empty()) << "frame " << frame - 1;
        }
        for (int row = 0; row < 16; row++) {
            int f = step();
            auto loads = m.calls_of("func_05b6");
            ASSERT_EQ(loads.size(), 1u) << "frame " << f;
            EXPECT_EQ(loads[0].a, 9);
            EXPECT_EQ(loads[0].wram_bank, 4);
            EXPECT_TRUE(row_equals(row, nullptr)) << "row " << row;
            if (row < 15) {
                EXPECT_TRUE(row_equals(row + 1, &copy)) << "row " << row + 1 << " not yet";
            }
            for (int n = 0; n < 3; n++) {
                step();
                EXPECT_TRUE(m.calls_of("func_05b6").empty());
            }
        }
        EXPECT_EQ(m.wram(4, kCopy, 0x600), std::vector<uint8_t>(0x600, 0x00));
        EXPECT_TRUE(beyond_kept());
        step();
        std::vector<Piece> group2 = m.new_pieces();
        ASSERT_EQ(group2.size(), k.ys.size());
        for (size_t i = 0; i < group2.size(); i++) {
            EXPECT_EQ(group2[i].anim, k.anim + i);
            EXPECT_EQ(group2[i].life, 0xFF);
            EXPECT_EQ(group2[i].y, k.ys[i]);
            EXPECT_EQ(group2[i].sub_id, k.sub_id & 1);
        }
        EXPECT_EQ(m.field(kCounter), 30);
        for (int n = 0; n < 30; n++) {
            step();
            EXPECT_TRUE(m.calls_of("func_05b6").empty());
        }
        EXPECT_EQ(m.field(kCounter), 16);
        step();
        for (int row = 15; row >= 1; row--) {
            int f = step();
            auto loads = m.calls_of("func_05b6");
            ASSERT_EQ(loads.size(), 1u) << "frame " << f;
            EXPECT_EQ(loads[0].wram_bank, 4);
            EXPECT_TRUE(row_equals(row, &backup)) << "row " << row;
            EXPECT_TRUE(row_equals(row - 1, nullptr)) << "row " << row - 1 << " still clear";
            for (int n = 0; n < 3; n++) step();
        }
        step();
        EXPECT_TRUE(m.calls_of("func_05b6").empty());
        EXPECT_EQ(m.field(kSubState), 2) << "the end marker after the second group";
        EXPECT_EQ(m.field(kLocal33), 0);
        EXPECT_TRUE(row_equals(0, nullptr));
        EXPECT_TRUE(beyond_kept());
        EXPECT_EQ(m.wram(3, kBackup, 0x800), backup);
        EXPECT_TRUE(m.new_pieces().empty());
        for (int n = 0; n < 179; n++) step();
        EXPECT_EQ(m.byte(kDone), 0);
        step();
        EXPECT_EQ(m.byte(kDone), 1);
        EXPECT_TRUE(m.record_free());
    }
}

// A fade during the pause can end it on a fourth frame: the first row
// still waits for the next one.
TEST(PictureSequencer, PauseEndsWithoutARow) {
    Pictures m;
    m.sequencer(1);
    m.set_field(kState, {0x01, 0x01, 0x01});
    m.set_field(kLocal33, {0x02});
    m.ram(kFrameTick, {0x04});
    m.frame();
    EXPECT_EQ(m.field(kLocal33), 3);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_TRUE(m.calls_of("func_05b6").empty());
}

// A delay is a 16-bit count, zero only when both bytes are.
TEST(PictureSequencer, SixteenBitDelay) {
    for (uint16_t delay : {0x0100, 0x0101}) {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        Pictures m;
        m.put_rom(0x0A, 0x6CE7, {uint8_t(delay), uint8_t(delay >> 8)});
        m.sequencer(0);
        m.frames(delay);
        EXPECT_TRUE(m.new_pieces().empty());
        m.frame();
        EXPECT_EQ(m.new_pieces().size(), 1u);
    }
}

// With every record taken the pieces are lost but their animation numbers
// are used up; a fade stops every count.
TEST(PictureSequencer, FullPagesAndFades) {
    Pictures m;
    m.fill_records({kPage});
    m.sequencer(3);
    std::vector<uint8_t> low = m.wram(0, 0xC000, 0x100);
    m.frames(65);
    EXPECT_TRUE(m.new_pieces().empty());
    EXPECT_EQ(m.wram(0, 0xC000, 0x100), low) << "nothing written for a piece not made";
    EXPECT_EQ(m.field(kCounter2), 0x17);
    for (int n = 0; n < 496; n++) {
        m.ram(kFadeKind, {uint8_t(1 << (n & 7))});
        m.frame();
    }
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0xB4) << "the wipe's wait stands";
    m.ram(kFadeKind, {0x00});
    m.frames(180);
    EXPECT_EQ(m.field(kLocal33), 1);
    // One page free for the second group: its first piece, with its own
    // animation number.
    m.ram(0xD440, {0x00, 0x00});
    std::vector<Piece> got;
    for (int n = 0; n < 80 && got.empty(); n++) {
        m.frame();
        got = m.new_pieces();
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].anim, 0x17);
    EXPECT_EQ(got[0].y, 0xF8);
    EXPECT_EQ(m.field(kCounter2), 0x1B);
}

// A piece from each side: 19 frames of 4 pixels, then its place; its life
// counts after the slide, 0xFF for ever, 0xFE as a number.
TEST(PicturePiece, SlideAndLife) {
    struct Case { uint8_t sub_id, param, life; uint8_t start, angle, end; int step; };
    for (const Case& k : std::vector<Case>{{0, 1, 3, 0xF0, 0x18, 0xA0, -4}, {1, 1, 0xFE, 0x00, 0x08, 0x50, 4},
                                           {2, 4, 0xFF, 0x00, 0x08, 0x50, 4}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " life " << int(k.life));
        Pictures m;
        m.record(0xAE, k.sub_id);
        m.set_field(kParam, {k.param});
        m.watch("func_15e9");
        m.set_field(kCounter, {k.life, 0x05});
        m.set_field(kY, {0x38});
        m.set_field(kX, {0x33});
        m.watch("func_1fdb");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kX), k.start);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(Field(0x10)), 0x50);
        EXPECT_EQ(m.field(kLocal30), 20);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 0x05) << "animation counter2 started";
        for (int n = 1; n <= 19; n++) {
            m.frame();
            ASSERT_EQ(m.calls_of("func_1fdb").size(), 2u);
            EXPECT_EQ(m.field(kX), uint8_t(k.start + n * k.step));
        }
        m.frame();
        EXPECT_TRUE(m.calls_of("func_1fdb").empty());
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kX), k.end);
        EXPECT_EQ(m.field(kY), 0x38);
        if (k.life == 0xFF) {
            m.frames(300);
            EXPECT_FALSE(m.record_free());
            EXPECT_EQ(m.field(kCounter), 0xFF);
            continue;
        }
        m.frames(k.life - 1);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

TEST(PicturePiece, HeldByFades) {
    Pictures m;
    m.record(0xAE, 0);
    m.set_field(kParam, {0x01});
    m.set_field(kCounter, {0x02});
    m.frame();
    for (int n = 0; n < 40; n++) {
        m.ram(kFadeKind, {uint8_t(1 << (n & 7))});
        m.frame();
    }
    EXPECT_EQ(m.field(kX), 0xF0);
    EXPECT_EQ(m.field(kLocal30), 20);
    m.ram(kFadeKind, {0x00});
    m.frames(22);
    EXPECT_TRUE(m.record_free());
}

// A sub_id past the eight spawn lists (no cutscene makes one) ends the
// sequencer in its first frame as a picture's end does, no list read from
// the bytes after the table: 0xCFDE is set, so the cutscene waiting for it
// goes on, and no other byte of room_vars or of the records changes. The
// look-ups read the whole byte, so 0x80 is past them too.
TEST(PictureSequencer, SubIdPastTheLists) {
    for (uint8_t sub_id : {8, 9, 0x80, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Pictures m;
        std::vector<uint8_t> vars(0x20);
        for (size_t i = 0; i < vars.size(); i++) vars[i] = uint8_t(0x40 + i);
        vars[kDone - 0xCFC0] = 0;
        m.ram(0xCFC0, vars);
        m.sequencer(sub_id);
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
        vars[kDone - 0xCFC0] = 1;
        EXPECT_EQ(m.wram(1, 0xCFC0, 0x20), vars);
        m.frames(40);
        EXPECT_TRUE(m.new_pieces().empty());
    }
}

} // namespace
