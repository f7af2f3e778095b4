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
        if (c1 != c2 && c2 >= 0x20) break;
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

} // namespace
