// The partner's handler, states, steps and tables lie where the game has
// them: the game's own jump tables and callers reach these addresses, and
// the manifest names them, so a listing that places them elsewhere
// translates entries inside other instructions on the game's ROM.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "secondary_objects_b_image.h"

namespace {

std::vector<uint16_t> words(const gbx::Machine& m, uint16_t at, size_t n) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n; i++) out.push_back(m.word(uint16_t(at + 2 * i)));
    return out;
}

TEST(Layout, FloorPartnerWhereTheGameHasIt) {
    gbx::Machine m(gbx_test_image());
    m.map_game_bank(0x10);
    const std::vector<std::pair<std::string, uint16_t>> places = {
        {"func_10_79ba", 0x79BA}, {"partner_main", 0x79F4}, {"partner_setup", 0x7A14},
        {"partner_spent_open", 0x7A32}, {"partner_wake", 0x7A3D}, {"partner_burst", 0x7A57},
        {"partner_piece", 0x7A82}, {"partner_wait", 0x7AA2}, {"partner_drift", 0x7AA3},
        {"partner_spent", 0x7B36}, {"partner_spent_watch", 0x7B45}, {"partner_spent_touched", 0x7B4B},
        {"partner_floor", 0x7B5D}, {"partner_knocked", 0x7BA4}, {"partner_knock_start", 0x7BC2},
        {"partner_restore", 0x7BD6}};
    for (const auto& [name, at] : places) {
        EXPECT_EQ(m.label(name).bank, 0x10) << name;
        EXPECT_EQ(m.address(name), at) << name;
    }
    // Each table follows the RST 00 that reads it, word for word; the steps
    // no description places are wherever the listing has them.
    const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> tables = {
        {0x79F0, {0x79F4, 0x7A82}},
        {0x7A04,
         {0x7A14, 0x7A3D, 0x7AA2, m.address("partner_descend"), 0x7AA3, 0x7BA4, 0x7B36, 0x7B5D}},
        {0x7A41, {0x7A47, 0x7A57, m.address("partner_wake_summon")}},
        {0x7B39, {0x7A32, 0x7B45, 0x7A57, m.address("partner_spent_start")}},
    };
    for (const auto& [at, targets] : tables) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        EXPECT_EQ(m.bytes(uint16_t(at - 1), 1), std::vector<uint8_t>{0xC7});
        EXPECT_EQ(words(m, at, targets.size()), targets);
    }
    // The set-up's request for the controlled character's state 0x0F is
    // written at 7A28.
    EXPECT_EQ(m.bytes(0x7A26, 5), (std::vector<uint8_t>{0x3E, 0x0F, 0xEA, 0x6A, 0xCC}));
}

}  // namespace
