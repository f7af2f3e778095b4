// Id 0x60's entrances (state 1): how each kind brings the item into the
// room, from a record already set up from its row.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Entrance : Machine {
    // An item set up for entrance kind with presentation 2 and no text.
    Entrance(uint8_t kind, uint8_t item = 0x0E) {
        set_field(kId, {0x60, 0x03, 0x00, 0x01});
        set_field(kY, {0x48, 0x00, 0x58});
        set_field(kRadiusY, {6, 6});
        set_field(kLocal30, {item, kind, 0x02, 0x00, 0x05, 0xFF});
        gbx::defer_grant_sound(*this, item, 0x5A);
        ram(0xC6C5, {0xFF});
        ram(0xCD00, {0x01});
    }
    void touch() { ram(0xD00B, {field(kY), 0x00, field(kX)}); }
    uint8_t entry_b = 0x5B; // B as the handler finds it
    void step() {
        regs(0x5A, entry_b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(address("func_09_4000"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    size_t given() const { return calls_of("func_16eb").size(); }
};

TEST(ItemEntrance, InPlace) {
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        Entrance m(0);
        if (touched) m.touch();
        m.set_field(kSubState, {0x05});
        m.watch("func_16eb");
        m.step();
        EXPECT_EQ(m.field(kState), touched ? 3 : 2);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.given(), touched ? 1u : 0u);
        EXPECT_EQ(m.field(kDrawFlags), touched ? 0x00 : 0xC2);
    }
}

// The puff record is made once; without a free record the count starts a
// frame later and no puff is made.
TEST(ItemEntrance, AfterAPuff) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Entrance m(1);
        m.entry_b = 0x00;
        if (full)
            for (int page = 0xD2; page <= 0xDF; page++)
                if (page != kPage) m.ram(uint16_t(page << 8 | 0x40), {0x01});
        m.step();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), full ? 0x1E : 0x1D);
        if (!full) { EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x05})); }
        int frames = 1;
        while (m.field(kState) == 1 && frames < 40) {
            m.step();
            frames++;
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(frames, full ? 31 : 30);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        if (full) { EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x00})); }
    }
}

// Dropped from above the view: 40 frames, the fall, one bounce, rest; only
// item 0x30 sounds on landing.
TEST(ItemEntrance, DropAndBounce) {
    for (uint8_t item : {uint8_t(0x0E), uint8_t(0x30)}) {
        SCOPED_TRACE(int(item));
        Entrance m(2, item);
        m.write(0xFFA8, {0x20});            // camera_y
        m.write(0xFFA9, {0x10});            // camera_x
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
        EXPECT_EQ(m.field(kCounter), 0x28);
        for (int i = 0; i < 0x27; i++) m.step();
        EXPECT_EQ(m.field(kSubState), 1);
        m.step();
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 2);
        EXPECT_EQ(m.field(kZ), 0xD0) << "8 pixels above the view: 0x20 - 0x48 - 8";
        EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x00, 0x00})) << "falls from the next frame";
        int landings = 0, frames = 0, others = 0;
        while (m.field(kState) == 1 && frames < 400) {
            m.step();
            frames++;
            for (uint8_t s : m.sounds()) (s == 0x77 ? landings : others)++;
            if (m.field(kZ) == 0 && m.field(kState) == 1) {
                EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x56, 0xFF}));
            }
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_TRUE(m.field(kEnabled) & 0x80);
        EXPECT_EQ(landings, item == 0x30 ? 2 : 0);
        EXPECT_EQ(others, 0);
        EXPECT_EQ(frames, 63);
    }
}

// Out of the view it falls undrawn; it is drawn once the view reaches it,
// and it can be caught while it bounces.
TEST(ItemEntrance, DropSeenAndCaught) {
    Entrance m(2);
    m.write(0xFFA8, {0xC0});                // the item 0x88 below the view's top
    m.set_field(kSubState, {0x01, 0x01});
    m.set_field(kDrawFlags, {0xC2});
    m.watch("func_16eb");
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x40);
    EXPECT_EQ(m.field(kState), 1);
    m.write(0xFFA8, {0x20});
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0xC0);
    EXPECT_EQ(m.field(kState), 1);
    m.set_field(kCollisionResult, {0x01});  // a hit
    m.set_field(kLocal35, {0x21});          // with a text
    m.step();
    EXPECT_EQ(m.field(kState), 3) << "caught in the air";
    EXPECT_EQ(m.given(), 1u);
    EXPECT_EQ(m.wram(1, kRecord + kZFraction, 2), (std::vector<uint8_t>{0x00, 0x00}));
}

// Rising 8 pixels in 32 frames, given at the top unless only shown.
TEST(ItemEntrance, Rise) {
    for (uint8_t display_only : {uint8_t(0), uint8_t(0x01), uint8_t(0x02)}) {
        SCOPED_TRACE(int(display_only));
        Entrance m(3);
        m.set_field(kLocal32, {0x00});
        m.set_field(kLocal39, {display_only});
        m.watch("func_16eb");
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.byte(0xCBCA), 1);
        EXPECT_EQ(m.byte(0xCC81), 0x80);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_TRUE(m.field(kEnabled) & 0x80);
        for (int i = 0; i < 31; i++) m.step();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_NE(m.field(kYFraction), 0) << "short of 8 pixels";
        m.ram(0xCBA0, {0x01});              // a box opens as it arrives
        m.step();
        EXPECT_EQ(m.field(kY), 0x40);
        EXPECT_EQ(m.field(kYFraction), 0);
        EXPECT_EQ(m.given(), display_only ? 0u : 1u);
        EXPECT_EQ(m.sounds().back(), 0x4C);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_FALSE(m.deleted());
        m.ram(0xCBA0, {0x80});              // bit 7 alone does not hold it
        m.ram(0xCCA4, {0x55});
        m.step();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCBCA), 0);
        EXPECT_EQ(m.byte(0xCCA4), display_only);
    }
}

// Hidden until taken, and taken only while ground_effect_state bit 7 is set.
TEST(ItemEntrance, Hidden) {
    struct Case {
        bool touched;
        uint8_t ground;
        bool taken;
    } cases[] = {{true, 0x7F, false}, {false, 0x80, false}, {true, 0x80, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.ground) + k.touched);
        Entrance m(4);
        if (k.touched) m.touch();
        m.ram(0xCC78, {k.ground});
        m.watch("func_16eb");
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.given(), k.taken ? 1u : 0u);
        EXPECT_EQ(m.field(kState), k.taken ? 3 : 1);
        EXPECT_EQ(m.field(kDrawFlags), k.taken ? 0x82 : 0x00);
        if (k.taken) { EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x5A, 0x4C})); }
    }
}

// Kind 5's dispatch runs in the interpreter; its steps run translated.
TEST(ItemEntrance, Buried) {
    Entrance m(5);
    m.allow_fallback(0x09, 0x41AE, 0x41B1);
    m.ram(0xD008, {0x01});                  // the character faces right
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCCC5), 0x45);
    m.step();
    EXPECT_EQ(m.field(kSubState), 1) << "waits for its cell to change";
    m.ram(0xCCC5, {0xFF});
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x00, 0xFF}));
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    int frames = 0;
    while (m.field(kState) == 1 && frames < 400) {
        m.step();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_GT(m.field(kX), 0x58) << "sprang toward the way the character faces";

    Entrance t(5);
    t.allow_fallback(0x09, 0x41AE, 0x41B1);
    t.step();
    t.ram(0xCD00, {0x04});
    t.step();
    EXPECT_TRUE(t.deleted()) << "a screen transition ends the waiting item";
}

// Given after 15 frames and held up; the sound is queued twice then.
TEST(ItemEntrance, AfterAPause) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text);
        Entrance m(6);
        m.set_field(kLocal32, {0x00});
        m.ram(0xD00B, {0x50, 0x00, 0x60});
        if (text) m.set_field(kLocal35, {0x21});
        m.step();
        EXPECT_EQ(m.byte(0xCBCA), 1);
        EXPECT_TRUE(m.field(kEnabled) & 0x80);
        EXPECT_EQ(m.field(kCounter), 0x0F);
        for (int i = 0; i < 14; i++) m.step();
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x5A, 0x4C, 0x4C}));
        EXPECT_EQ(m.byte(0xCC6A), 4);
        EXPECT_EQ(m.byte(0xCC6B), 0x81);
        if (!text) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCC85), 0x0F);
            continue;
        }
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kY), 0x42);
        EXPECT_EQ(m.field(kX), 0x60) << "straight over the character";
        m.ram(0xCBA0, {0x01});
        m.step();
        EXPECT_FALSE(m.deleted()) << "bit 0 holds it";
        m.ram(0xCBA0, {0x80});
        m.ram(0xCCA4, {0x01});
        m.step();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCCA4), 0);
        EXPECT_EQ(m.byte(0xCBCA), 0);
        EXPECT_EQ(m.byte(0xCC85), 0) << "no item_use_delay on this way out";
    }
}

} // namespace

namespace {

using namespace b09;

// Landing on a listed ground tile: value 1 restarts with the next row of
// the sub-table and a puff of id 0x03; another value gives way to id 0x0F.
TEST(ItemEntrance, DropLandsOnAGroundTile) {
    struct Case {
        uint8_t tile;
        bool restarts;
    } cases[] = {{0xFD, true}, {0xF3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.tile));
        Entrance m(2, 0x31);
        m.ram(0xCC4F, {0x00});              // room_type
        m.ram(0xCF45, {k.tile});
        m.set_field(kSubId, {0x03, 0x01});
        m.set_field(kState, {1, 2, 2});
        m.set_field(kZ, {0xFF});
        m.set_field(kSpeedZ, {0x00, 0x02});
        m.set_field(kDrawFlags, {0xC0});
        m.step();
        if (k.restarts) {
            EXPECT_EQ(m.field(kState), 0);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.field(kSubId), 0x31);
            EXPECT_EQ(m.field(kParam), 0x02);
            EXPECT_EQ(m.field(kDrawFlags), 0x40);
            EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x03, 0x00}));
        } else {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x0F}));
        }
    }
}


// A buried item springs once its cell changed: the transition that ends
// it only while it waits, its bounces with a sound each, and its ends.
TEST(ItemEntrance, BuriedSpring) {
    struct Out {
        int frames, landings;
        uint8_t x, state;
        bool deleted;
    };
    enum Ground { kOpen, kSolid, kEffectTile };
    auto run = [](Ground ground) {
        Entrance m(5);
        m.allow_fallback(0x09, 0x41AE, 0x41B1);
        m.ram(0xD008, {0x01});
        m.ram(0xCD00, {0x04});              // a transition already running as it is marked
        m.ram(0xCCA4, {0x55});
        m.ram(0xCBCA, {0x33});
        m.step();
        EXPECT_FALSE(m.deleted()) << "marked first";
        EXPECT_EQ(m.byte(0xCCC5), 0x45);
        m.ram(0xCD00, {0x01});
        m.ram(0xCCC5, {0xFF});
        m.step();
        if (ground == kSolid) m.ram(0xCE00, std::vector<uint8_t>(0xB0, 0x0F));
        if (ground == kEffectTile) {
            m.ram(0xCC4F, {0x00});
            m.ram(0xCF40, std::vector<uint8_t>(0x10, 0xF3));
        }
        Out o{0, 0, 0, 0, false};
        m.watch("func_0c74");
        while (m.field(kState) == 1 && !m.deleted() && o.frames < 400) {
            m.step();
            o.frames++;
            for (uint8_t s : m.sounds()) o.landings += s == 0x77;
        }
        o.x = m.field(kX), o.state = m.field(kState), o.deleted = m.deleted();
        EXPECT_EQ(m.byte(0xCCA4), 0x55);
        EXPECT_EQ(m.byte(0xCBCA), 0x33);
        return o;
    };
    Out open = run(kOpen);
    EXPECT_EQ(open.state, 2);
    EXPECT_EQ(open.frames, 50);
    EXPECT_EQ(open.landings, 2) << "the landing and the end of its bounce";
    EXPECT_EQ(open.x, 0x71) << "half a pixel a frame";
    Out solid = run(kSolid);
    EXPECT_EQ(solid.state, 2);
    EXPECT_EQ(solid.frames, open.frames) << "bounces on";
    EXPECT_EQ(solid.landings, open.landings);
    EXPECT_EQ(solid.x, 0x58) << "no sideways move";
    Out effect = run(kEffectTile);
    EXPECT_TRUE(effect.deleted);
    EXPECT_EQ(effect.landings, 0);
    EXPECT_EQ(effect.frames, 33) << "at the first landing";

    Entrance t(5);
    t.allow_fallback(0x09, 0x41AE, 0x41B1);
    t.step();
    t.ram(0xCD00, {0x08});
    t.ram(0xCCA4, {0x55});
    t.ram(0xCBCA, {0x33});
    t.step();
    EXPECT_TRUE(t.deleted());
    EXPECT_EQ(t.byte(0xCCA4), 0x55) << "deleted, nothing else";
    EXPECT_EQ(t.byte(0xCBCA), 0x33);
}

} // namespace
