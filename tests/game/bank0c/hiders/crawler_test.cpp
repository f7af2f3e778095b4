// Id 0x24: the crawler that grabs the character, and its spawner.
#include <string>

#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kCrawler = 0x5CB8, kItemFlags = 0xC692;

struct Crawler : Machine {
    explicit Crawler(uint8_t sub_id = 0) {
        animations(0x24);
        field(kSubId, sub_id);
        place(0x58, 0x58);
        field(kSpeed, 0x0A);
        field(kCollisionFlags, 0xA4);
        write(kCharacter + kState, {0x01});
        write(kCharacter + kCollisionFlags, {0x80});
        write(kCharacter + kY, {0x50, 0, 0x60, 0, 0});
        watch("func_184b");
    }
    // Item 0x01's bit of item_flags.
    void owned(bool yes) { write(kItemFlags, {uint8_t(yes ? 0x02 : 0x00)}); }
    bool owned() const { return read(kItemFlags) & 0x02; }
};

// A character's touch (collision result exactly 0x80) grabs when a side has
// room: the character is pulled onto the crawler; with no room it is let go
// in the same frame.
TEST(GrabbingCrawler, Grab) {
    struct Case {
        const char* what;
        uint8_t sub_id, result;
        bool walled, grabbed;
        uint8_t state;
    };
    const Case cases[] = {
        {"sub_id 0", 0, 0x80, false, true, 0x0B},
        {"sub_id 2 holds one state higher", 2, 0x80, false, true, 0x0C},
        {"another collision type", 0, 0x83, false, false, 0x0A},
        {"no room on any side", 0, 0x80, true, false, 0x0A},
        {"room further off", 0, 0x80, false, true, 0x0B},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Crawler m(k.sub_id);
        m.field(kState, 0x0A);
        m.field(kCounter, 0x30);
        m.field(kCollisionResult, k.result);
        m.place(0x58, 0x58, 0xFA);
        // The cells round the crawler's own place, or round (0, 0).
        for (uint8_t c : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66})
            if (k.walled) m.write(uint16_t(kCollisionMap + c), {0x0F});
        if (!k.walled && k.result == 0x80 && k.sub_id == 0 && std::string(k.what) == "room further off")
            for (uint8_t c : {0x00, 0x01, 0x10, 0x11, 0xA0, 0xA1, 0x0F, 0x1F, 0xAF}) m.write(uint16_t(kCollisionMap + c), {0x0F});
        m.write(kCharacter + kSubState, {1});
        ASSERT_TRUE(m.frame(kCrawler, 4).ok);
        EXPECT_EQ(m.field(kState), k.state);
        if (k.grabbed) {
            EXPECT_EQ(m.field(kCounter), 0);
            EXPECT_EQ(m.field(kCounter2), 0x5A);
            EXPECT_EQ(m.field(kCollisionFlags), 0x24);
            EXPECT_EQ(m.bytes(kCharacter + kY, 5), (std::vector<uint8_t>{0x58, 0, 0x58, 0, 0xFA}));
            EXPECT_EQ(m.read(kCharacter + kCollisionFlags), 0x00);
            EXPECT_EQ(m.field(kAnimParam), 0x41);
            EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        } else {
            EXPECT_EQ(m.read(kCharacter + kY), 0x50);
            EXPECT_EQ(m.field(kCounter), 0x30);
        }
        EXPECT_EQ(m.read(kCharacter + kSubState), k.walled ? 4 : 1) << "let go at once";
    }
}

// The hold counts the frames with a new press; with fewer than 19 the item
// 0x01 is taken when owned, and only then a text box opens. Then 60 frames
// off without collisions, and a new walk.
TEST(GrabbingCrawler, HoldAndLetGo) {
    struct Case {
        int presses;
        bool owned, taken;
    };
    for (const Case& k : {Case{18, true, true}, Case{19, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(k.presses);
        Crawler m;
        m.owned(k.owned);
        m.field(kState, 0x0B);
        m.field(kCounter2, 0x5A);
        m.field(kCollisionFlags, 0x24);
        m.field(kDrawFlags, 0xC1);
        m.write(kCharacter + kSubState, {1});
        m.write(kCharacter + kCollisionFlags, {0x00});
        for (int f = 0; f < 89; f++) {
            m.write(kInputPressed, {uint8_t(f < k.presses ? 0x01 : 0x00)});
            ASSERT_TRUE(m.frame(kCrawler).ok);
        }
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.field(kCounter), k.presses);
        m.write(kInputPressed, {0x01});  // the last frame counts no press
        m.write(kRng, {0x5A, 0x3C});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kCounter), k.presses);
        EXPECT_EQ(m.field(kState), 0x0C);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.read(kCharacter + kSubState), 4);
        EXPECT_EQ(m.read(kCharacter + kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.owned(), k.owned && !k.taken) << "taken";
        const auto boxes = m.calls_of("func_184b");
        ASSERT_EQ(boxes.size(), k.taken ? 1u : 0u);
        if (k.taken) { EXPECT_EQ(boxes[0].bc(), 0x510B); }
        Random r{0x3C5A};
        EXPECT_EQ(m.field(kAngle), r.step() & 0x18);
        const uint16_t at_release = uint16_t(m.field16(kYFraction) ^ m.field16(kXFraction));
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_NE(uint16_t(m.field16(kYFraction) ^ m.field16(kXFraction)), at_release) << "crawls off";
        const int off = m.frames_until(kCrawler, [&] { return m.field(kState) == 9; }, 100) + 1;
        EXPECT_EQ(off, 0x3C);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    }
    // Off and walled in, it turns to a random straight angle.
    Crawler w;
    w.field(kState, 0x0C);
    w.field(kCounter2, 0x20);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x14);
    w.place(0x58, 0x58);
    for (uint8_t cell : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) w.write(uint16_t(kCollisionMap + cell), {0x0F});
    w.write(kRng, {0x10, 0x00});
    ASSERT_TRUE(w.frame(kCrawler).ok);
    Random r{0x0010};
    EXPECT_EQ(w.field(kAngle), r.step() & 0x18);
    EXPECT_EQ(w.field(kAngle), 0x10);
}

// The spawner links the room's sub_id-0 crawlers (enabled or not), waits
// for the character well inside, and keeps up to six alive in rooms 0x40,
// 0x50 and 0x51 only.
TEST(GrabbingCrawler, Spawner) {
    struct Case {
        uint8_t room;
        int made_sub_id;
    };
    for (const Case& k : {Case{0x40, 2}, Case{0x51, 2}, Case{0x50, 3}, Case{0x41, -1}}) {
        SCOPED_TRACE(int(k.room));
        Crawler m(1);
        m.write(kRoomIndex, {k.room});
        m.at(0xD6, kEnabled, {1, 0x24, 0});
        m.at(0xD7, kEnabled, {0, 0x24, 0});     // not enabled: linked all the same
        m.at(0xD8, kEnabled, {1, 0x24, 2});     // not sub_id 0
        m.at(0xD9, kEnabled, {1, 0x23, 0});
        m.field(kState, 8);
        m.write(kCharacter + kY, {0x70, 0, 0x50});  // too low in the room
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kLocal30), 2);
        EXPECT_EQ(m.at(0xD6, kRelated + 1), kPage);
        EXPECT_EQ(m.at(0xD6, kRelated), 0x80);
        EXPECT_EQ(m.at(0xD7, kRelated + 1), kPage);
        EXPECT_EQ(m.at(0xD8, kRelated + 1), 0);
        EXPECT_EQ(m.field(kCounter), 1);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kState), 9) << "waiting";
        m.write(kCharacter + kY, {0x6F, 0, 0x8F});
        m.write(kRng, {0x02, 0x00});
        m.write(kEnemyCount, {3});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kState), 10);
        if (k.made_sub_id < 0) {
            EXPECT_EQ(m.at(0xD0, kId), 0);
            EXPECT_EQ(m.field(kCounter), 1) << "tried again every frame";
            continue;
        }
        EXPECT_EQ(m.at(0xD0, kId), 0x24);
        EXPECT_EQ(m.at(0xD0, kSubId), k.made_sub_id);
        EXPECT_EQ(m.at(0xD0, kRelated + 1), kPage);
        EXPECT_EQ(m.at(0xD0, kRelated), 0x80);
        EXPECT_EQ(m.read(kEnemyCount), 4);
        EXPECT_EQ(m.field(kLocal30), 3);
        EXPECT_EQ(m.field(kCounter), 0x78);
        if (k.made_sub_id == 2) {
            Random r{0x0002};
            const uint8_t pair = uint8_t((r.step() & 2) + (k.room == 0x51 ? 4 : 0));
            const uint8_t places[] = {0x88, 0x48, 0x88, 0x58, 0x38, 0xF8, 0x48, 0xF8};
            EXPECT_EQ(m.at(0xD0, kY), places[pair]);
            EXPECT_EQ(m.at(0xD0, kX), places[pair + 1]);
        }
        // Six alive: nothing is made.
        m.field(kLocal30, 6);
        m.field(kCounter, 1);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.at(0xD1, kId), 0);
        EXPECT_EQ(m.field(kCounter), 1);
        // Every record in use: none counted, tried again the next frame.
        m.field(kLocal30, 3);
        for (int page = 0xD0; page < 0xE0; page++)
            if (!m.at(uint8_t(page), kEnabled)) m.at(uint8_t(page), kEnabled, {1});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kLocal30), 3);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.read(kEnemyCount), 4);
    }
}

// Sub_id 2 walks in (up from y 0x88, else right) for 0x2D frames without
// wall tests; sub_id 3 drops from above the view onto a free cell.
TEST(GrabbingCrawler, EnteringCrawlers) {
    for (uint8_t y : {0x88, 0x38}) {
        Crawler m(2);
        m.field(kState, 8);
        m.place(y, 0xF8);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kAngle), y == 0x88 ? 0 : 8);
        EXPECT_EQ(m.field(kCounter), 0x2D);
        const int n = m.frames_until(kCrawler, [&] { return m.field(kState) == 10; }, 60);
        EXPECT_EQ(n, 0x2D);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        const int moved = 0x2C * 0x40;  // 0.25 pixel a frame, the last frame only counts
        if (y == 0x88) EXPECT_EQ(m.field16(kYFraction), 0x8800 - moved);
        else EXPECT_EQ(m.field16(kXFraction), uint16_t(0xF800 + moved));
    }

    Crawler d(3);
    d.field(kState, 8);
    // A seed whose second cell lies below the top rows, where the height
    // depends on the view.
    uint16_t seed = 0x0100;
    for (;; seed++) {
        Random t{seed};
        const uint8_t c1 = uint8_t((t.step() & 0x77) + 1), c2 = uint8_t((t.step() & 0x77) + 1);
        Random u{seed};
        const uint8_t v1 = u.step(), v2 = u.step();
        if (c1 != c2 && c2 >= 0x20 && (v1 & 0x88) && (v2 & 0x88)) break;  // the mask matters
    }
    d.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
    Random r{seed};
    const uint8_t cell = uint8_t((r.step() & 0x77) + 1);
    d.write(uint16_t(kCollisionMap + cell), {0x01});
    ASSERT_TRUE(d.frame(kCrawler).ok);
    EXPECT_EQ(d.field(kState), 8) << "not free: another cell next frame";
    const uint8_t next = uint8_t((r.step() & 0x77) + 1);
    ASSERT_NE(next, cell);
    d.write(0xFFA8, {0x10});  // camera_y
    d.field(kCollisionFlags, 0x24);
    ASSERT_TRUE(d.frame(kCrawler).ok);
    EXPECT_EQ(d.field(kState), 9);
    const uint8_t y = uint8_t((next & 0xF0) | 8);
    EXPECT_EQ(d.field(kY), y);
    EXPECT_EQ(d.field(kX), ((next << 4) & 0xF0) | 8);
    const uint8_t above = uint8_t(y + 8), m = uint8_t(0x100 - above);
    uint8_t z = 0x10 + m > 0xFF ? m : uint8_t(0x10 + m);
    if (!(z & 0x80)) z = 0x80;
    EXPECT_EQ(d.field(kZ), z) << "8 lines above the view";
    EXPECT_EQ(d.field(kSpeedZ + 1), 0x02);
    EXPECT_EQ(d.field(kDrawFlags), 0xC1);
    EXPECT_EQ(d.field(kCollisionFlags) & 0x80, 0x80);
    const int n = d.frames_until(kCrawler, [&] { return d.field(kState) == 10; }, 200);
    EXPECT_GT(n, 1);
    EXPECT_EQ(d.field(kDrawFlags), 0xC2);
}

// Sub_id 3 grabbing in its drop keeps falling and takes the character
// along; the choose and walk steps; the spawner stays invisible; held,
// each sub_id lands in its own state.
TEST(GrabbingCrawler, SharedSteps) {
    Crawler h(3);
    h.field(kState, 0x0C);
    h.field(kCounter2, 0x20);
    h.place(0x58, 0x58, 0xE0);
    h.field(kSpeedZ, {0x00, 0x01});
    ASSERT_TRUE(h.frame(kCrawler).ok);
    EXPECT_NE(h.field(kZ), 0xE0);
    EXPECT_EQ(h.read(kCharacter + kZ), h.field(kZ));
    EXPECT_EQ(h.field(kCounter2), 0x1F);

    for (uint16_t s : {0x1234, 0xABCD, 0x0F0F}) {
        Crawler c;
        c.field(kState, 9);
        c.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(c.frame(kCrawler).ok);
        Random r{s};
        uint8_t b, cc;
        r.masked(0x18, 0x30, b, cc);
        EXPECT_EQ(c.field(kState), 10);
        EXPECT_EQ(c.field(kAngle), b);
        EXPECT_EQ(c.field(kCounter), 0x38 + cc);
        EXPECT_EQ(c.field16(kXFraction), 0x5800);
    }
    Crawler w;
    w.field(kState, 10);
    w.field(kCounter, 1);
    ASSERT_TRUE(w.frame(kCrawler).ok);
    EXPECT_EQ(w.field(kState), 9);

    for (uint8_t sub_id : {0, 1, 2, 3}) {
        Crawler s(sub_id);
        ASSERT_TRUE(s.frame(kCrawler).ok);
        EXPECT_EQ(s.field(kDrawFlags), (sub_id & 1) ? 0x00 : 0xC2);
        EXPECT_EQ(s.field(kState), 8);
        s.field(kState, 3);
        s.field(kSubState, 3);
        s.field(kZ, 0xFE);
        s.frames_until(kCrawler, [&] { return s.field(kState) != 3; }, 40);
        const uint8_t landing[] = {0x09, 0x08, 0x0A, 0x0A};
        EXPECT_EQ(s.field(kState), landing[sub_id]) << int(sub_id);
    }
}

// Defeat and the knocked-away fall lower the spawner's count; the entry
// check lets a caught character go when a hazard tile lies under the
// crawler's centre, whoever holds it.
TEST(GrabbingCrawler, EndsAndHazardRelease) {
    Crawler m;
    m.field(kState, 10);
    m.field(kRelated, {0x80, 0xD6});
    m.at(0xD6, kLocal30, {4});
    ASSERT_TRUE(m.frame(kCrawler, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.at(0xD6, kLocal30), 3);

    Crawler f;
    f.field(kState, 5);
    f.field(kRelated, {0x80, 0xD6});
    f.at(0xD6, kLocal30, {4});
    f.write(kEnemyCount, {2});
    f.place(0x58, 0x58, 0x00);
    f.field(kSpeedZ, {0x00, 0x01});  // already falling
    ASSERT_TRUE(f.frame(kCrawler).ok);
    EXPECT_EQ(f.field(kEnabled), 0);
    EXPECT_EQ(f.at(0xD6, kLocal30), 3);
    EXPECT_EQ(f.read(kEnemyCount), 1);

    Crawler h;
    h.field(kState, 10);
    h.field(kCounter, 0x30);
    h.write(kCharacter + kState, {0x0D, 1});
    h.write(kTileMap + 0x55, {0xF3});  // under (y + 5, x): sinking
    ASSERT_TRUE(h.frame(kCrawler).ok);
    EXPECT_EQ(h.read(kCharacter + kSubState), 4);
    EXPECT_EQ(h.field(kLocal3f) & 0x02, 0x02) << "and its own feet found the hazard too";
}


// The states below 8 that wait (a held crawler between its steps among
// them) change nothing; statuses 1 and 2 are ignored, 5 and up knock back.
TEST(GrabbingCrawler, WaitingStatesAndStatuses) {
    struct Case {
        uint8_t state, sub_state, status, sub_state_after;
        bool moved;
    };
    const Case cases[] = {
        {1, 0, 0, 0, false}, {2, 0, 0, 0, false}, {4, 0, 0, 0, false}, {6, 0, 0, 0, false},
        {7, 0, 0, 0, false}, {3, 0, 0, 1, false}, {3, 1, 0, 1, false}, {3, 2, 0, 2, false},
        {10, 0, 1, 0, false}, {10, 0, 2, 0, false}, {10, 0, 5, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << "/" << int(k.sub_state) << " status " << int(k.status));
        Crawler m;
        m.field(kState, k.state);
        m.field(kSubState, k.sub_state);
        m.field(kCounter, 0x30);
        m.field(kKnockbackAngle, {0x00, 0x04});
        ASSERT_TRUE(m.frame(kCrawler, k.status).ok);
        EXPECT_EQ(m.field(kEnabled), 1);
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kCounter), 0x30);
        EXPECT_EQ(m.field16(kYFraction) != 0x5800 || m.field16(kXFraction) != 0x5800, k.moved);
        if (!k.moved && k.status == 0) {
            Crawler fresh;
            fresh.field(kState, k.state);
            fresh.field(kSubState, k.sub_state_after);
            fresh.field(kCounter, 0x30);
            fresh.field(kKnockbackAngle, {0x00, 0x04});
            EXPECT_EQ(m.bytes(kRecord, 0x40), fresh.bytes(kRecord, 0x40)) << "nothing else";
            EXPECT_EQ(m.bytes(kCharacter, 0x40), fresh.bytes(kCharacter, 0x40));
        }
    }
}

// The steps after the entry, for each sub_id's own numbering: choose, walk
// (back to choose when the count ends), hold, and off (back to choose).
TEST(GrabbingCrawler, StepsOfEachSubId) {
    for (uint8_t sub_id : {0, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        const uint8_t choose = sub_id == 0 ? 9 : 10;
        Crawler c(sub_id);
        c.field(kState, choose);
        c.write(kRng, {0x34, 0x12});
        ASSERT_TRUE(c.frame(kCrawler).ok);
        Random r{0x1234};
        uint8_t b, cc;
        r.masked(0x18, 0x30, b, cc);
        EXPECT_EQ(c.field(kState), choose + 1);
        EXPECT_EQ(c.field(kAngle), b);
        EXPECT_EQ(c.field(kCounter), 0x38 + cc);

        for (uint8_t counter : {1, 5}) {
            Crawler w(sub_id);
            w.field(kState, uint8_t(choose + 1));
            w.field(kCounter, counter);
            w.field(kAngle, 0x08);
            ASSERT_TRUE(w.frame(kCrawler).ok);
            EXPECT_EQ(w.field(kState), counter == 1 ? choose : choose + 1);
            EXPECT_EQ(w.field(kCounter), counter - 1);
            EXPECT_EQ(w.field16(kXFraction) != 0x5800, counter != 1) << "moved";
        }

        Crawler h(sub_id);
        h.field(kState, uint8_t(choose + 2));
        h.field(kCounter2, 0x5A);
        ASSERT_TRUE(h.frame(kCrawler).ok);
        EXPECT_EQ(h.field(kState), choose + 2);
        EXPECT_EQ(h.field(kCounter2), 0x59);

        Crawler o(sub_id);
        o.field(kState, uint8_t(choose + 3));
        o.field(kCounter2, 1);
        o.field(kCollisionFlags, 0x24);
        o.field(kAngle, 0x08);
        ASSERT_TRUE(o.frame(kCrawler).ok);
        EXPECT_EQ(o.field(kState), choose);
        EXPECT_EQ(o.field(kCollisionFlags), 0xA4);
        EXPECT_EQ(o.field(kCounter2), 0);
        EXPECT_EQ(o.field(kAngle), 0x08);
        EXPECT_EQ(o.field16(kXFraction), 0x5800) << "no move in the last frame";
        EXPECT_EQ(o.field16(kYFraction), 0x5800);
    }
}

// A sub_id past 3, or a state past its sub_id's steps (the spawner's past
// 10), does nothing instead of jumping past a table. RST 00 drops bit 7 of
// the sub_id, so 0x80-0x83 run the steps of 0-3, as far as those go.
TEST(GrabbingCrawler, SubIdOrStatePastItsSteps) {
    struct Row { uint8_t sub_id, state; const char* row; };
    for (const Row& k : {Row{0x80, 12, "crawler_0"}, Row{0x81, 10, "crawler_1"}, Row{0x82, 13, "crawler_2"},
                         Row{0x83, 8, "crawler_3"}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " state " << int(k.state));
        Crawler m(k.sub_id);
        m.field(kState, k.state);
        m.field(kCounter, {0x05, 0x05});
        m.watch(k.row);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.calls_of(k.row).size(), 1u);
    }
    struct Case { uint8_t sub_id, state; };
    for (const Case& k : {Case{0, 13}, Case{0, 0xFF}, Case{1, 11}, Case{2, 14}, Case{3, 14}, Case{3, 0x80},
                          Case{4, 8}, Case{0xFF, 9}, Case{0x80, 13}, Case{0x81, 11}, Case{0x84, 8}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " state " << int(k.state));
        Crawler m(k.sub_id);
        m.field(kState, k.state);
        m.field(kCounter, {0x05, 0x05});
        m.field(kHealth, 0x02);
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        // Through the runner, which goes on from the record's own page to
        // the last one.
        m.regs(0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.call(0x2E86).ok);
        EXPECT_EQ(m.hram(0xFFAD), 0xDF) << "the runner's last page";
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
}

// The steps' jumps read state - 8 without bit 7: a state from 0x88 runs the
// step of its low bits, frame by frame as that state does, while 0x87 and a
// state whose low bits are past the sub_id's steps run nothing.
TEST(GrabbingCrawler, StateWithBitSevenRunsItsStep) {
    struct Case { uint8_t sub_id, state; };
    for (const Case& k : {Case{0, 0x88}, Case{0, 0x89}, Case{0, 0x8A}, Case{0, 0x8C}, Case{1, 0x88}, Case{1, 0x8A},
                          Case{2, 0x88}, Case{2, 0x8D}, Case{3, 0x88}, Case{3, 0x89}, Case{0x83, 0x8B}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " state " << int(k.state));
        Crawler m(k.sub_id), twin(k.sub_id);
        for (Crawler* r : {&m, &twin}) {
            r->field(kCounter, {0x03, 0x03});
            r->field(kLocal30, 0x01);
        }
        m.field(kState, k.state);
        twin.field(kState, uint8_t(k.state & 0x7F));
        for (int i = 0; i < 16; i++) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(m.frame(kCrawler).ok);
            ASSERT_TRUE(twin.frame(kCrawler).ok);
            std::vector<uint8_t> ours = m.bytes(0xC000, 0x2000);
            const std::vector<uint8_t> theirs = twin.bytes(0xC000, 0x2000);
            uint8_t& state = ours[kRecord + kState - 0xC000];
            EXPECT_EQ(state & 0x7F, theirs[kRecord + kState - 0xC000]);
            state &= 0x7F;
            for (size_t a = 0; a < ours.size(); a++) ASSERT_EQ(ours[a], theirs[a]) << std::hex << "at " << 0xC000 + a;
            ASSERT_EQ(m.bytes(0xFF80, 0x7F), twin.bytes(0xFF80, 0x7F));
        }
    }
    for (const Case& k : {Case{0, 0x87}, Case{0, 0x8D}, Case{1, 0x8B}, Case{2, 0x8E}, Case{3, 0x8E}, Case{0x80, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " state " << int(k.state));
        Crawler m(k.sub_id);
        m.field(kState, k.state);
        m.field(kCounter, {0x05, 0x05});
        const std::vector<uint8_t> before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
}

// Sub_id 0's first own step turns its collisions on and chooses at once.
TEST(GrabbingCrawler, FirstStepOfSubId0) {
    Crawler m;
    m.field(kState, 8);
    m.field(kCollisionFlags, 0x24);
    m.field(0x23, 0x00);
    m.field(kReactionRow, 0x00);
    m.write(kRng, {0xCD, 0xAB});
    ASSERT_TRUE(m.frame(kCrawler).ok);
    Random r{0xABCD};
    uint8_t b, c;
    r.masked(0x18, 0x30, b, c);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCollisionFlags), 0xA4);
    EXPECT_EQ(m.field(0x23), 0x00);
    EXPECT_EQ(m.field(kReactionRow), 0x00);
    EXPECT_EQ(m.field(kAngle), b);
    EXPECT_EQ(m.field(kCounter), 0x38 + c);
}

// Off and moving, it keeps its angle and what lies beside; at a wall the
// new angle is the random value's bits 3 and 4 alone.
TEST(GrabbingCrawler, OffTurnsOnlyAtWalls) {
    Crawler m;
    m.field(kState, 0x0C);
    m.field(kCounter2, 0x20);
    m.field(kAngle, 0x08);
    m.field(kCounter, 0x33);
    ASSERT_TRUE(m.frame(kCrawler).ok);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCounter), 0x33);
    EXPECT_EQ(m.field(kCounter2), 0x1F);
    EXPECT_EQ(m.field(kState), 0x0C);

    // A draw with bits 0-2 set beside bit 4.
    uint16_t seed = 0;
    for (;; seed++) {
        Random t{seed};
        const uint8_t v = t.step();
        if ((v & 0x18) == 0x10 && (v & 0x07) == 0x07) break;
    }
    Crawler w;
    w.field(kState, 0x0C);
    w.field(kCounter2, 0x20);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x14);
    for (uint8_t cell : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) w.write(uint16_t(kCollisionMap + cell), {0x0F});
    w.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
    ASSERT_TRUE(w.frame(kCrawler).ok);
    EXPECT_EQ(w.field(kAngle), 0x10);
}

// The spawner's counting down between tries, and a defeated crawler that no
// spawner made.
TEST(GrabbingCrawler, SpawnerCountsDown) {
    Crawler m(1);
    m.write(kRoomIndex, {0x40});
    m.field(kState, 10);
    m.field(kCounter, 3);
    m.field(kLocal30, 2);
    ASSERT_TRUE(m.frame(kCrawler).ok);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.field(kLocal30), 2);
    EXPECT_EQ(m.at(0xD0, kId), 0);
}


// One frame entered the way the runner enters it: A = C = the status, B =
// the bank, E = the id, HL = the handler.
gbx::Result runner_frame(Crawler& m, uint8_t status = 0) {
    m.sp(kStack);
    m.regs(status, 0x0C, status, kPage, 0x24, uint8_t(kCrawler >> 8), uint8_t(kCrawler));
    m.flags(status == 0, false, false, false);
    return m.call(kCrawler);
}

// A walking step under the runner's registers; a wall ends the walk at once.
TEST(GrabbingCrawler, WalkUnderRunnerRegistersAndWall) {
    Crawler m;
    m.field(kState, 10);
    m.field(kCounter, 5);
    m.field(kAngle, 0x08);
    ASSERT_TRUE(runner_frame(m).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.field16(kXFraction), 0x5840);
    EXPECT_EQ(m.field16(kYFraction), 0x5800);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.bytes(kCollisionMap, 0xC0), std::vector<uint8_t>(0xC0, 0)) << "the room untouched";

    Crawler w;
    w.field(kState, 10);
    w.field(kCounter, 5);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x14);
    for (uint8_t cell : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) w.write(uint16_t(kCollisionMap + cell), {0x0F});
    ASSERT_TRUE(w.frame(kCrawler).ok);
    EXPECT_EQ(w.field(kState), 9);
    EXPECT_EQ(w.field(kCounter), 4);
}

// The start sets the speed; a grab away from the diagonal takes y and x
// each from its own field.
TEST(GrabbingCrawler, StartSpeedAndGrabPlace) {
    Crawler s;
    s.field(kSpeed, 0x00);
    ASSERT_TRUE(s.frame(kCrawler).ok);
    EXPECT_EQ(s.field(kSpeed), 0x0A);
    EXPECT_EQ(s.field(kState), 8);

    Crawler g;
    g.field(kState, 0x0A);
    g.field(kCollisionResult, 0x80);
    g.place(0x48, 0x68, 0xFA);
    g.write(kCharacter + kSubState, {1});
    ASSERT_TRUE(g.frame(kCrawler, 4).ok);
    EXPECT_EQ(g.field(kState), 0x0B);
    EXPECT_EQ(g.bytes(kCharacter + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x68, 0, 0xFA}));

    // Room is looked for round (y, x): walls round (y, y) do not matter.
    Crawler r;
    r.field(kState, 0x0A);
    r.field(kCollisionResult, 0x80);
    r.place(0x58, 0x98);
    for (uint8_t c : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) r.write(uint16_t(kCollisionMap + c), {0x0F});
    r.write(kCharacter + kSubState, {1});
    ASSERT_TRUE(r.frame(kCrawler, 4).ok);
    EXPECT_EQ(r.field(kState), 0x0B);
    EXPECT_EQ(r.read(kCharacter + kSubState), 1);
}

// A release shows animation 0 again: at the end of a hold and when a grab
// finds no room.
TEST(GrabbingCrawler, ReleaseShowsAnimation0) {
    Crawler h;
    h.field(kState, 0x0B);
    h.field(kCounter2, 1);
    h.field(kCounter, 0x20);
    h.field(kAnimParam, 0x41);
    h.write(kCharacter + kSubState, {1});
    ASSERT_TRUE(h.frame(kCrawler).ok);
    EXPECT_EQ(h.field(kState), 0x0C);
    EXPECT_EQ(h.field(kAnimParam), 0x40);

    Crawler g;
    g.field(kState, 0x0A);
    g.field(kCollisionResult, 0x80);
    g.field(kAnimParam, 0x41);
    for (uint8_t c : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) g.write(uint16_t(kCollisionMap + c), {0x0F});
    ASSERT_TRUE(g.frame(kCrawler, 4).ok);
    EXPECT_EQ(g.read(kCharacter + kSubState), 4);
    EXPECT_EQ(g.field(kAnimParam), 0x40);
}

// Any new press counts as a struggle, whichever button.
TEST(GrabbingCrawler, AnyPressCounts) {
    for (uint8_t press : {0x01, 0x40, 0x80}) {
        Crawler m;
        m.field(kState, 0x0B);
        m.field(kCounter2, 0x5A);
        m.write(kInputPressed, {press});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kCounter), 1) << int(press);
    }
}

// A knocked-away crawler still in flight keeps its record and the counts.
TEST(GrabbingCrawler, LaunchedInFlight) {
    Crawler f;
    f.field(kState, 5);
    f.field(kRelated, {0x80, 0xD6});
    f.at(0xD6, kLocal30, {4});
    f.write(kEnemyCount, {2});
    f.place(0x58, 0x58, 0xD0);
    f.field(kSpeedZ, {0x00, 0xFE});
    ASSERT_TRUE(f.frame(kCrawler).ok);
    EXPECT_EQ(f.field(kEnabled), 1);
    EXPECT_EQ(f.at(0xD6, kLocal30), 4);
    EXPECT_EQ(f.read(kEnemyCount), 2);
}

// The spawner waits for y 0x10-0x6F and x 0x10-0x8F, both ends included.
TEST(GrabbingCrawler, SpawnerWaitBounds) {
    struct Case {
        uint8_t y, x;
        bool go;
    };
    const Case cases[] = {
        {0x10, 0x10, true},  {0x6F, 0x8F, true},  {0x0F, 0x50, false},
        {0x70, 0x50, false}, {0x50, 0x0F, false}, {0x50, 0x90, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        Crawler m(1);
        m.write(kRoomIndex, {0x40});
        m.field(kState, 9);
        m.field(kCounter, 5);
        m.write(kCharacter + kY, {k.y, 0, k.x});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.field(kState), k.go ? 10 : 9);
        EXPECT_EQ(m.field(kCounter), k.go ? 4 : 5);
    }
}

// The entry places by room and random bit 1, all four pairs; a spawner with
// five alive still makes one, with six none anywhere.
TEST(GrabbingCrawler, SpawnerPlacesAndLimit) {
    struct Case {
        uint8_t room, pair, y, x;
    };
    const Case cases[] = {
        {0x40, 0, 0x88, 0x48}, {0x40, 2, 0x88, 0x58}, {0x51, 4, 0x38, 0xF8}, {0x51, 6, 0x48, 0xF8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.pair));
        const uint8_t bit = k.pair & 2;
        uint16_t seed = 1;
        for (;; seed++) {
            Random t{seed};
            uint8_t h, l;
            const uint8_t v = t.step(&h, &l);
            // Bit 0 set beside a clear bit 1, high bits set, L unlike the pair.
            if ((v & 3) == (bit ? 2 : 1) && v >= 0x10 && l != k.pair && l != uint8_t(k.pair - 4)) break;
        }
        Crawler m(1);
        m.write(kRoomIndex, {k.room});
        m.field(kState, 10);
        m.field(kCounter, 1);
        m.field(kLocal30, 0);
        m.write(kEnemyCount, {1});
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.at(0xD0, kId), 0x24);
        EXPECT_EQ(m.at(0xD0, kSubId), 2);
        EXPECT_EQ(m.at(0xD0, kY), k.y);
        EXPECT_EQ(m.at(0xD0, kX), k.x);
        EXPECT_EQ(m.field(kLocal30), 1);
    }
    for (uint8_t alive : {5, 6}) {
        Crawler m(1);
        m.write(kRoomIndex, {0x40});
        m.field(kState, 10);
        m.field(kCounter, 1);
        m.field(kLocal30, alive);
        m.write(kEnemyCount, {1});
        ASSERT_TRUE(m.frame(kCrawler).ok);
        EXPECT_EQ(m.pages_of(0x80).size(), alive == 5 ? 1u : 0u);
        EXPECT_EQ(m.field(kLocal30), alive == 5 ? 6 : 6);
        EXPECT_EQ(m.read(kEnemyCount), alive == 5 ? 2 : 1);
    }
}

// The link covers the first and the last page.
TEST(GrabbingCrawler, SpawnerLinksEveryPage) {
    Crawler m(1);
    m.field(kState, 8);
    for (uint8_t page : {0xD0, 0xD6, 0xDF}) m.at(page, kEnabled, {1, 0x24, 0});
    // Bytes that would read as crawlers on the pages beside the records.
    m.write(0xCF81, {0x24, 0x00});
    m.write(0xC081, {0x24, 0x00});
    ASSERT_TRUE(m.frame(kCrawler).ok);
    EXPECT_EQ(m.field(kLocal30), 3);
    EXPECT_EQ(m.bytes(0xCF96, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.bytes(0xC096, 2), (std::vector<uint8_t>{0, 0}));
    for (uint8_t page : {0xD0, 0xD6, 0xDF}) EXPECT_EQ(m.at(page, kRelated + 1), kPage) << int(page);
}

// Walking in it animates; at the end it turns its collisions on, bit 7
// alone.
TEST(GrabbingCrawler, EnterWalkAnimatesThenCollides) {
    Crawler m(2);
    m.field(kState, 9);
    m.field(kCounter, 3);
    m.field(kCollisionFlags, 0x24);
    m.field(0x23, 0);
    m.field(kReactionRow, 0);
    m.place(0x88, 0x48);
    ASSERT_TRUE(m.frame(kCrawler).ok);
    const uint8_t anim = m.field(kAnimCounter);
    ASSERT_TRUE(m.frame(kCrawler).ok);
    EXPECT_NE(m.field(kAnimCounter), anim) << "animated";
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x24);
    EXPECT_EQ(m.bytes(kCollisionMap, 0xC0), std::vector<uint8_t>(0xC0, 0)) << "the room untouched";
    ASSERT_TRUE(m.frame(kCrawler).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCollisionFlags), 0xA4);
    EXPECT_EQ(m.field(0x23), 0);
    EXPECT_EQ(m.field(kReactionRow), 0);
}

// The hazard release reads the tile 5 lines below our centre, and only
// while the character is caught and we are on the ground.
TEST(GrabbingCrawler, HazardReleaseTile) {
    struct Case {
        const char* what;
        uint8_t character_state, z, y, x, tile_at;
        bool released;
    };
    const Case cases[] = {
        {"the row below", 0x0D, 0x00, 0x5B, 0x50, 0x65, true},
        {"five lines down, not twelve", 0x0D, 0x00, 0x54, 0x50, 0x55, true},
        {"a height below 0x80 counts as ground", 0x0D, 0x50, 0x5B, 0x50, 0x65, true},
        {"right edge of the column", 0x0D, 0x00, 0x5B, 0x5F, 0x65, true},
        {"hazard in our own row only", 0x0D, 0x00, 0x5B, 0x50, 0x55, false},
        {"hazard left of us only", 0x0D, 0x00, 0x5B, 0x50, 0x64, false},
        {"in the air", 0x0D, 0xF0, 0x5B, 0x50, 0x65, false},
        {"not caught", 0x01, 0x00, 0x5B, 0x50, 0x65, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Crawler h;
        h.field(kState, 10);
        h.field(kCounter, 0x30);
        h.place(k.y, k.x, k.z);
        h.field(kZFraction, 0x00);
        h.write(kCharacter + kState, {k.character_state, 1});
        h.write(uint16_t(kTileMap + k.tile_at), {0xF3});
        ASSERT_TRUE(runner_frame(h).ok);
        EXPECT_EQ(h.read(kCharacter + kSubState), k.released ? 4 : 1);
        EXPECT_EQ(h.translated()->sp, kStack) << "the stack as it was";
        if (k.z == 0xF0) { EXPECT_EQ(h.field(kCounter), 0x2F) << "its walk goes on"; }
    }
}

// Dropping and falling with a grab add 8 to the speed each frame in the air;
// the drop keeps its look until it lands.
TEST(GrabbingCrawler, FallGravity) {
    for (uint8_t state : {9, 12}) {
        SCOPED_TRACE(int(state));
        Crawler d(3);
        d.field(kState, state);
        d.field(kCounter2, 0x20);
        d.field(kDrawFlags, 0xC1);
        d.place(0x58, 0x58, 0xC0);
        d.field(kSpeedZ, {0x00, 0x01});
        ASSERT_TRUE(d.frame(kCrawler).ok);
        EXPECT_EQ(d.field(kState), state);
        EXPECT_EQ(d.field(kSpeedZ), 0x08);
        EXPECT_EQ(d.field(kSpeedZ + 1), 0x01);
        EXPECT_EQ(d.field(kDrawFlags), 0xC1);
    }
}


// A crawler that no spawner made leaves the mapper alone when defeated.
TEST(GrabbingCrawler, UnlinkedDefeat) {
    Crawler m;
    m.field(kState, 10);
    m.write(0x0000, {0x0A});
    ASSERT_EQ(m.translated()->ram_enabled, 1);
    ASSERT_TRUE(m.frame(kCrawler, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.translated()->ram_enabled, 1);
}

} // namespace
