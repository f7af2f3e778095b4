// The tile hiders' and the covered charger's states and tables lie where the
// game has them: the game's own jump tables and callers reach these
// addresses, and the manifests name them, so a listing that places them
// elsewhere translates entries inside other instructions on the game's ROM.
#include "hiders.h"

#include <string>
#include <utility>

namespace {

using namespace h0c;

std::vector<uint16_t> words(const Machine& m, uint16_t at, size_t n) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n; i++) out.push_back(m.word(uint16_t(at + 2 * i)));
    return out;
}

void expect_at(const Machine& m, const std::vector<std::pair<std::string, uint16_t>>& places) {
    for (const auto& [name, at] : places) {
        EXPECT_EQ(m.label(name).bank, 0x0C) << name;
        EXPECT_EQ(m.address(name), at) << name;
    }
}

TEST(Layout, TileHidersWhereTheGameHasThem) {
    Machine m;
    expect_at(m, {{"func_0c_58cb", 0x58CB},  {"hider_start", 0x5910},
                  {"object80_1d_variant_table", 0x5936}, {"hider_spawn", 0x593A},
                  {"hider_held", 0x5955},    {"hider_idle", 0x5966},
                  {"func_0c_5975", 0x5975},  {"hider_rise", 0x597E},
                  {"hider_flicker_80", 0x598C}, {"hider_leg_80", 0x59A6},
                  {"hider_wander_80", 0x59B0}, {"hider_hidden_81", 0x59CE},
                  {"hider_flicker_81", 0x59F8}, {"hider_leg_81", 0x5A03},
                  {"object80_1d_walk_time_table", 0x5A1D}, {"hider_wander_81", 0x5A21},
                  {"func_0c_5a34", 0x5A34},  {"func_0c_5a73", 0x5A73},
                  {"func_0c_5a81", 0x5A81}});
    // The jump tables, read as the game's RST 00 reads them.
    const uint16_t states = uint16_t(m.address("func_0c_58cb.run") + 6);
    EXPECT_EQ(words(m, states, 8),
              (std::vector<uint16_t>{0x5910, 0x593A, 0x5966, 0x5955, 0x5966, 0x5966, 0x5966, 0x5966}));
    EXPECT_EQ(words(m, uint16_t(m.address("func_0c_58cb.creature") + 4), 2),
              (std::vector<uint16_t>{m.address("hider_80"), m.address("hider_81")}));
    EXPECT_EQ(words(m, uint16_t(m.address("hider_80") + 4), 5),
              (std::vector<uint16_t>{0x5975, 0x597E, 0x598C, 0x59A6, 0x59B0}));
    EXPECT_EQ(words(m, uint16_t(m.address("hider_81") + 4), 5),
              (std::vector<uint16_t>{0x59CE, 0x597E, 0x59F8, 0x5A03, 0x5A21}));
    EXPECT_EQ(m.bytes(0x5936, 4), (std::vector<uint8_t>{0x05, 0x14, 0x04, 0x1E}));
    EXPECT_EQ(m.bytes(0x5A1D, 4), (std::vector<uint8_t>{0x1E, 0x2D, 0x3C, 0x4B}));
}

TEST(Layout, CoveredChargerWhereTheGameHasIt) {
    Machine m;
    expect_at(m, {{"func_0c_57c9", 0x57C9}, {"charger_cover", 0x5807}, {"charger_held", 0x5838},
                  {"charger_idle", 0x5844}, {"charger_hide", 0x5845}, {"charger_rush", 0x586C},
                  {"charger_stand", 0x588D}, {"charger_wander", 0x5897}, {"func_0c_58ae", 0x58AE}});
    EXPECT_EQ(words(m, 0x57EF, 12),
              (std::vector<uint16_t>{0x5807, 0x5844, 0x5844, 0x5838, 0x5844, 0x44CB, 0x5844, 0x5844,
                                     0x5845, 0x586C, 0x588D, 0x5897}));
}

} // namespace
