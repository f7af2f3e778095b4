// Objects made for scenes: the fades with fixed masks and the figures of
// object 0xB3's scenes, the talkers' facing, object 0xC3's cast, the effect
// grid of a copied script and its creature, the placed caller; and the
// steps as a script calls them, interpreted ones among them.
#include "routines_fixture.h"

namespace scene_steps {
namespace {

Bytes made(uint8_t id, uint8_t sub_id, uint8_t param, uint8_t y, uint8_t x) {
    Bytes r(0x40, 0);
    r[kEnabled] = 1, r[kId] = id, r[kSubId] = sub_id, r[kParam] = param, r[kY] = y, r[kX] = x;
    return r;
}

// The fade of kind 5 or 6 starts, then the masks keep background palettes
// 1-6 and no object palette.
TEST(SceneObjects, FadesWithFixedMasks) {
    for (const auto& [entry, kind] : std::vector<std::pair<const char*, uint8_t>>{
             {"script_routines_5ea6_fade_out", 5}, {"script_routines_5ea6_fade_in", 6}}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.allow_fallback(0x15, 0x632F, 0x6333);
        m.write(0xC4B1, {0x55, 0x55, 0x55, 0x55, 0x55});
        const Bytes objects = m.objects();
        m.run(entry);
        EXPECT_EQ(m.read(0xC4AB), kind);
        EXPECT_EQ(m.bytes(0xC4B1, 5), (Bytes{0x7E, 0x00, 0x7E, 0x00, 0x55}));
        EXPECT_EQ(m.objects(), objects);
    }
}

// Each maker's object in the first free record of its class, as the scenes
// have them; sub_id of the secondary objects is counted up from 0, and the
// figures take sub_id, y and x from their records. None is made when every
// record is taken.
TEST(SceneObjects, FiguresOfTheScenes) {
    struct Case {
        const char* entry;
        uint16_t at;
        std::vector<Bytes> records;  // from `at` on, one a page
    };
    const std::vector<Case> cases = {
        {"script_routines_5ea6_sparkle_low", 0xD0C0, {made(0x27, 1, 0, 0x58, 0x38)}},
        {"script_routines_5ea6_sparkle_high", 0xD0C0, {made(0x27, 1, 0, 0x18, 0x50)}},
        {"script_routines_5ea6_figure_0", 0xD240, {made(0xBF, 0, 0, 0x60, 0x38)}},
        {"script_routines_5ea6_figure_1", 0xD240, {made(0xBF, 1, 0, 0x20, 0x50)}},
        {"func_15_6383", 0xD240, {made(0xB4, 0, 0, 0x28, 0x50), Bytes(0x40, 0), made(0xB4, 1, 0, 0x28, 0x50)}},
        {"script_routines_5ea6_hint_giver", 0xD240, {made(0x22, 9, 0, 0x40, 0x50)}},
    };
    for (const Case& k : cases) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.entry << (full ? " full" : ""));
            Machine m;
            m.allow_fallback(0x15, 0x6347, 0x634B);
            m.allow_fallback(0x15, 0x635E, 0x6362);
            const uint8_t cls = uint8_t(k.at & 0xC0);
            if (full) m.fill_class(cls, cls == 0x40 ? 0xD2 : 0xD0);
            const Bytes before = m.objects();
            m.run(k.entry);
            EXPECT_TRUE(m.animations().empty());
            EXPECT_EQ(m.echo(), Bytes(0x100, 0));
            if (full) {
                EXPECT_EQ(m.objects(), before);
                continue;
            }
            std::vector<std::pair<uint16_t, Bytes>> records;
            for (size_t n = 0; n < k.records.size(); n++)
                if (k.records[n][kEnabled]) records.push_back({uint16_t(k.at + 0x100 * n), k.records[n]});
            EXPECT_EQ(m.objects(), objects_with(before, records));
        }
    }
}

// Graphics set 0xB4 asked for.
TEST(SceneObjects, GraphicsRequest) {
    Machine m;
    const Bytes objects = m.objects();
    m.run("script_routines_5ea6_graphics");
    EXPECT_EQ(m.objects(), objects);
    EXPECT_EQ(m.read(0xCC17), 1);
    EXPECT_EQ(m.read(0xCC1D), 0xB4);
}

// The talker's animation is the controlled character's direction XOR 2.
TEST(SceneObjects, TalkerFacesBack) {
    for (uint8_t direction = 0; direction < 4; direction++) {
        Machine m;
        m.put_wram(1, kPlayer + kDirection, {direction});
        m.run("script_routines_5ea6_face_back");
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(direction ^ 2)});
    }
}

// Object 0xC3's cast: the records of 640D, 6412 and 641C-642F, not the one
// between; once no record is free the rest are not made either.
TEST(SceneObjects, CastOfObjectC3) {
    const std::vector<Bytes> cast = {
        made(0x95, 5, 0, 0x14, 0x50), made(0x44, 6, 0, 0x48, 0x50), made(0x96, 6, 0, 0x48, 0x38),
        made(0x96, 6, 1, 0x48, 0x68), made(0x96, 5, 2, 0x28, 0x30), made(0x96, 5, 3, 0x28, 0x70),
    };
    for (int free_records : {6, 3, 1, 0}) {
        SCOPED_TRACE(free_records);
        Machine m;
        // Pages D2 and D4 up are the free ones; the rest are taken.
        std::vector<uint16_t> pages;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage) pages.push_back(uint16_t(page << 8 | 0x40));
        for (size_t n = size_t(free_records); n < pages.size(); n++) m.put_wram(1, pages[n], {1, 0x11});
        m.run("func_15_63dd");
        for (int n = 0; n < free_records; n++) { EXPECT_EQ(m.record(pages[n]), cast[n]) << n; }
        EXPECT_EQ(m.echo(), Bytes(0x100, 0));
        EXPECT_EQ(m.de() >> 8, kPage);  // bank 0x0A's caller goes on with D
    }
}

// The effect object 5 on grid point A, every point; with every record taken
// none is made.
TEST(SceneObjects, EffectGrid) {
    for (uint8_t a = 0; a < 9; a++) {
        SCOPED_TRACE(int(a));
        Machine m;
        const Bytes objects = m.objects();
        m.run("func_15_61b4", a);
        EXPECT_EQ(m.objects(),
                  objects_with(objects, {{0xD240, made(5, 0, 0, uint8_t(0x26 + 10 * (a / 3)), uint8_t(0x26 + 10 * (a % 3)))}}));
    }
    Machine m;
    m.fill_class(0x40, 0xD2);
    const Bytes before = m.wram(1, 0xD000, 0x1000);
    m.run("func_15_61b4", 4);
    EXPECT_EQ(m.wram(1, 0xD000, 0x1000), before);
    EXPECT_EQ(m.echo(), Bytes(0x100, 0));
}

// The creature 0x4F in the grid's middle, counted; none and no count when
// every record is taken.
TEST(SceneObjects, GridCreature) {
    for (bool full : {false, true}) {
        Machine m;
        m.write(kEnemyCount, {4});
        if (full) m.fill_class(0x80);
        m.run("func_15_61dc");
        EXPECT_EQ(m.read(kEnemyCount), full ? 4 : 5);
        EXPECT_EQ(m.echo(), Bytes(0x100, 0));
        EXPECT_EQ(m.caller(kY), 0x58);
        EXPECT_TRUE(m.animations().empty());
        if (!full) { EXPECT_EQ(m.record(0xD080), made(0x4F, 0, 0, 0x30, 0x30)); }
    }
}

// The caller takes animation 1 and stands at (0x30, 0x78): its fractions, z
// and every other byte but the animation's own stay as they were.
TEST(SceneObjects, PlacedCaller) {
    Machine m;
    Bytes before(0x40);
    for (size_t i = 0; i < before.size(); i++) before[i] = uint8_t(0x90 + i);
    before[kEnabled] = 1;
    before[kId] = 0x95;
    m.put_caller(0, before);
    m.run("func_15_61eb");
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    Bytes after = m.record(kCaller);
    for (uint16_t f = 0x1E; f < 0x24; f++) after[f] = before[f];  // the animation's fields
    EXPECT_EQ(after, with(before, {{kY, 0x30}, {kX, 0x78}}));
    EXPECT_EQ(m.record(0xD080), Bytes(0x40, 0));
    EXPECT_EQ(m.read(kEnemyCount), 0);
}

// From a copied script's block as the game runs it: E1 to the grid (A = the
// point), E0 to the interpreted payment, whose return point is translated,
// E1 to the interpreted timed effect and E0 to the reward object; the script
// goes on after each in the same run, with its own bank mapped again.
TEST(SceneObjects, CalledFromAScript) {
    Machine m;
    m.allow_fallback(0x15, 0x620F, 0x6221);
    m.allow_fallback(0x15, 0x62D3, 0x62D8);
    m.write(0xC6A5, {0x50, 0x00});
    m.put_caller(kSubId, {6});
    m.write(0xC300, {0xE1, 0xB4, 0x61, 0x08, 0xE0, 0x0F, 0x62, 0xE1, 0xD3, 0x62, 0x1E, 0xE0, 0xA7, 0x62, 0x00});
    m.put_wram(1, kPlayer + kY, {0x48, 0, 0x78, 0, 0});
    m.map_game_bank(0x08);
    m.sp(0xFFF0);
    m.regs(0, 0, 0, kPage, 0x41, 0xC3, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.record(0xD240), made(5, 0, 0, 0x3A, 0x3A));
    EXPECT_EQ(m.word(0xC6A5), 0x0000);
    EXPECT_EQ(m.caller(kLocal3f), 1);
    Bytes effect = made(0x9F, 0, 0, 0x4B, 0x68);
    effect[kCounter] = 0x1E;
    effect[kZ] = 0xFC;
    EXPECT_EQ(m.record(0xD440), effect);
    EXPECT_EQ(m.record(0xD540), made(0x60, 1, 0, 0x48, 0x78));
    EXPECT_EQ(m.sounds(), Bytes{0x50});
    EXPECT_EQ(m.hl(), 0xC30E);  // on the end byte
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

}  // namespace
}  // namespace scene_steps
