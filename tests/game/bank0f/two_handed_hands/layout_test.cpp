// The hands' and links' states, pattern steps and tables lie where the game
// has them: the game's own jump tables and callers reach these addresses,
// and the manifest names them, so a listing that places them elsewhere
// translates entries inside other instructions on the game's ROM.
#include "two_handed_foe.h"

#include <string>
#include <utility>

namespace {

using namespace two_handed;

// Entries are two bytes apart, so three words from 0x696D come from 0x696D, 0x696F and 0x6971.
std::vector<uint16_t> words(const Foe& m, uint16_t at, size_t n) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n; i++) out.push_back(m.word(uint16_t(at + 2 * i)));
    return out;
}

// No frame is run here: labels are looked up and memory is read as loaded. A routine that moves
// fails under its own name and again in each table that points to it.
TEST(Layout, TwoHandedHandsWhereTheGameHasThem) {
    Foe m;
    const std::vector<std::pair<std::string, uint16_t>> places = {
        {"func_0f_68ce", 0x68CE}, {"two_hands_left_out", 0x68E6}, {"two_hands_move_out", 0x68FA},
        {"two_hands_left_choose", 0x6903}, {"two_hands_choose", 0x6905}, {"two_hands_attack", 0x6959},
        {"two_hands_aimed", 0x696B}, {"two_hands_go_home", 0x6973}, {"two_hands_aim", 0x6997},
        {"two_hands_shoot", 0x69A2}, {"two_hands_end_attack", 0x69BC}, {"two_hands_markers", 0x69E2},
        {"two_hands_markers_start", 0x69EA}, {"two_hands_markers_aim", 0x69F6},
        {"two_hands_markers_drop", 0x6A07}, {"hand_marker_offset_table", 0x6A54}, {"two_hands_pair", 0x6A5C},
        {"two_hands_pair_start", 0x6A64}, {"two_hands_pair_wait", 0x6A72}, {"two_hands_pair_shot", 0x6A79},
        {"two_hands_wait", 0x6A8F}, {"two_hands_idle", 0x6A95}, {"two_hands_roam", 0x6A96},
        {"func_0f_6a9f", 0x6A9F}, {"two_hands_state_0c", 0x6AA7}, {"two_hands_state_0d", 0x6AC1},
        {"two_hands_loose", 0x6ACA}, {"two_hands_return", 0x6AE1}, {"two_hands_rejoin", 0x6B30},
        {"func_0f_6b55", 0x6B55}, {"two_hands_right_out", 0x6B6D}, {"two_hands_right_choose", 0x6B75},
        {"func_0f_6b7a", 0x6B7A}, {"two_hands_link3_first", 0x6B84}, {"two_hands_link3_follow", 0x6B9D},
        {"two_hands_link_hidden", 0x6BBF}, {"func_0f_6be8", 0x6BE8}, {"two_hands_link2_first", 0x6BF2},
        {"two_hands_link2_follow", 0x6C0B}, {"func_0f_6c2b", 0x6C2B}, {"two_hands_link1_first", 0x6C35},
        {"two_hands_link1_follow", 0x6C4E}, {"func_0f_6cb2", 0x6CB2}, {"func_0f_6cbf", 0x6CBF},
        {"func_0f_6cf6", 0x6CF6}, {"hand_roam_angle_table", 0x6D14}};
    // The bank is checked apart from the address, because addresses from 0x4000 to 0x7FFF exist in
    // every switchable ROM bank.
    for (const auto& [name, at] : places) {
        EXPECT_EQ(m.label(name).bank, 0x0F) << name;
        EXPECT_EQ(m.address(name), at) << name;
    }
    // Each table follows the RST 00 that reads it, word for word.
    const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> tables = {
        {0x68D2, {0x68E6, 0x68FA, 0x6903, 0x6959, 0x6AA7, 0x6AC1, 0x6ACA, 0x6AE1, 0x68FA, 0x6B30}},
        {0x695F, {0x696B, 0x69E2, 0x6A5C, 0x6A8F, 0x6A96, 0x6A96}},
        {0x696D, {0x6973, 0x6997, 0x69A2}},
        {0x69E4, {0x69EA, 0x69F6, 0x6A07}},
        {0x6A5E, {0x6A64, 0x6A72, 0x6A79}},
        {0x6A91, {0x6973, 0x6A95}},
        {0x6B59, {0x6B6D, 0x68FA, 0x6B75, 0x6959, 0x6AA7, 0x6AC1, 0x6ACA, 0x6AE1, 0x68FA, 0x6B30}},
        {0x6B7E, {0x6B84, 0x6B9D, 0x6BBF}},
        {0x6BEC, {0x6BF2, 0x6C0B, 0x6BBF}},
        {0x6C2F, {0x6C35, 0x6C4E, 0x6BBF}},
    };
    // The ten-entry tables at 0x68D2 (left hand) and 0x6B59 (right hand) are indexed by state
    // minus 8. They differ only in states 8 and 0x0A; 0x68FA stands in both for states 9 and 0x10,
    // so moving that routine changes four entries.
    for (const auto& [at, targets] : tables) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        // 0xC7 is the opcode of RST 00, which pushes the address of the byte after it. That
        // address is the table's start, so nothing may come between them.
        EXPECT_EQ(m.bytes(uint16_t(at - 1), 1), std::vector<uint8_t>{0xC7});
        // The expected list sets how many words are read. Each table ends where a listed routine
        // begins: ten words from 0x68D2 reach 0x68E6.
        EXPECT_EQ(words(m, at, targets.size()), targets);
    }
    // Signed y, x pairs: 0xEC is -20, so a character at 0x60, 0x50 gets one marker at 0x4C, 0x50.
    EXPECT_EQ(m.bytes(0x6A54, 8), (std::vector<uint8_t>{0xEC, 0x00, 0x00, 0xEC, 0x00, 0x14, 0x14, 0x00}));
    // Two paths of 32 angles, the second from 0x6D34. The roaming tests hold the same values in
    // kRoamTable, so both copies must change together.
    EXPECT_EQ(m.bytes(0x6D14, 64),
              (std::vector<uint8_t>{0x15, 0x16, 0x17, 0x17, 0x19, 0x19, 0x1A, 0x1B, 0x05, 0x06, 0x07, 0x07, 0x09,
                                    0x09, 0x0A, 0x0B, 0x0B, 0x0A, 0x09, 0x09, 0x07, 0x07, 0x06, 0x05, 0x1B, 0x1A,
                                    0x19, 0x19, 0x17, 0x17, 0x16, 0x15, 0x08, 0x08, 0x09, 0x09, 0x0A, 0x0A, 0x0B,
                                    0x0C, 0x14, 0x15, 0x16, 0x16, 0x17, 0x17, 0x18, 0x18, 0x18, 0x18, 0x19, 0x19,
                                    0x1A, 0x1A, 0x1B, 0x1C, 0x04, 0x05, 0x06, 0x06, 0x07, 0x07, 0x08, 0x08}));
}

}  // namespace
