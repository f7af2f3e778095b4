// The code display step of the ending's screen sequence: it waits for the
// fade, then makes the kind-0 code, draws its 24 text bytes as inverted
// glyphs in WRAM bank 7 and sets up, lights and fades in its screen.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint16_t kStep = 0x62BD;

std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        if (c.name == "func_19a5") continue; // one per character, checked below
        char buf[64];
        if (c.name == "func_0602" || c.name == "func_05b6" || c.name == "func_04e7" || c.name == "func_02ea")
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.a);
        else
            std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        out.push_back(buf);
    }
    return out;
}

TEST(CodeDisplay, WaitsForTheFadeThenShowsTheCode) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.small_graphics();
        for (const char* name :
             {"func_02c1", "func_03_481b", "func_0602", "func_05b6", "func_04e7", "func_047b", "func_02ea"})
            m.watch(name);
        // The second glyph set (1C:4720): each row of glyph g is g.
        V font;
        for (int g = 0; g < 0x100; g++) font.insert(font.end(), 16, uint8_t(g));
        m.put_rom(0x1C, 0x4720, font);
        m.map_game_bank(3);
        m.write(0xCBC2, {4});
        m.write(0xCC01, {variant});
        m.write(0xC600, {0x21, 0x43});
        // HL as the step table's jump leaves it; kind 2 shares no bit with its low byte.
        for (uint8_t kind : {1, 2}) {
            m.write(0xC4AB, {kind});
            m.regs(0, 0, 0, 0, 0, 0x62, 0xBD);
            ASSERT_TRUE(m.run(kStep));
            EXPECT_EQ(m.read(0xCBC2), 4) << "nothing while the fade runs";
            EXPECT_TRUE(m.calls().empty());
        }

        m.write(0xC4AB, {0});
        m.set([](GBContext* x) { x->io[0x70] = 2; });
        ASSERT_TRUE(m.run(kStep));
        EXPECT_EQ(m.read(0xCBC2), 5);
        EXPECT_EQ(m.read(0xCBBA), 0xFF);
        EXPECT_EQ(m.read(0xCBB3), 0x3C);
        std::vector<std::string> want = {"func_2dac", "func_02c1", "func_03_481b", "func_0602 97", "func_05b6 2B",
                                         "func_04e7 05", "func_196b"};
        if (variant) want.push_back("func_0602 84");
        // the status-bar sprites clear the shadow OAM again
        want.insert(want.end(), {"func_3554", "func_047b", "func_02ea 04", "func_2dde", "func_047b", "func_3171"});
        EXPECT_EQ(trace(m), want);
        // Every text byte of the code, separators included, as a glyph of
        // the second set drawn with the mask 0xFF into both planes, in order
        // from D800; a byte below 0x0E draws glyph 0x20.
        const V text = m.wram(7, 0xD460, 24);
        EXPECT_EQ(text[5], 0x20);
        EXPECT_EQ(text[11], 0x00);
        const V glyphs = m.wram(7, 0xD800, 24 * 32);
        for (size_t i = 0; i < 24; i++) {
            const uint8_t glyph = text[i] < 0x0E ? 0x20 : text[i];
            EXPECT_EQ(glyphs[i * 32], uint8_t(glyph ^ 0xFF)) << i;
            EXPECT_EQ(glyphs[i * 32 + 31], uint8_t(glyph ^ 0xFF)) << i;
        }
        const std::vector<gbx::Call> drawn = m.calls_of("func_19a5");
        ASSERT_EQ(drawn.size(), 24u);
        for (const gbx::Call& c : drawn) EXPECT_EQ(c.c, 0);
        EXPECT_EQ(drawn[0].wram_bank, 7);
        EXPECT_EQ(m.calls_of("func_0602")[0].wram_bank, 2) << "the caller's WRAM bank again after the glyphs";
    }
}

} // namespace
