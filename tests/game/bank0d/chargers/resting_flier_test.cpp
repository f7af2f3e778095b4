// Id 0x3E, the resting flier: a whole cycle of rest, take-off, flight and
// landing against a model of its profile, with hits, knock-backs and
// freezes that count only in the air, and the short rest on a cell that is
// not free.
#include "chargers.h"

#include <cstdlib>
#include <tuple>

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x57CD;

constexpr uint8_t kRates[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x03, 0x07};
constexpr uint8_t kSpeeds[9] = {0x1E, 0x1E, 0x1E, 0x14, 0x14, 0x0A, 0x0A, 0x05, 0x05};
constexpr uint8_t kFlights[8] = {0xB4, 0xB4, 0xD2, 0xD2, 0xF0, 0xF0, 0x00, 0x00};

struct Model {
    uint8_t state = 0, counter = 0, z = 0, speed = 0, angle = 0, draw = 0, row = 0x55;
    int ticks = 0;
    bool moved = false;
    hc::Rng r{0x1234};

    void profile(uint8_t tick) {
        const uint8_t c = uint8_t(counter - 1);
        if (c < 0x41) {
            const uint8_t k = c >> 3;
            z = k < 6 ? uint8_t(k - 6) : 0;
            speed = kSpeeds[k];
            moved = true;
        }
        const uint8_t m = kRates[(counter >> 4) & 7];
        if (m == 0xFF) ticks += 2;
        else if ((tick & m) == 0) ticks++;
    }
    void step(uint8_t status, uint8_t tick, bool free) {
        moved = false;
        if (!(status == 0 || (status >= 4 && row == 0x55))) return;
        row = z == 0 ? 0x2E : 0x55;
        switch (state) {
        case 0: state = 8, speed = 0xFA, draw = 0xC2, counter = 1; break;
        case 8:
            if (--counter == 0) counter = 0x7F, state = 9, draw = 0xC1, ticks++;
            break;
        case 9:
            if (--counter) profile(tick);
            else {
                state = 10;
                counter = kFlights[r.next().a & 7];
                angle = r.next().a & 0x1F;
                ticks++;
            }
            break;
        case 10:
            if (--counter == 0) state = 11, ticks++;
            else {
                if ((counter & 0x1F) == 0) angle = r.next().a & 0x1F;
                moved = true;
                ticks++;
            }
            break;
        case 11:
            if (++counter != 0x80) profile(tick);
            else {
                if (!free) counter = 1;
                state = 8, draw = 0xC2, ticks++;
            }
            break;
        }
    }
};

void run_cycle(uint8_t cell, bool with_statuses, int frames, int* landings) {
    Scene m(kEntry, 0x3E);
    m.write(hc::kCollisionMap, std::vector<uint8_t>(0xB0, cell));
    m.place(0x58, 0x78);
    m.f(hc::kReactionRow, 0x55);
    m.start_animation(0);
    Model model;
    for (int i = 0; i < frames; i++) {
        uint8_t status = 0;
        if (with_statuses) status = i % 7 == 3 ? 4 : i % 11 == 5 ? 5 : i % 13 == 6 ? 2 : i % 17 == 8 ? 1 : 0;
        const uint8_t tick = uint8_t(i * 3);
        m.write(hc::kFrameTick, {tick});
        const uint16_t y = m.y16(), x = m.x16();
        const uint8_t before = model.state;
        model.step(status, tick, cell == 0);
        SCOPED_TRACE(testing::Message() << "frame " << i << " status " << int(status) << " state " << int(before));
        ASSERT_TRUE(m.frame(status).ok);
        ASSERT_EQ(m.f(hc::kState), model.state);
        ASSERT_EQ(m.f(hc::kCounter), model.counter);
        ASSERT_EQ(m.f(hc::kZ), model.z);
        ASSERT_EQ(m.f(hc::kSpeed), model.speed);
        ASSERT_EQ(m.f(hc::kAngle), model.angle);
        ASSERT_EQ(m.f(hc::kDrawFlags), model.draw);
        ASSERT_EQ(m.f(hc::kReactionRow), model.row);
        ASSERT_EQ(m.f(hc::kAnimCounter), hc::kAnimTicks - model.ticks % hc::kAnimTicks);
        ASSERT_EQ(m.y16() != y || m.x16() != x, model.moved);
        ASSERT_EQ(m.rng(), model.r.s);
        if (before == 11 && model.state == 8) ++*landings;
    }
}

TEST(RestingFlier, CyclesThroughItsProfileOnFreeGround) {
    int landings = 0;
    run_cycle(0x00, false, 1300, &landings);
    EXPECT_GE(landings, 2);
}

TEST(RestingFlier, HitsCountOnlyInTheAir) {
    int landings = 0;
    run_cycle(0x00, true, 1300, &landings);
    EXPECT_GE(landings, 1);
}

// A cell that is not free (but no wall for the bounce) under it at the
// landing: one frame of rest and off again.
TEST(RestingFlier, RestsOneFrameOnACellThatIsNotFree) {
    for (uint8_t cell : {0x01, 0x02}) {
        int landings = 0;
        run_cycle(cell, false, 1300, &landings);
        EXPECT_GE(landings, 2) << int(cell);
    }
}

// The profile's moves end in the boundary's probe; with no move there is no
// probe either.
TEST(RestingFlier, BoundaryBouncesOnlyAMove) {
    for (const auto& [state, counter, angle] : {std::tuple{9, 0x10, 24}, std::tuple{9, 0x60, 8},
                                                std::tuple{11, 0x10, 24}, std::tuple{10, 0x10, 24}}) {
        SCOPED_TRACE(testing::Message() << "state " << state << " counter " << counter);
        Scene m(kEntry, 0x3E);
        std::vector<uint8_t> room(0xB0, 0);
        room[0x66] = 0xFF;
        m.write(hc::kCollisionMap, room);
        m.f(hc::kState, uint8_t(state));
        m.f(hc::kCounter, uint8_t(counter));
        m.f(hc::kSpeed, 0x28);
        m.f(hc::kZ, 0xFA);
        m.f(hc::kAngle, 8);
        m.place(0x68, 0x5A);
        m.start_animation(0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kAngle), angle);
    }
}

// States 1-4, 6 and 7 do nothing; 5 is the launched shake.
// The idle states, and those past the twelve rows of the state jump, do
// nothing; state 5 is the launched flight.
TEST(RestingFlier, ImposedStates) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7, 12, 0x8C, 0xFF}) {
        Scene m(kEntry, 0x3E);
        m.f(hc::kState, state);
        m.f(hc::kCounter, 5);
        m.f(hc::kReactionRow, 0x2E);
        m.start_animation(0);
        const auto before = m.record();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), before) << int(state);
        EXPECT_EQ(m.rng(), 0x1234);
        EXPECT_EQ(m.de() >> 8, hc::kPage);
    }
    Scene m(kEntry, 0x3E);
    m.place(0x58, 0x78);
    m.f(hc::kState, 5);
    m.f(hc::kCounter2, 6);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kCounter2), 5);
    EXPECT_EQ(std::abs(int(m.f(hc::kX)) - 0x78), 2);
}

// RST 00 drops bit 7: a state from 0x80 runs the row of its low bits, frame
// by frame as that state does (0x8C and 0xFF, past the rows, run nothing).
TEST(RestingFlier, StateWithBitSevenRunsItsRow) {
    for (uint8_t state : {0x80, 0x85, 0x88, 0x89, 0x8A, 0x8B}) {
        SCOPED_TRACE(int(state));
        Scene m(kEntry, 0x3E), twin(kEntry, 0x3E);
        for (Scene* r : {&m, &twin}) {
            r->place(0x58, 0x78);
            r->f(hc::kCounter, 3);
            r->f(hc::kCounter2, 4);
            r->f(hc::kZ, state == 0x8A || state == 0x8B ? 0xFA : 0);
            r->start_animation(0);
        }
        m.f(hc::kState, state);
        twin.f(hc::kState, uint8_t(state & 0x7F));
        hc::runs_as_its_low_bits(m, twin, 16);
    }
}

// The take-off's last frame: the flight time of each random index, then a
// second draw for the angle.
TEST(RestingFlier, FlightTimeByRandomIndex) {
    int seen = 0;
    for (uint32_t seed = 1; seed < 0x10000 && seen != 0xFF; seed += 0x0345) {
        hc::Rng r{uint16_t(seed)};
        const uint8_t index = r.next().a & 7;
        if (seen >> index & 1) continue;
        seen |= 1 << index;
        Scene m(kEntry, 0x3E);
        m.f(hc::kState, 9);
        m.f(hc::kCounter, 1);
        m.f(hc::kZ, 0xFA);
        m.rng(uint16_t(seed));
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 10);
        EXPECT_EQ(m.f(hc::kCounter), kFlights[index]) << int(index);
        EXPECT_EQ(m.f(hc::kAngle), r.next().a & 0x1F);
    }
    EXPECT_EQ(seen, 0xFF);
}

TEST(RestingFlier, DefeatTakesTheDefeatPath) {
    Scene m(kEntry, 0x3E);
    m.watch("func_27ce");
    m.allow_fallback(0x10, 0x4000, 0x7FFF);  // the room's defeat memory is interpreted
    m.f(hc::kState, 10);
    m.f(hc::kZ, 0xFA);
    ASSERT_TRUE(m.frame(3).ok);
    ASSERT_EQ(m.call_names().size(), 1u);
    EXPECT_EQ(m.call_names()[0], "func_27ce");
}

} // namespace
