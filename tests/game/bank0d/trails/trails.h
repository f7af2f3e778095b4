// The bank-0x0D record machine on the hittables_0d_trails image, for the
// tests of the trailing wanderer, the tile emitters and the creature that
// drops in.
#pragma once

#include "hittables_0d_trails_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace trails {

using namespace gbx::bank0d;

constexpr uint16_t kRoomVars = 0xCFC0, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kTileMap = 0xCF00;
constexpr uint16_t kCharacterY = 0xD00B, kCharacterX = 0xD00D, kCharacterDirection = 0xD008;
constexpr Field kParam = Field(0x03), kRelatedPage = Field(0x17), kInvincible = Field(0x2B);
constexpr uint16_t kHramTemp3 = 0xFF8D, kHramTemp5 = 0xFF8F;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
    // A byte of the hittable record of another page.
    uint8_t rec(uint8_t page, Field f) const { return read(uint16_t(page << 8 | 0x80 | f)); }
    void rec(uint8_t page, Field f, uint8_t v) { write(uint16_t(page << 8 | 0x80 | f), {v}); }
    // The controlled character's record, where the distance tests look.
    void character(uint8_t y, uint8_t x) { write(kCharacterY, {y}), write(kCharacterX, {x}); }
    // Every hittable slot taken but ours and `free_pages` from page 0xD0 up.
    void fill_pages(int free_pages) {
        int left = free_pages;
        for (int page = 0xD0; page <= 0xDF; page++) {
            if (page == kPage) continue;
            if (left > 0) { left--; continue; }
            write(uint16_t(page << 8 | 0x80), {1});
        }
    }
};

} // namespace trails
