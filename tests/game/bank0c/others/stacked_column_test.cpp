// Id 0x11: the build, the first frames, the walk and sway, pieces knocked
// out and brought back with the speeds they give, and the whole column's
// defeat.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x6A14;
constexpr uint8_t kTimer = 0xD0, kP1 = 0xD1, kP2 = 0xD3, kP3 = 0xD4;

struct Column : Machine {
    Column() : Machine(0x11) {
        write(kRecord, {0x21, 0x11, 0});      // placement number 2
        field(kY, 0x60);
        field(kX, 0x50);
        animations({{{8, 0, 0}}, {{8, 2, 0}}});
        write(kEnemyCount, {1});
        write(kRng, {0x77, 0x12});
    }
    void run(uint8_t page, uint8_t status = 0) {
        const gbx::Result r = frame_at(page, kEntry, status);
        ASSERT_TRUE(r.ok) << std::hex << int(page) << ": " << r.failure;
    }
    // As the first-frame set-up leaves them: collisions on.
    void build() {
        run(kPage);
        for (uint8_t p : {kTimer, kP1, kP2, kP3}) {
            set(p, kCollisionFlags, 0x91);
            run(p);
        }
    }
    void all() {
        for (uint8_t p : {kTimer, kP1, kP2, kP3}) run(p);
    }
    uint8_t sub(uint8_t page) const { return get(page, kSubId); }
};

TEST(StackedColumn, WaitsThenBuildsItself) {
    Column m;
    for (int page = 0xD4; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x80), {1, 0x05});
    m.run(kPage);
    EXPECT_EQ(m.field(kEnabled), 0x21);        // three free: it waits
    EXPECT_EQ(m.get(kTimer, kEnabled), 0);
    m.write(0xD480, {0, 0});
    m.run(kPage);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 1);
    const uint8_t pages[4] = {kTimer, kP1, kP2, kP3};
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        const uint8_t p = pages[k];
        EXPECT_EQ(m.get(p, kId), 0x11);
        EXPECT_EQ(m.get(p, kSubId), k ? k : 5);
        EXPECT_EQ(m.get(p, kParam), k);
        EXPECT_EQ(m.get(p, kRelated), 0x80);
        EXPECT_EQ(m.get(p, kRelatedPage), kTimer);
        EXPECT_EQ(m.get(p, kY), 0x60);
        EXPECT_EQ(m.get(p, kX), 0x50);
        EXPECT_EQ(m.get(kTimer, Field(kLocal30 + k)), p);
        EXPECT_EQ(m.get(p, kEnabled), k == 3 ? 0x21 : 0x01);
    }
}

TEST(StackedColumn, FirstFramesWalkAndSway) {
    Column m;
    m.build();
    Rng rng{0x77, 0x12};
    EXPECT_EQ(m.get(kTimer, kCounter), rng.next());
    EXPECT_EQ(m.get(kTimer, kCollisionFlags) & 0x80, 0);
    for (uint8_t p : {kTimer, kP1, kP2, kP3}) {
        EXPECT_EQ(m.get(p, kState), 8);
        EXPECT_EQ(m.get(p, kSpeed), 0x0F);
        EXPECT_EQ(m.get(p, kLocal3f), 0x20);
    }
    for (uint8_t p : {kP1, kP2, kP3}) {
        EXPECT_EQ(m.get(p, kDrawFlags), 0x82);
        for (int k = 0; k < 4; k++) EXPECT_EQ(m.get(p, Field(kLocal30 + k)), m.get(kTimer, Field(kLocal30 + k)));
    }
    EXPECT_EQ(m.get(kP2, kZ), 0xF3);
    EXPECT_EQ(m.get(kP3, kZ), 0xE6);
    EXPECT_EQ(m.animation(kTimer), 1);
    EXPECT_EQ(m.animation(kP1), 1);
    EXPECT_EQ(m.animation(kP2), 1);
    EXPECT_EQ(m.animation(kP3), -1);        // piece 3 keeps the set-up's animation 0
    const int8_t sway[3][8] = {{-1, -1, 0, 0, 1, 1, 0, 0}, {1, 2, 1, 0, -1, -2, -1, 0}, {-1, -2, -1, 0, 1, 2, 1, 0}};
    m.set(kP1, kAngle, 8);
    m.set(kTimer, kCounter, 0x11);          // no new direction for a while
    m.put_vram(0, 0x8282, {0x01});          // a tile row that reads as a sub_id 1 on "page" 0x82
    for (int i = 0; i < 24; i++) {
        m.all();
        const uint8_t t = m.get(kTimer, kCounter);
        ASSERT_EQ(t, uint8_t(0x10 - i));
        ASSERT_EQ(m.get(kP1, kSpeed), 0x0F);
        if (i == 16) { EXPECT_EQ(m.get(kP1, kAngle), rng.next() & 0x1F); }   // every 64 frames a new way
        if (i < 16) { ASSERT_EQ(m.get(kP1, kAngle), 8); }
        ASSERT_EQ(m.get(kP1, kCounter), 0);     // only the timer record counts
        for (const auto& [p, place] : {std::pair{kP2, 2}, std::pair{kP3, 3}}) {
            ASSERT_EQ(m.get(p, kY), m.get(kP1, kY));
            ASSERT_EQ(m.get(p, kX), uint8_t(m.get(kP1, kX) + sway[place - 2][(t & 0x1C) >> 2])) << i;
        }
    }
    EXPECT_GT(m.word(0xD18C), 0x5000);       // the bottom piece walked right
    EXPECT_EQ(m.get(kP2, kZ), 0xF3);          // the places keep their heights
    EXPECT_EQ(m.get(kP3, kZ), 0xE6);
    m.set(kTimer, kCounter, 0x16);            // sway step 5
    m.all();
    EXPECT_EQ(m.get(kP2, kX), uint8_t(m.get(kP1, kX) + 1));
    EXPECT_EQ(m.get(kP3, kX), uint8_t(m.get(kP1, kX) - 2));
}

TEST(StackedColumn, KnockOutsAndReturns) {
    Column m;
    m.build();
    m.set(kTimer, kCounter, 0x21);
    // Piece 1 out: the others drop a place, the speed goes up.
    m.run(kP1, 3);
    EXPECT_EQ(m.sub(kP1), 5);
    EXPECT_EQ(m.get(kP1, kHealth), 5);
    EXPECT_EQ(m.get(kP1, kCollisionFlags) & 0x80, 0);
    EXPECT_EQ(m.get(kP1, kDrawFlags) & 0x80, 0);
    EXPECT_EQ(m.sub(kP2), 1);
    EXPECT_EQ(m.sub(kP3), 2);
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x1E);
    EXPECT_EQ(m.read(0xD0C1), 0x02);          // the puff
    EXPECT_EQ(m.read(0xD0C7), 0x80);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x73});
    m.run(kTimer, 4);                         // the puff linked on the timer's page counts for nothing
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x1E);
    // The new bottom piece falls to the ground before it walks.
    const uint16_t x = m.word(0xD38C);
    m.all();
    EXPECT_EQ(m.get(kP2, kDrawFlags), 0xC2);
    EXPECT_EQ(m.word(0xD38C), x);
    // It falls with gravity 0x0E, and so does piece 3 to its new place.
    uint16_t z16 = 0xF300, speed = 0x0E;   // one step made
    uint16_t z3 = m.word(0xD48E), speed3 = m.word(0xD494);
    bool moving = false;
    const int8_t sway2[8] = {-1, -1, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 40 && m.get(kP2, kZ) != 0; i++) {
        m.all();
        z16 = uint16_t(z16 + speed);
        speed = uint16_t(speed + 0x0E);
        if (m.get(kP2, kZ) != 0) { ASSERT_EQ(m.word(0xD38E), z16) << i; }
        moving |= m.get(kP3, kZ) != 0xE6 && m.get(kP3, kZ) != 0xF3;
        if (z3 >> 8 != 0xF3) {                // piece 3 falls to place 2 with gravity 0x0E
            z3 = uint16_t(z3 + speed3);
            speed3 = uint16_t(speed3 + 0x0E);
            if (z3 >> 8 >= 0xF3) { z3 = uint16_t(0xF300 | (z3 & 0xFF)); speed3 = 0; }
            ASSERT_EQ(m.word(0xD48E), z3) << i;
            ASSERT_EQ(m.word(0xD494), speed3) << i;
        }
        ASSERT_EQ(m.get(kP3, kSpeed), 0x0F) << i;
        const uint8_t t = m.get(kTimer, kCounter);
        ASSERT_EQ(m.get(kP3, kX), uint8_t(m.get(kP2, kX) + sway2[(t & 0x1C) >> 2])) << i;
    }
    EXPECT_EQ(m.get(kP2, kZ), 0);
    EXPECT_TRUE(moving);
    EXPECT_EQ(m.get(kP3, kZ), 0xF3);
    EXPECT_EQ(m.word(0xD494), 0);
    m.all();
    EXPECT_EQ(m.get(kP2, kSpeed), 0x1E);
    EXPECT_EQ(m.word(0xD394), 0);            // its speed_z cleared on landing
    // The object 0x24 touches piece 3: piece 1 comes back as the bottom.
    m.set(kP3, kCollisionResult, 0x9A);
    m.set(kP1, kX, uint8_t(m.get(kP2, kX) + 0x30)); // out of the column, away from it
    m.run(kP3, 4);
    EXPECT_EQ(m.sub(kP1), 1);
    EXPECT_EQ(m.sub(kP2), 2);
    EXPECT_EQ(m.sub(kP3), 3);
    EXPECT_EQ(m.get(kP1, kY), m.get(kP2, kY));
    EXPECT_EQ(m.get(kP1, kX), m.get(kP2, kX));
    EXPECT_EQ(m.get(kP1, kZ), 0);
    EXPECT_EQ(m.get(kP1, kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x0F);
    // Again: the timer record comes in as a fourth piece.
    m.run(kP3, 4);
    EXPECT_EQ(m.sub(kTimer), 1);
    EXPECT_EQ(m.sub(kP1), 2);
    EXPECT_EQ(m.sub(kP2), 3);
    EXPECT_EQ(m.sub(kP3), 4);
    EXPECT_EQ(m.get(kTimer, kX), m.get(kP1, kX));
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x0A);
    m.write(0xD980, {0x01, 0x11, 0x01});     // another bottom piece, on the page place 4's height names
    m.all();
    EXPECT_EQ(m.get(kP3, kZ), 0xD9);          // up to its place at once
    {
        // The places 2-4 sway on the timer record, place 4 by its own row.
        const int8_t sway[3][8] = {{-1, -1, 0, 0, 1, 1, 0, 0}, {1, 2, 1, 0, -1, -2, -1, 0}, {-1, -2, -1, 0, 1, 2, 1, 0}};
        for (int i = 0; i < 32; i++) {
            if (i) m.all();
            const uint8_t t = m.get(kTimer, kCounter);
            for (const auto& [p, place] : {std::pair{kP1, 2}, std::pair{kP2, 3}, std::pair{kP3, 4}}) {
                ASSERT_EQ(m.get(p, kY), m.get(kTimer, kY)) << i;
                ASSERT_EQ(m.get(p, kX), uint8_t(m.get(kTimer, kX) + sway[place - 2][(t & 0x1C) >> 2])) << i << " " << place;
            }
        }
    }
    // With all four in, a touch changes nothing.
    m.put_vram(0, 0x9A82, {0x05});            // a map cell that reads as "out" on "page" 0x9A, the touch's result
    m.write(0xFF40, {0x11});                  // the LCD off, so that it reads so at any time
    std::vector<uint8_t> records = m.bytes(0xD000, 0x500), map = m.vram(0, 0x9A80, 0x40);
    const uint8_t ram_enabled = m.translated()->ram_enabled;
    m.run(kP3, 4);
    records[0x4AA] = m.read(0xD4AA);          // but the collision result read
    EXPECT_EQ(m.bytes(0xD000, 0x500), records);
    EXPECT_EQ(m.vram(0, 0x9A80, 0x40), map);
    EXPECT_EQ(m.mapped_bank(), 0x0C);
    EXPECT_EQ(m.translated()->ram_enabled, ram_enabled);
    EXPECT_EQ(m.sub(kTimer), 1);
    EXPECT_EQ(m.sub(kP3), 4);
    // Piece 1 out from place 2: the drop starts above its list position,
    // not above its place, and stops at the list's end.
    m.set(kP1, kLocal34, kTimer);
    m.run(kP1, 3);
    EXPECT_EQ(m.sub(kP1), 5);
    EXPECT_EQ(m.sub(kTimer), 1);
    EXPECT_EQ(m.sub(kP2), 2);
    EXPECT_EQ(m.sub(kP3), 3);
}

// Each piece copies the timer record's list of four, and only those.
TEST(StackedColumn, PiecesCopyTheListOfFour) {
    Column m;
    m.run(kPage);
    m.set(kTimer, kLocal34, 0x5A);
    for (uint8_t p : {kTimer, kP1, kP2, kP3}) m.run(p);
    for (uint8_t p : {kP1, kP2, kP3}) {
        SCOPED_TRACE(int(p));
        for (int k = 0; k < 4; k++) EXPECT_EQ(m.get(p, Field(kLocal30 + k)), m.get(kTimer, Field(kLocal30 + k)));
        EXPECT_EQ(m.get(p, kLocal34), 0);
        EXPECT_EQ(m.get(p, kLocal3e), 0);
    }
}

// A record brought back comes down to the ground at the bottom piece.
TEST(StackedColumn, ReturnsToTheGround) {
    Column m;
    m.build();
    m.run(kP2, 3);
    EXPECT_EQ(m.get(kP2, kZ), 0xF3);
    m.set(kP1, kCollisionResult, 0x9A);
    m.run(kP1, 5);
    EXPECT_EQ(m.sub(kP2), 2);
    EXPECT_EQ(m.get(kP2, kZ), 0);
    m.run(kP2);                              // and up to its place at once
    EXPECT_EQ(m.get(kP2, kZ), 0xF3);
    m.run(kP2);
    EXPECT_EQ(m.get(kP2, kZ), 0xF3);
    EXPECT_EQ(m.word(0xD394), 0);
}

// Hit or knocked back, a record out of the column does not run its steps;
// one in the column does.
TEST(StackedColumn, StatusesOutOfTheColumn) {
    Column m;
    m.build();
    m.set(kTimer, kCounter, 0x40);
    m.run(kTimer, 5);
    EXPECT_EQ(m.get(kTimer, kCounter), 0x40);
    std::vector<uint8_t> timer = m.bytes(0xD080, 0x40);
    m.run(kTimer, 0);                        // out of the column: it only counts
    timer[kCounter] = 0x3F;
    EXPECT_EQ(m.bytes(0xD080, 0x40), timer);
    m.set(kTimer, kCollisionFlags, 0x71);   // bit 7 alone says out, whatever the bits below
    timer = m.bytes(0xD080, 0x40);
    m.run(kTimer, 5);
    EXPECT_EQ(m.bytes(0xD080, 0x40), timer);
    m.set(kP1, kAngle, 8);
    const uint16_t x = m.word(0xD18C);
    m.run(kP1, 4);
    EXPECT_NE(m.word(0xD18C), x);
    m.run(kP1, 2);
    const uint16_t frozen = m.word(0xD18C);
    m.run(kP1, 2);
    EXPECT_EQ(m.word(0xD18C), frozen);
}

TEST(StackedColumn, LastPiecesWalkFastest) {
    Column m;
    m.build();
    m.run(kP1, 3);
    m.run(kP2, 3);
    EXPECT_EQ(m.sub(kP3), 1);
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x3C);
}

TEST(StackedColumn, PieceThreeTakesTheColumn) {
    Column m;
    m.build();
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object services' dispatch is interpreted
    m.run(kP1, 3);                           // one out before the end
    m.watch("func_30e3");
    m.run(kP3, 3);
    EXPECT_EQ(m.calls_of("func_30e3").size(), 1u);  // the room remembers piece 3's defeat
    EXPECT_EQ(m.get(kP3, kEnabled), 0);
    EXPECT_EQ(m.get(kTimer, kLocal33), 0);
    EXPECT_EQ(m.get(kTimer, kHealth), 0);
    EXPECT_EQ(m.get(kP1, kHealth), 0);
    EXPECT_EQ(m.get(kP2, kHealth), 0);
    EXPECT_EQ(m.get(kP2, kCollisionFlags) & 0x80, 0);
    const std::vector<uint8_t> record = m.bytes(0xD380, 0x40);
    m.run(kP2, 0);                           // the column is defeated: no steps
    EXPECT_EQ(m.bytes(0xD380, 0x40), record);
    int defeats = 0;
    for (int p = 0xD0; p <= 0xDF; p++) defeats += m.read(uint16_t(p << 8 | 0xC1)) == 0x02;
    // A frame later: the ones out go without a trace, those in leave a
    // defeat object.
    m.run(kTimer, 3);
    m.run(kP1, 3);
    m.run(kP2, 3);
    EXPECT_TRUE(m.calls_of("func_30e3").empty());    // theirs go unrecorded
    for (uint8_t p : {kTimer, kP1, kP2}) EXPECT_EQ(m.get(p, kEnabled), 0);
    int after = 0;
    for (int p = 0xD0; p <= 0xDF; p++) after += m.read(uint16_t(p << 8 | 0xC1)) == 0x02;
    EXPECT_EQ(after, defeats + 1);
}

// Piece 3's defeat while piece 1 is still knocked back from an earlier blow,
// whole frames of the runner: a frame later the timer record goes, and piece
// 1, whose status is 5 before 3, counts the column's speed every frame of its
// knock-back. Nothing goes into the timer's freed page, nor into a record
// made on it (one whose local_33 would read as a column still standing);
// piece 1 then goes as the others did, with a defeat object.
TEST(StackedColumn, KnockBackOutlivesTheTimer) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "a record made on the timer's page" : "the timer's page left free");
        Column m;
        m.build();
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);  // the room-object services' dispatch is interpreted
        for (uint8_t p : {kTimer, kP1, kP2}) m.set(p, kHealth, 5);   // as the set-up gives it
        m.set(kP1, kKnockbackCounter, 8);
        m.set(kP3, kHealth, 0);                  // its last blow
        auto frame = [&m] {
            m.sp(kStack);
            m.map_game_bank(0x00);
            const gbx::Result r = m.call(0x2EA0);  // func_2ea0: every hittable record once
            ASSERT_TRUE(r.ok) << r.failure;
        };
        auto defeats = [&m] {
            int n = 0;
            for (int p = 0xD0; p <= 0xDF; p++) n += m.read(uint16_t(p << 8 | 0xC1)) == 0x02;
            return n;
        };
        frame();                                 // piece 3's defeat
        ASSERT_EQ(m.get(kP3, kEnabled), 0);
        ASSERT_EQ(m.get(kP1, kHealth), 0);
        frame();                                 // the timer and piece 2 go
        ASSERT_EQ(m.get(kTimer, kEnabled), 0);
        ASSERT_EQ(m.get(kP2, kEnabled), 0);
        ASSERT_EQ(m.get(kP1, kKnockbackCounter), 6);
        std::vector<uint8_t> timer_page(0x40, 0);
        if (taken) {
            timer_page[kEnabled] = 1;
            timer_page[kId] = 0x1F;              // a behaviour that does nothing
            timer_page[kState] = 8;
            timer_page[kSpeed] = 0x33;
            timer_page[kHealth] = 5;
            timer_page[kLocal33] = 0x5A;
            m.write(0xD080, timer_page);
        }
        EXPECT_EQ(m.bytes(0xD080, 0x40), timer_page);
        const int before = defeats();
        std::vector<uint8_t> piece = m.bytes(0xD180, 0x40);
        for (int i = 0; i < 12 && m.get(kP1, kEnabled); i++) {
            SCOPED_TRACE(i);
            frame();
            EXPECT_EQ(m.bytes(0xD080, 0x40), timer_page);
            for (uint16_t gone : {0xD280, 0xD380, 0xD480}) EXPECT_EQ(m.bytes(gone, 0x40), std::vector<uint8_t>(0x40, 0));
            if (!m.get(kP1, kEnabled)) {
                EXPECT_EQ(i, 6);                 // at the end of its knock-back
                break;
            }
            piece[kKnockbackCounter]--;
            EXPECT_EQ(m.bytes(0xD180, 0x40), piece);
        }
        EXPECT_EQ(m.get(kP1, kEnabled), 0);
        EXPECT_EQ(defeats(), before + 1);
    }
}

// The column built with the placed record on page `placed` and the pages
// below `first` taken by other records.
struct Laid : Column {
    Laid(uint8_t placed, uint8_t first) {
        write(kRecord, {0, 0, 0});
        for (int page = 0xD0; page < first; page++) write(uint16_t(page << 8 | 0x80), {1, 0x05});
        write(uint16_t(placed << 8 | 0x80), {0x21, 0x11, 0});
        set(placed, kY, 0x60);
        set(placed, kX, 0x50);
        run(placed);
        for (int k = 0; k < 4; k++) {
            const uint8_t p = uint8_t(first + k);
            set(p, kCollisionFlags, 0x91);
            run(p);
        }
    }
};

// Pieces on pages 0xD0-0xD3 (no bit of 0x0C in piece 3's) and on 0xD4-0xD7:
// a knock-out and a return work the same.
TEST(StackedColumn, KnockOutAndReturnOnOtherPages) {
    for (auto [placed, first] : {std::pair<uint8_t, uint8_t>{0xD5, 0xD0}, std::pair<uint8_t, uint8_t>{0xD3, 0xD4}}) {
        SCOPED_TRACE(int(first));
        Laid m(placed, first);
        const uint8_t p1 = uint8_t(first + 1), p2 = uint8_t(first + 2), p3 = uint8_t(first + 3);
        ASSERT_EQ(m.get(first, kLocal33), p3);
        m.run(p1, 3);
        EXPECT_EQ(m.sub(p1), 5);
        EXPECT_EQ(m.get(p1, kEnabled), 1);
        EXPECT_EQ(m.sub(p2), 1);
        EXPECT_EQ(m.sub(p3), 2);
        m.set(p3, kCollisionResult, 0x9A);
        const uint8_t ram_enabled = m.translated()->ram_enabled;
        m.run(p3, 4);
        EXPECT_EQ(m.translated()->ram_enabled, ram_enabled);  // the places after the list's end are not stepped
        EXPECT_EQ(m.mapped_bank(), 0x0C);
        EXPECT_EQ(m.sub(p1), 1);
        EXPECT_EQ(m.sub(p2), 2);
        EXPECT_EQ(m.sub(p3), 3);
    }
}

// A piece out above the one knocked out stays out; the ones in drop.
TEST(StackedColumn, KnockOutBelowOneOut) {
    Column m;
    m.build();
    m.run(kP2, 3);
    ASSERT_EQ(m.sub(kP2), 5);
    ASSERT_EQ(m.sub(kP3), 2);
    m.run(kP1, 3);
    EXPECT_EQ(m.sub(kP1), 5);
    EXPECT_EQ(m.sub(kP2), 5);
    EXPECT_EQ(m.sub(kP3), 1);
}

// With no secondary record free there is no puff and no sound, and the
// piece still hides.
TEST(StackedColumn, KnockOutWithoutAPuff) {
    Column m;
    m.build();
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1, 0x33});
    m.write(0xC0C7, {0x11});
    m.run(kP1, 3);
    EXPECT_EQ(m.sub(kP1), 5);
    EXPECT_EQ(m.get(kP1, kDrawFlags) & 0x80, 0);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.read(0xC0C7), 0x11);
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.read(uint16_t(page << 8 | 0xC7)), 0) << page;
}

// The bottom piece standing: its height fraction and speed_z stay as they
// are while it walks.
TEST(StackedColumn, BottomStandsAsItIs) {
    Column m;
    m.build();
    m.set(kP1, kZFraction, 0x40);
    const uint8_t vram = m.vram(0, 0x8282, 1)[0];
    m.run(kP1);
    EXPECT_EQ(m.get(kP1, kZFraction), 0x40);
    EXPECT_EQ(m.get(kP1, kZ), 0);
    m.run(kP1, 4);                           // a hit frame counts the speed first
    EXPECT_EQ(m.get(kP1, kZFraction), 0x40);
    EXPECT_EQ(m.vram(0, 0x8282, 1)[0], vram);
    EXPECT_EQ(m.get(kTimer, kSpeed), 0x0F);
}

// Brought back while it was falling, a piece goes up to its place at once
// and keeps its speed_z there; one falling to its place stops on it.
TEST(StackedColumn, PlacesAndSpeedZ) {
    Column m;
    m.build();
    m.run(kP2, 3);
    m.write(0xD394, {0x00, 0x01});           // knocked out while falling
    m.set(kP1, kCollisionResult, 0x9A);
    m.run(kP1, 5);
    ASSERT_EQ(m.sub(kP2), 2);
    for (int i = 0; i < 2; i++) {
        m.run(kP2);
        EXPECT_EQ(m.get(kP2, kZ), 0xF3) << i;
        EXPECT_EQ(m.word(0xD394), 0x0100) << i;
    }
    // From 0xE0.D0 it lands on 0xF4.02: stopped on 0xF3 with speed_z 0.
    m.write(0xD38E, {0xD0, 0xE0});
    m.write(0xD394, {0x00, 0x00});
    for (int i = 0; i < 40 && m.get(kP2, kZ) != 0xF3; i++) m.run(kP2);
    EXPECT_EQ(m.word(0xD38E), 0xF302);
    EXPECT_EQ(m.word(0xD394), 0);
}

// Counting the speed leaves the interrupts on.
TEST(StackedColumn, SpeedKeepsInterruptsOn) {
    Column m;
    m.build();
    m.write(0xFFFF, {0x00});
    m.gbx::Machine::set([](GBContext* c) { c->ime = true; });
    m.run(kP1, 5);
    EXPECT_TRUE(m.translated()->ime);
    m.run(kP1, 3);
    EXPECT_TRUE(m.translated()->ime);
}

} // namespace
