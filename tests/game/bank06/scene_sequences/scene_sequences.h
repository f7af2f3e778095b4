// Shared by the tests of the id-8 sequences: a machine of the
// scene_sequences image whose record D000 has id 8 and a sequence number,
// animation data of the shape bank 0x06 has, and a frame runner that goes
// through the home-bank wrapper as the bank-0x05 runner does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/gb_context.h"
#include "scene_sequences_image.h"

namespace seq {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kD000 = 0xD000;
constexpr uint16_t kScreenFrameCounter = 0xCBB7, kScreenCue = 0xCBB9, kTextBoxOpen = 0xCBA0;
constexpr uint16_t kSceneStep = 0xCFD0, kSceneSignal = 0xCFD1, kSceneByte0 = 0xCFC0, kSceneDone = 0xCFDF;
constexpr uint16_t kFadeKind = 0xC4AB, kFrameTick = 0xCC00, kIdRequest = 0xCC72, kItemList = 0xC680;
constexpr uint8_t kCallerBank = 0x05;

// Record fields, as offsets.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14,
    kSpeedZHigh = 0x15, kRelated2High = 0x19, kDrawFlags = 0x1A, kAttributesBase = 0x1B,
    kAttributes = 0x1C, kTileBase = 0x1D, kAnimCounter = 0x20, kAnimParam = 0x21, kLocal30 = 0x30,
    kLocal31 = 0x31, kLocal32 = 0x32,
};

// Animation n of the id-8 list: two entries of two frames each (frame n,
// then frame 0x80 | n with the end marker 0xFF), then back to the first.
constexpr uint8_t kEndFrame = 0x80;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sequence) : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        map_game_bank(kCallerBank);
        put_wram(1, kD000, {0x01, 0x08, sequence});
        field(kLocal30, 0xEE);              // no animation started yet
        field(kY, 0x70);
        field(kX, 0x60);
        // Animations: id 8's list at 06:7E00, entries from 06:7E80; the
        // partner's (scripted id 0x4E, bank 0x14) the same way.
        Bytes list, entries;
        for (int n = 0; n < 0x20; n++) {
            uint16_t at = uint16_t(0x7E80 + 8 * n);
            list.insert(list.end(), {uint8_t(at), uint8_t(at >> 8)});
            entries.insert(entries.end(), {0x02, uint8_t(n), 0x00, 0x02, uint8_t(kEndFrame | n), 0xFF, 0xFF, 0xF9});
        }
        put_rom(0x06, 0x446F + 2 * 8, {0x00, 0x7E});
        put_rom(0x06, 0x7E00, list);
        put_rom(0x06, 0x7E80, entries);
        put_rom(0x14, 0x5325 + 2 * 0x4E, {0x00, 0x7E});
        put_rom(0x14, 0x7E00, list);
        put_rom(0x14, 0x7E80, entries);
        // The intro screens' delays (bank 0x03).
        put_rom(0x03, 0x54E0, {0x3C, 0xB4, 0x3C, 0x50, 0x78, 0xB4, 0x3C, 0x3C, 0x3C, 0x70, 0x78, 0x78});
        for (const char* name : {"func_0c74", "func_184b", "func_2727", "func_25cb", "func_25b8"}) watch(name);
    }

    uint8_t byte(uint16_t address) const { return wram(address < 0xD000 ? 0 : 1, address, 1)[0]; }
    void ram(uint16_t address, const Bytes& bytes) { put_wram(address < 0xD000 ? 0 : 1, address, bytes); }
    uint8_t field(Field f) const { return byte(uint16_t(kD000 + f)); }
    void field(Field f, uint8_t value) { ram(uint16_t(kD000 + f), {value}); }
    uint16_t word_at(uint16_t address) const { return uint16_t(byte(address) | byte(uint16_t(address + 1)) << 8); }
    // The animation shown: its number and whether its end entry is up.
    uint8_t animation() const { return field(kLocal30); }

    // Puts the record straight into a step of its running state.
    void at(uint8_t sub_state) {
        field(kState, 1);
        field(kSubState, sub_state);
    }

    // One frame of the record through func_2ce9, as the D0/D1 runner calls
    // it; the calls of the watched routines are kept across frames.
    bool frame() {
        write(0xFFAC, {0x00, 0xD0});
        set([](GBContext* x) { x->d = 0xD0; });
        gbx::Result r = call(address("func_2ce9"));
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(shadow_bank(), kCallerBank);
        EXPECT_EQ(mapped_bank(), kCallerBank);
        for (const gbx::Call& c : calls()) seen.push_back(c);
        if (advance_screen_counter) ram(kScreenFrameCounter, {uint8_t(byte(kScreenFrameCounter) + 1)});
        if (advance_frame_tick) ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
        return r.ok;
    }
    bool frames(int n) {
        for (int i = 0; i < n; i++)
            if (!frame()) return false;
        return true;
    }
    // Frames until sub_state leaves `from` (at most `limit`); the number run.
    int frames_while(uint8_t from, int limit) {
        int n = 0;
        while (field(kSubState) == from && n < limit) {
            if (!frame()) return -1;
            n++;
        }
        return n;
    }

    std::vector<gbx::Call> seen_of(const std::string& name) const {
        std::vector<gbx::Call> out;
        for (const gbx::Call& c : seen)
            if (c.name == name) out.push_back(c);
        return out;
    }
    // Sounds queued so far.
    Bytes sounds() const {
        Bytes out;
        for (const gbx::Call& c : seen_of("func_0c74")) out.push_back(c.a);
        return out;
    }
    // Every scripted record D240-DF40 in use.
    void fill_scripted_records() {
        for (int page = 0xD2; page <= 0xDF; page++) ram(uint16_t(page << 8 | 0x40), {0x01, 0x55});
    }

    std::vector<gbx::Call> seen;
    bool advance_screen_counter = false;
    bool advance_frame_tick = false;
};

} // namespace seq
