/*
 * Checks the save name derived from a ROM's header title, using blank images with chosen title
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/save_name.h"

namespace {

// The title starts at 0x134. Shorter ones are followed by zeros; one of 16 bytes fills the field
// without a terminator.
std::vector<uint8_t> rom_with_title(const char* title, size_t length = 16) {
    std::vector<uint8_t> rom(0x8000, 0);
    std::memcpy(rom.data() + 0x134, title, std::min(length, std::strlen(title)));
    return rom;
}

TEST(SaveName, FromTheHeaderTitle) {
    struct Case {
        const char* title;
        const char* expected;
        const char* why;
    } cases[] = {
        {"DMG_SOUND", "DMG_SOUND", "plain title"},
        {"CPU INSTRS", "CPU_INSTRS", "blanks become underscores"},
        {"../../etc/passwd", "______etc_passwd", "no path can be formed"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "all sixteen bytes"},
        {"Quenvale__USA_", "Quenvale__USA", "never the game's own save name"},
        {"", "game", "empty title"},
        {"   ", "game", "nothing usable left"},
        {"\x01TITLE", "game", "ends at the first unprintable byte"},
        {"AB\x80" "CD", "AB", "a CGB flag ends the title"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rom = rom_with_title(c.title);
        // Sixteen title bytes and the terminator.
        char out[17];
        gb_save_id_from_rom_title(rom.data(), rom.size(), out);
        EXPECT_STREQ(out, c.expected) << c.why;
    }
    char out[17];
    // One byte short of the title's end at 0x143. The 'A' filling would show up in the result if
    // the title were read anyway.
    std::vector<uint8_t> tiny(0x143, 'A');
    gb_save_id_from_rom_title(tiny.data(), tiny.size(), out);
    EXPECT_STREQ(out, "game") << "too short for a header";
}

} // namespace
