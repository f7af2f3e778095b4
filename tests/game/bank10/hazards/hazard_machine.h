// A secondary record of one of the thrower's hazards on page 0xD3, run
// through its handler as the update loop calls it, with animations whose
// frames tell them apart (animation n shows layout 0x5000 + 0x10 n).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace hazards {

// Builds a one-object test bench: the constructor plants animation tables for a single id in ROM
// bank 0x15 and marks the record enabled, then tests set fields, start an animation and call a
// handler frame by frame. Tables must be in place before start_animation, which looks the
// animation up by number. Sounds queued by the handler gather across runs, so a test can check a
// whole timeline at once.
constexpr uint16_t kStack = 0xFFF0, kSoundIndex = 0xFFB3;
constexpr uint8_t kPage = 0xD3;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14,
    kRelated = 0x16, kDrawFlags = 0x1A, kLayout = 0x1E, kAnimParam = 0x21, kCollisionFlags = 0x24,
    kRadiusY = 0x26, kRadiusX = 0x27, kCollisionResult = 0x2A, kLocal30 = 0x30, kLocal31 = 0x31,
    kLocal3F = 0x3F,
};

// The OR stands in for addition because record offsets stay below 0x40: page 0xD3 with kY gives
// 0xD3CB.
inline uint16_t at(uint8_t page, uint8_t f) { return uint16_t(page << 8 | 0xC0 | f); }

class HazardMachine : public gbx::Machine {
public:
    // animations: per animation its (frames, anim_param) entries.
    HazardMachine(uint8_t id, const std::vector<std::vector<std::pair<uint8_t, uint8_t>>>& animations)
        : gbx::Machine(gbx_test_image()), id_(id) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kSoundIndex, {0xA0});
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        std::vector<uint8_t> list, entries;
        for (size_t n = 0; n < animations.size(); n++) {
            // Taken before this animation's entries are appended, so it is their start: after one
            // animation of two 3-byte entries, the next begins at 0x7C26.
            const uint16_t p = uint16_t(0x7C20 + entries.size());
            list.push_back(uint8_t(p));
            list.push_back(uint8_t(p >> 8));
            for (auto [frames, param] : animations[n]) {
                entries.push_back(frames);
                // A byte offset into the table of two-byte layouts at 0x7DF0: animation 2 stores
                // 4, which selects 0x5020. That table holds four layouts, so n must stay below 4.
                entries.push_back(uint8_t(2 * n));
                entries.push_back(param);
            }
        }
        put_rom(0x15, 0x7C00, list);
        put_rom(0x15, 0x7C20, entries);
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xF0, 0x7D});
        put_rom(0x15, 0x7DF0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50, 0x30, 0x50});
        field(kEnabled, 1);
        field(kId, id);
    }
    void field(Field f, uint8_t v, uint8_t page = kPage) { write(at(page, f), {v}); }
    uint8_t field(Field f) const { return read(at(kPage, f)); }
    uint8_t on(uint8_t page, Field f) const { return read(at(page, f)); }
    uint16_t word_field(Field f, uint8_t page = kPage) const { return word(at(page, f)); }
    void start_animation(uint8_t n, uint8_t page = kPage) {
        write(0xFFAD, {page});
        regs(n, 0, 0, page, 0, 0, 0);
        const auto r = call(0x28CF);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    uint16_t animation(uint8_t n) const { return uint16_t(0x5000 + 0x10 * n); }
    void run(uint16_t handler, uint8_t status = 0, uint8_t page = kPage) {
        write(0xFFAD, {page});
        regs(status, 0, status, page, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        // Must be read before the call, since the handler's new sounds are those between this
        // index and the later one.
        uint8_t index = hram(kSoundIndex);
        const auto r = call(handler);
        ASSERT_TRUE(r.ok) << r.failure;
        // The queue is a 16-byte ring, so 0xAF steps to 0xA0.
        for (; index != hram(kSoundIndex); index = uint8_t(((index + 1) & 0x0F) | 0xA0))
            sounds.push_back(read(uint16_t(0xC000 | index)));
    }
    bool gone(uint8_t page = kPage) const {
        return bytes(at(page, 0), 0x40) == std::vector<uint8_t>(0x40, 0);
    }
    // Every other secondary record in use, or all free.
    void fill_other_records() {
        // Only the enabled byte is set, so a test can still tell from a zero id that nothing was
        // created there.
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage) write(at(uint8_t(page), kEnabled), {1});
    }
    std::vector<uint8_t> sounds;

private:
    uint8_t id_;
};

}  // namespace hazards
