// The scene figures of id 0xA5: the set-up of each sub_id through the
// interpreted entry, the descending figure's whole sequence, and the
// scripted, hopping, hovering and talking figures of the other sub_ids.
#include "bank0a_scenes.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace b0s;

// Addresses in work RAM that the figures read or write. kFlags is the base of a bit array, eight
// flags to a byte, and kWarp the first of five bytes that are compared together.
constexpr uint16_t kCue = 0xCFC0, kDone = 0xCFDF, kFadeKind = 0xC4AB, kFreeze = 0xCCA4, kExitLock = 0xCCAB,
                   kCamera = 0xCD16, kScreenState = 0xCBB3, kBlinkPhase = 0xCBBA, kGfxRequest = 0xCC1D,
                   kGfxLoadRequest = 0xCC17, kFlags = 0xC6CA, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C,
                   kRoomFlag = 0xC721, kWarp = 0xCC63, kTextEntry = 0xCBA2, kTextGroup = 0xCBA3;
// kSpeedZ is a signed 16-bit value, low byte first, so its high byte is read as Field(kSpeedZ +
// 1). 0xFF00 is -0x100, one pixel up per frame, because z falls as a figure rises.
constexpr Field kSpeed = Field(0x10), kSpeedZ = Field(0x14), kLocal38 = Field(0x38);

class Figures : public Machine {
public:
    // Gives the tests their common ground: known animation data, the room, and the routines whose
    // calls are logged. A helper that counts calls depends on its routine being in the watch list
    // here.
    Figures() {
        // Animation n: [4, n, 0]; animation 5 reaches a non-zero parameter
        // in its fourth entry.
        std::vector<std::vector<uint8_t>> anims;
        // An entry is three bytes, with its length in frames first and its parameter last. Nine
        // animations cover the highest number started below, 8 by sub_id 7.
        for (uint8_t n = 0; n < 9; n++) anims.push_back({0x04, n, 0x00});
        // Lengths 4, 2, 2, 2 and parameters 0, 0, 0, 1. The descending figure's drop and its wait
        // for the parameter are timed against these values, so changing them shifts the frame
        // counts in that test.
        anims[5] = {0x04, 0x05, 0x00, 0x02, 0x05, 0x00, 0x02, 0x05, 0x00, 0x02, 0x05, 0x01};
        animations(0xA5, anims);
        allow_fallback(0x0A, 0x6440, 0x6443);
        allow_fallback(0x0A, 0x64D3, 0x64D6);
        ram(kMapGroup, {0x00});
        // The low byte of kRoomFlag, 0xC721, is this room index, so the flag byte the tests write
        // belongs to the room the figure is in.
        ram(kRoomIndex, {0x21});
        for (const char* r : {"func_25b8", "func_25cb", "func_250c", "func_261d", "func_229b", "func_2646",
                              "func_3110", "func_1f04", "func_1fdb"})
            watch(r);
    }
    // The call log covers the last frame run and no more. Three frames of sub_id 3 with a tick in
    // each still give 1, so after frames(n) the count speaks for the nth frame alone.
    size_t ticks() const { return calls_of("func_25b8").size(); }
    // The number of the last animation started in the last frame, taken from register a at the
    // call. 0xEE stands for no start and lies outside the animations 0 to 8 set up here.
    uint8_t started() const {
        auto c = calls_of("func_25cb");
        return c.empty() ? 0xEE : c.back().a;
    }
    bool flag(uint8_t n) const { return (byte(uint16_t(kFlags + n / 8)) >> (n & 7)) & 1; }
    // Writes the whole byte and so clears the seven flags beside it. Flag 0x28 is bit 0 of kFlags
    // + 5 and flag 0x30 is bit 0 of kFlags + 6, so setting one leaves the other alone.
    void set_flag(uint8_t n) { ram(uint16_t(kFlags + n / 8), {uint8_t(1 << (n & 7))}); }
    // A script of bank 0x0B that waits a frame and starts again.
    void looping(uint16_t at) { put_rom(0x0B, at, {0xF0, uint8_t(at >> 8), uint8_t(at)}); }
};

// The first frame of every sub_id: state 1, draw_flags 0xC2, then its own
// set-up; no per-frame routine yet.
TEST(SceneFigure, SetUpBySubId) {
    // y and x are the position expected after the set-up. A script of 0 means that the set-up must
    // leave the script pointer as it was.
    struct Case { uint8_t sub_id; uint8_t y, x; uint16_t script; };
    const std::vector<Case> cases = {
        {0, 0x00, 0xA0, 0}, {1, 0x98, 0xA0, 0}, {2, 0x33, 0x44, 0x767C}, {3, 0x33, 0x44, 0},
        {4, 0x33, 0x44, 0x7680}, {5, 0x33, 0x44, 0}, {6, 0x48, 0x80, 0}, {7, 0x33, 0x44, 0x7684},
        {8, 0x33, 0x44, 0x7685}, {9, 0x33, 0x44, 0x769B},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id));
        Figures m;
        // Sub_id 8 deletes itself without this flag, so it is set for all the cases alike.
        m.set_flag(0x28);
        m.record(0xA5, k.sub_id);
        // The position and script fields get values of their own beforehand, so a field the set-up
        // leaves alone can be told from one it writes. The script bytes 0x11, 0x22 read back as
        // 0x2211, low byte first.
        m.set_field(kY, {0x33});
        m.set_field(kX, {0x44});
        m.set_field(kScript, {0x11, 0x22});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        // No set-up may make a second object, so each page but the figure's own has to stay free.
        for (uint8_t page = 0xD2; page <= 0xDF; page++)
            if (page != kPage) {
                EXPECT_TRUE(m.record_free(page)) << "page " << std::hex << int(page);
            }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.script(), k.script ? k.script : 0x2211);
        EXPECT_EQ(m.ticks(), 0u);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        if (k.sub_id == 0) {
            EXPECT_EQ(m.field(kRadiusY), 0x20);
            EXPECT_EQ(m.field(kRadiusX), 0x08);
            EXPECT_EQ(m.field(kAngle), 0x10);
            EXPECT_EQ(m.field(kSpeed), 0x14);
            // The two bytes are an address, low byte first: offset 0x40 in the figure's page,
            // where its record starts.
            EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x40, kPage})) << "the camera on the figure";
        } else {
            EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0x00}));
        }
        if (k.sub_id == 8) {
            EXPECT_EQ(m.started(), 6);
            EXPECT_EQ(m.byte(kGfxRequest), 0xA5);
            EXPECT_EQ(m.byte(kGfxLoadRequest), 0xA5);
        } else {
            EXPECT_EQ(m.byte(kGfxRequest), 0x00);
        }
    }
}

// Sub_id 8 without game flag 0x28 and sub_id 9 in a room whose bit 6 is set
// are gone in their first frame, before anything else.
TEST(SceneFigure, OneTimeFiguresGone) {
    for (uint8_t sub_id : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Figures m;
        // Both sub_ids get flag 0x28 and the room bit. Sub_id 9 then goes because of the room bit,
        // while sub_id 8 has its flag taken away again two lines down, with the whole byte for
        // flags 0x28 to 0x2F.
        m.set_flag(0x28);
        m.ram(kRoomFlag, {0x40});
        if (sub_id == 8) m.ram(uint16_t(kFlags + 5), {0x00});
        m.record(0xA5, sub_id);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kGfxRequest), 0x00);
        EXPECT_EQ(m.byte(kGfxLoadRequest), 0x00);
    }
    Figures m;
    // 0xBF is every bit but bit 6, the reverse of the 0x40 above, so a test of the whole byte for
    // non-zero would fail here.
    m.ram(kRoomFlag, {0xBF});
    m.record(0xA5, 9);
    m.frame();
    EXPECT_FALSE(m.record_free()) << "bit 6 alone counts";
}

// A sub_id past the ten variants is deleted in its first frame, after the
// common set-up and before any variant's. The jump drops bit 7, so 0x80 is
// variant 0 to it: set up as the descending figure, with the camera on it.
TEST(SceneFigure, SubIdPastTheVariants) {
    // With bit 7 dropped, 0x8A becomes 0x0A and 0xFF becomes 0x7F, both still past variant 9. 0x0A
    // is the first value out of range.
    for (uint8_t sub_id : {0x0A, 0x8A, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Figures m;
        m.record(0xA5, sub_id);
        m.watch("func_15e9");
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0x00}));
    }
    Figures m;
    m.record(0xA5, 0x80);
    m.frame();
    // Bit 7 is dropped for the jump alone; the record keeps the sub_id it was made with.
    EXPECT_EQ(m.field(kSubId), 0x80);
    EXPECT_EQ(m.field(kX), 0xA0);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x40, kPage})) << "the camera on the figure";
}

// Sub_id 0 from its first frame to its signal: the descent with an effect
// object every 16th frame, the hover until the character stands near, the
// shake, the blink, four fragments, the pause, the drop and the signal.
TEST(SceneFigure, DescendingFigure) {
    Figures m;
    // A fixed random state, 0x1235 with its low byte first, makes the effects' x positions the
    // same in every run.
    m.write(0xFF94, {0x35, 0x12}); // rng_state
    // Starts set so that its clearing at the end of the descent can be seen.
    m.ram(kFreeze, {0x80});
    m.set_character(kY, {0x10});
    m.set_character(kX, {0x10});
    m.record(0xA5, 0);
    m.frame();
    int effects = 0;
    // Speed 0x14 is half a pixel a frame, so 288 frames take y from 0 to 144, which is 0x90. The
    // set-up frame before the loop does not move the figure.
    for (int n = 1; n <= 288; n++) {
        ASSERT_EQ(m.field(kSubState), 0) << "frame " << n;
        uint8_t y = m.field(kY);
        // The random state and the frame tick are read before the frame runs, because the frame
        // itself moves both on.
        uint16_t s = uint16_t(m.hram(0xFF94) | m.hram(0xFF95) << 8);
        // The expected random byte is the high byte of three times the state plus the state's low
        // byte, cut to eight bits. For 0x1235, 3 * s is 0x369F and r is 0x36 + 0x35 = 0x6B; its
        // low five bits, 0x0B, give x = 0xA0 + 0x0B - 0x10 = 0x9B.
        uint8_t r = uint8_t(((3 * s) >> 8) + (s & 0xFF));
        bool spawn = (m.byte(kFrameTick) & 0x0F) == 0;
        m.frame();
        EXPECT_EQ(m.ticks(), 1u);
        for (uint8_t page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage || m.field(kId, page) != 0x84) continue;
            effects++;
            EXPECT_TRUE(spawn) << "frame " << n;
            EXPECT_EQ(m.field(kSubId, page), 5);
            EXPECT_EQ(m.field(kY, page), y) << "made before the move";
            // The five random bits less 0x10 spread the effects from 0x90 to 0xAF, around the
            // figure's x of 0xA0.
            EXPECT_EQ(m.field(kX, page), uint8_t(0xA0 + (r & 0x1F) - 0x10));
            // The effect's record is cleared by hand, so it is counted once and its page is free
            // for the next one.
            m.ram(uint16_t(page << 8 | 0x40), std::vector<uint8_t>(0x40, 0x00));
        }
    }
    // Any 288 frames in a row hold 288 / 16 = 18 ticks that are multiples of 16, whatever the tick
    // was at the start.
    EXPECT_EQ(effects, 18);
    EXPECT_EQ(m.field(kY), 0x90);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kFreeze), 0x00);
    EXPECT_EQ(m.byte(kExitLock), 0x01);
    EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0xD0})) << "back on the character";

    // Far: it bobs and animates; near in the air: it holds; near on the
    // ground (24 pixels to its left): the shake begins.
    m.ram(kFrameTick, {0x08});
    m.frame();
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
    // Level with the figure and 0xA0 - 0x88 = 24 pixels away, which is under the limit of 32. The
    // airborne byte is then all that holds the figure back.
    m.set_character(kY, {0x90});
    m.set_character(kX, {0x88});
    m.ram(kAirborne, {0x02});
    m.frames(3);
    EXPECT_EQ(m.ticks(), 0u);
    EXPECT_EQ(m.field(kSubState), 1);
    m.ram(kAirborne, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(kFreeze), 0x80);
    EXPECT_EQ(m.field(kCounter), 0x32);
    // The shake keeps its base x in the fraction byte of x, which is free while the figure does
    // not move sideways. Each shaken x is worked out from that base, so the offsets do not add up.
    EXPECT_EQ(m.field(kXFraction), 0xA0);
    EXPECT_EQ(m.character(kDirection), 3);
    EXPECT_EQ(m.byte(kStateRequest), 8);
    EXPECT_EQ(m.byte(kStateRequestArgs), 0);

    std::vector<bool> seen(4, false);
    uint8_t last = 0;
    // The counter of 0x32 is 50 frames: 49 shake here, and the 50th, below, ends the shake without
    // a new offset.
    for (int n = 1; n < 50; n++) {
        m.frame();
        last = m.field(kX);
        // Both limits are asserted and not just expected, since a value outside them would index
        // past the four entries of seen.
        ASSERT_GE(last, 0x9E);
        ASSERT_LE(last, 0xA1);
        seen[last - 0x9E] = true;
        EXPECT_EQ(m.ticks(), 1u);
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true)) << "base - 2 to base + 1";
    // A value other than 0 is planted so that the reset at the start of the blink shows.
    m.ram(kScreenState, {0x55});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kX), last) << "the last shaken x stays";
    EXPECT_EQ(m.ticks(), 0u);
    EXPECT_EQ(m.byte(kScreenState), 0);
    EXPECT_EQ(m.byte(kBlinkPhase), 0xFF);

    // The blink takes 16 steps, with the phase at 1 in steps 3 to 4, 7 to 8 and 13 to 14. The
    // figure leaves the sub_state in the 17th frame.
    for (int n = 1; n <= 16; n++) {
        m.frame();
        ASSERT_EQ(m.field(kSubState), 3) << "blink step " << n;
        EXPECT_EQ(m.byte(kBlinkPhase), (n >= 3 && n <= 4) || (n >= 7 && n <= 8) || (n >= 13 && n <= 14) ? 1 : 0)
            << "blink step " << n;
        EXPECT_EQ(m.ticks(), 0u);
    }
    // A height is planted just before the fragments are made, to show that they take z from the
    // figure along with y and x.
    m.set_field(kZ, {0xFF});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    std::vector<uint8_t> fragments;
    for (uint8_t page = 0xD2; page <= 0xDF; page++) {
        if (m.field(kId, page) != 0xA6) continue;
        fragments.push_back(m.field(kSubId, page));
        EXPECT_EQ(m.field(kY, page), 0x90);
        EXPECT_EQ(m.field(kX, page), last);
        EXPECT_EQ(m.field(kZ, page), 0xFF);
    }
    // The pages are read upwards and the sub_ids come out falling: fragment 3 is made first and
    // takes the lowest free page.
    EXPECT_EQ(fragments, (std::vector<uint8_t>{3, 2, 1, 0}));
    EXPECT_EQ(m.started(), 5);
    EXPECT_EQ(m.sounds().back(), 0x8A);
    EXPECT_EQ(m.calls_of("func_3110").size(), 1u) << "the normal palettes";

    // 0x1E is 30 frames, so the pause is still on after 29 and ends in the next.
    m.frames(29);
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.ticks(), 0u);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.ticks(), 1u);
    // Animation 5's first entry is 4 frames long, but the change to the drop cuts it short and the
    // counter shows the 2 of the second entry.
    EXPECT_EQ(m.field(kAnimCounter), 0x02) << "the second entry at once";
    // Speed 0x28 is one pixel a frame, twice that of the descent, so eight frames take y from 0x90
    // to 0x98. The animation stands still until the figure arrives.
    for (int n = 1; n < 8; n++) {
        m.frame();
        EXPECT_EQ(m.field(kY), 0x90 + n);
        EXPECT_EQ(m.ticks(), 0u);
    }
    m.frame();
    EXPECT_EQ(m.field(kY), 0x98);
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kAnimCounter), 0x02) << "the third entry at once";
    // The third entry lasts two frames. The first tick takes its counter from 2 to 1, and the
    // second reaches the fourth entry, whose parameter of 1 ends the sub_state.
    m.frame();
    EXPECT_EQ(m.field(kSubState), 6);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 7) << "the fourth entry's parameter";
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.calls_of("func_2646").size(), 1u);

    m.frames(29);
    EXPECT_EQ(m.byte(kDone), 0);
    m.frame();
    EXPECT_EQ(m.byte(kDone), 1);
    EXPECT_EQ(m.ticks(), 0u);
    EXPECT_TRUE(m.calls_of("func_261d").empty());
    // The signal is taken back by hand to show that the figure gives it again. Its byte counter
    // stands at 0 and is counted down without a reload, so it wraps to 0xFF and needs 256 frames
    // to reach 0.
    m.ram(kDone, {0x00});
    m.frames(255);
    EXPECT_EQ(m.byte(kDone), 0);
    m.frame();
    EXPECT_EQ(m.byte(kDone), 1) << "again 256 frames later";
    EXPECT_EQ(m.field(kSubState), 7);
}

// Near is under 32 pixels in abs(dy) + abs(dx).
TEST(SceneFigure, HoverNearness) {
    struct Case { int dy, dx; bool near; };
    // The pairs lie on both sides of the limit: 20 + 11 = 31 is near and 20 + 12 = 32 is not. The
    // last two would both be near if the axes were tested one by one.
    for (const Case& k : std::vector<Case>{{0, -31, true}, {0, -32, false}, {0, 31, true}, {0, 32, false},
                                           {-20, 11, true}, {-20, 12, false}}) {
        SCOPED_TRACE(testing::Message() << "dy " << k.dy << " dx " << k.dx);
        Figures m;
        m.record(0xA5, 0);
        m.frame();
        // Setting the sub_state skips the 288 frames of the descent and puts the figure straight
        // into its hover.
        m.set_field(kSubState, {0x01});
        m.set_field(kY, {0x90});
        // The radii the set-up gave are cleared, so the result rests on the distance and not on
        // the figure's collision size.
        m.set_field(kRadiusY, {0x00, 0x00});
        m.set_character(kY, {uint8_t(0x90 + k.dy)});
        m.set_character(kX, {uint8_t(0xA0 + k.dx)});
        m.frame();
        EXPECT_EQ(m.field(kSubState), k.near ? 2 : 1);
    }
}

// The fragments stop at the first record that cannot be had.
TEST(SceneFigure, FragmentsAsPagesAllow) {
    struct Case { std::vector<uint8_t> spare; std::vector<uint8_t> sub_ids; };
    // spare lists the pages left as they are while the rest are filled. The figure's own page has
    // to be among them, so the free pages number one less than the list: none, two and five.
    for (const Case& k : std::vector<Case>{{{kPage}, {}}, {{kPage, 0xD5, 0xDE}, {3, 2}},
                                           {{kPage, 0xD2, 0xD4, 0xD5, 0xD6, 0xD7}, {3, 2, 1, 0}}}) {
        SCOPED_TRACE(testing::Message() << k.spare.size() - 1 << " free");
        Figures m;
        m.record(0xA5, 0);
        m.frame();
        m.fill_records(k.spare);
        m.set_field(kSubState, {0x03});
        // 0x10 is the count after 16 blink steps, so the next frame ends the blink and makes the
        // fragments.
        m.ram(kScreenState, {0x10});
        // A record one page past 0xDF would start at 0xE040, which the Game Boy echoes at 0xC040.
        // A write to a fragment that was refused could therefore land in this block.
        std::vector<uint8_t> low = m.wram(0, 0xC000, 0x80);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.wram(0, 0xC000, 0x80), low) << "nothing written for a fragment not made";
        std::vector<uint8_t> got;
        for (uint8_t page = 0xD2; page <= 0xDF; page++)
            if (m.field(kId, page) == 0xA6) got.push_back(m.field(kSubId, page));
        EXPECT_EQ(got, k.sub_ids);
        // The animation starts whether all, some or none of the fragments were made.
        EXPECT_EQ(m.started(), 5);
    }
}

// The descent's effect object, like the fragments, needs a free page.
TEST(SceneFigure, EffectNeedsAFreePage) {
    Figures m;
    m.record(0xA5, 0);
    m.frame();
    m.fill_records({kPage});
    // A multiple of 16, so an effect is due in this very frame and the full pool is what stops it.
    m.ram(kFrameTick, {0x10});
    std::vector<uint8_t> low = m.wram(0, 0xC000, 0x80);
    m.frame();
    EXPECT_EQ(m.wram(0, 0xC000, 0x80), low);
    // The failed effect must not cost the figure its move: y goes from 0x00.00 to 0x00.80.
    EXPECT_EQ(m.field(kY), 0x00) << "moved by half a pixel";
    EXPECT_EQ(m.field(kYFraction), 0x80);
}

// Sub_ids 1, 5 and 6 every frame: nothing; a tick; the bob and a tick.
TEST(SceneFigure, StillFigures) {
    struct Case { uint8_t sub_id; size_t ticks; uint8_t z; };
    for (const Case& k : std::vector<Case>{{1, 0, 0x00}, {5, 1, 0x00}, {6, 1, 0x02}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id));
        Figures m;
        m.record(0xA5, k.sub_id);
        m.frame();
        // The tick is placed just below a multiple of 8, so the measured frame, the second from
        // here, runs at 0x28.
        m.ram(kFrameTick, {0x27});
        m.frame();
        std::vector<uint8_t> before = m.wram(1, uint16_t(kPage << 8 | 0x40), 0x40);
        m.frame();
        EXPECT_EQ(m.ticks(), k.ticks);
        EXPECT_EQ(m.field(kZ), k.z);
        EXPECT_EQ(m.calls_of("func_261d").size(), 0u);
        // Sub_id 1 is held to more than the others: no watched routine is called and the 0x40
        // bytes of its record stay the same.
        if (k.sub_id == 1) {
            EXPECT_TRUE(m.call_names().empty());
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x40), 0x40), before);
        }
    }
}

// Sub_ids 2 and 4 neither animate nor run their scripts during a fade.
TEST(SceneFigure, ScriptWalkersHeldByFades) {
    for (uint8_t sub_id : {2, 4}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Figures m;
        // The script has to wait without end, or it would finish and move the figure on to
        // sub_state 1.
        m.looping(sub_id == 2 ? 0x767C : 0x7680);
        m.record(0xA5, sub_id);
        m.frame();
        // Each bit is tried alone, so any non-zero fade kind must hold the figure, not one special
        // value.
        for (int n = 0; n < 8; n++) {
            m.ram(kFadeKind, {uint8_t(1 << n)});
            m.frame();
            EXPECT_EQ(m.ticks(), 0u);
            EXPECT_TRUE(m.calls_of("func_250c").empty());
        }
        m.ram(kFadeKind, {0x00});
        m.frame();
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.field(kSubState), 0);
    }
}

// Sub_ids 2, 4 and 9 copy their scripts from bank 0x14 to 0xC300 and go on
// there in the frame after the set-up.
TEST(SceneFigure, ScriptsGoOnInTheirCopies) {
    struct Case { uint8_t sub_id; uint16_t source; };
    for (const Case& k : {Case{2, 0x51F0}, Case{4, 0x520A}, Case{9, 0x521B}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id));
        Figures m;
        // The copy is 256 bytes long and begins with a two-byte wait of 0x30 frames. That puts the
        // script pointer at 0xC302 and 0x30 in the counter.
        const std::vector<uint8_t> copy = gbx::copied_script(0x30);
        m.put_rom(0x14, k.source, copy);
        m.record(0xA5, k.sub_id);
        m.frame();
        m.frame();
        EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
        EXPECT_EQ(m.script(), 0xC302) << "on after the copy's wait";
        EXPECT_EQ(m.field(kCounter), 0x30);
    }
}

// Sub_id 3 waits for a cue, hops once, and starts animation 6 ten frames
// after landing, and again every 256 frames.
TEST(SceneFigure, Hopper) {
    Figures m;
    m.record(0xA5, 3);
    m.frame();
    m.frames(3);
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0x00) << "no hop before the cue";
    // Bit 7 alone is enough, so the figure takes any value with that bit as its cue and not just
    // small step numbers.
    m.ram(kCue, {0x80});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_EQ(m.field(kSpeedZ), 0x00);
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
    int frames = 0;
    // The bound of 40 makes a figure that does not land fail the count below instead of hanging
    // the test.
    while (m.field(kSubState) == 1 && frames < 40) {
        m.frame();
        if (frames++ == 0) {
            EXPECT_EQ(m.field(kSpeedZ), 0x20) << "gravity 0x20";
        }
        EXPECT_EQ(m.ticks(), 0u);
    }
    // The move comes before gravity, so after n frames z is -0x100 * n + 0x20 * n * (n - 1) / 2.
    // At n = 17 that is -4352 + 4352 = 0, the landing.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(m.field(kCounter), 0x0A);
    m.frames(9);
    EXPECT_EQ(m.started(), 0xEE);
    m.frame();
    EXPECT_EQ(m.started(), 6);
    EXPECT_EQ(m.ticks(), 0u);
    // The counter is not loaded again after the ten frames. It wraps from 0 and comes back to 0
    // after 256.
    m.frames(255);
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
    m.frame();
    EXPECT_EQ(m.started(), 6);
}

// Sub_id 4 leaps away to the right at its script's end and animates on
// after landing.
TEST(SceneFigure, Leaper) {
    Figures m;
    // A wait of one frame, then the end of the script. The figure therefore stays in sub_state 0
    // for one frame after the set-up and leaps in the next.
    m.put_rom(0x0B, 0x7680, {0xF0, 0x00});
    m.record(0xA5, 4);
    m.set_field(kX, {0x58});
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x37);
    // The take-off speed is 0xFF20, or -0xE0, a little less than the full pixel a frame of sub_id
    // 3's hop.
    EXPECT_EQ(m.field(kSpeedZ), 0x20);
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
    int frames = 0;
    while (m.field(kSubState) == 1 && frames < 40) {
        m.frame();
        if (frames++ == 0) {
            EXPECT_EQ(m.field(kSpeedZ), 0x40) << "gravity 0x20";
        }
        // The landing frame is left out because it ticks: the counter is set to 0x20 and the tick
        // takes it to 0x1F, as checked below.
        if (m.field(kSubState) == 1) {
            EXPECT_EQ(m.ticks(), 0u);
        }
    }
    EXPECT_GT(frames, 1);
    // Speed 0x37 against 0x28 for one pixel is 55 / 40, about 1.4 pixels a frame, so x gains more
    // than the number of frames.
    EXPECT_GT(m.field(kX), 0x58 + frames);
    EXPECT_EQ(m.field(kAnimCounter), 0x1F) << "0x20, then a tick";
    m.frame();
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_TRUE(m.calls_of("func_1fdb").empty());
}

// Sub_id 7: on scene step 4, 120 frames of hops ended on the ground, text
// 0x3D09 30 frames later, and scene step 5 60 frames after the box closed.
TEST(SceneFigure, SpeakingHopper) {
    Figures m;
    m.record(0xA5, 7);
    m.frame();
    EXPECT_EQ(m.script(), 0x7684);
    // Scene step 3 must leave the figure waiting; step 4 sets it off.
    m.ram(kCue, {0x03});
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 0);
    m.ram(kCue, {0x04});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.started(), 8);
    EXPECT_EQ(m.ticks(), 1u);
    int landings = 0;
    for (int n = 1; n < 120; n++) {
        m.frame();
        if (n == 1) {
            EXPECT_EQ(m.field(kSpeedZ), 0x20) << "gravity 0x20";
        }
        ASSERT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.ticks(), 0u);
        if (m.field(kZ) == 0) landings++;
        EXPECT_EQ(m.calls_of("func_1f04").size(), 1u);
    }
    // A hop takes 17 frames, as for sub_id 3, and 7 * 17 = 119 fills the loop exactly. One idle
    // frame between hops would lose the seventh landing.
    EXPECT_EQ(landings, 7) << "hops without pause";
    // The seventh landing has just put the figure on the ground, so a height is planted. Without
    // it the check of z after the last frame would prove nothing.
    m.set_field(kZ, {0xFD});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kZ), 0x00) << "ends on the ground, also in mid-hop";
    EXPECT_TRUE(m.calls_of("func_1f04").empty());
    EXPECT_EQ(m.ticks(), 1u);
    m.frames(29);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0x00);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0x01);
    // The group is stored with 4 added, so text 0x3D09 shows as 0x41 here and 0x09 in the entry
    // byte.
    EXPECT_EQ(m.byte(kTextGroup), 0x3D + 4);
    EXPECT_EQ(m.byte(kTextEntry), 0x09);
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    EXPECT_TRUE(m.calls_of("func_261d").empty());
    // Each bit is tried alone: any non-zero value counts as an open box and holds the 60-frame
    // counter, while the animation goes on.
    for (uint8_t open : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        m.ram(kTextBoxOpen, {open});
        m.frame();
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
    }
    m.frames(100);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kCounter), 0x3C) << "held while the box is open";
    m.ram(kTextBoxOpen, {0x00});
    // The counter of 0x3C starts to run once the box is closed: 59 frames leave the cue at 4 and
    // the 60th makes it 5.
    m.frames(59);
    EXPECT_EQ(m.byte(kCue), 0x04);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.byte(kCue), 0x05);
    m.frame();
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_TRUE(m.calls_of("func_250c").empty()) << "step 4 is the tick alone";
    EXPECT_TRUE(m.calls_of("func_261d").empty());
}

// Sub_id 8 every frame: its script, a tick only while local_38 is 0, the
// contact and the draw priority.
TEST(SceneFigure, AddressedFigure) {
    for (uint8_t mode : {0x00, 0x01, 0x02, 0x04, 0x10, 0x40, 0x80}) {
        SCOPED_TRACE(testing::Message() << "local_38 " << int(mode));
        Figures m;
        m.set_flag(0x28);
        m.looping(0x7685);
        m.record(0xA5, 8);
        m.frame();
        m.set_field(kLocal38, {mode});
        m.frame();
        std::vector<std::string> order;
        // The log also holds other watched routines, so it is cut down to the four whose order
        // matters here.
        for (const std::string& n : m.call_names())
            if (n == "func_250c" || n == "func_25b8" || n == "func_261d" || n == "func_229b") order.push_back(n);
        std::vector<std::string> want = {"func_250c", "func_25b8", "func_261d", "func_229b"};
        // Entry 1 is the tick. It drops out for any non-zero local_38, while the other three keep
        // their order.
        if (mode) want.erase(want.begin() + 1);
        EXPECT_EQ(order, want);
    }
}

// Sub_id 9: the animation by local_38 (bit 7 none, low bits two ticks),
// then the script; at its end game flag 0x30 and the room change, in every
// frame until the room changes.
TEST(SceneFigure, Leaver) {
    struct Case { uint8_t mode; size_t ticks; };
    for (const Case& k : std::vector<Case>{{0x00, 1}, {0x01, 2}, {0x02, 2}, {0x04, 2}, {0x08, 2}, {0x10, 2},
                                           {0x20, 2}, {0x40, 2}, {0x7F, 2}, {0x80, 0}, {0x81, 0}}) {
        SCOPED_TRACE(testing::Message() << "local_38 " << int(k.mode));
        Figures m;
        m.looping(0x769B);
        m.record(0xA5, 9);
        m.frame();
        m.set_field(kLocal38, {k.mode});
        m.frame();
        EXPECT_EQ(m.ticks(), k.ticks);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_FALSE(m.flag(0x30));
        EXPECT_EQ(m.byte(kWarp + 4), 0x00);
        // One mode is enough for the direct call below, and 0 is the one that expects a single
        // tick.
        if (k.mode != 0x00) continue;
        // the carry it is entered with plays no part
        m.write(0xFFAD, {kPage});
        // The routine is called by itself because frame() gives no hold on the carry it starts
        // with. The figure's page must be in place both in 0xFFAD and in the registers.
        m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.call(m.address("figure_leaver_running")).ok);
        EXPECT_EQ(m.ticks(), 1u);
    }
    Figures m;
    // The script is nothing but its end, so the first frame after the set-up already leaves the
    // room.
    m.put_rom(0x0B, 0x769B, {0x00});
    m.record(0xA5, 9);
    m.frame();
    for (int n = 0; n < 2; n++) {
        // The flag byte and the warp bytes are cleared before both frames, so the second pass
        // shows that they are written anew and not left over from the first.
        m.ram(uint16_t(kFlags + 6), {0x00});
        m.ram(kWarp, {0, 0, 0, 0, 0});
        m.frame();
        EXPECT_TRUE(m.flag(0x30));
        EXPECT_EQ(m.wram(1, kWarp, 5), (std::vector<uint8_t>{0x80, 0x97, 0x00, 0x44, 0x83}));
        EXPECT_FALSE(m.record_free());
    }
}

} // namespace
