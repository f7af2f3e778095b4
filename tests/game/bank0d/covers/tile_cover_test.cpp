// The tile-look cover (id 0x58): its look and its carrier's id, riding at
// the height of the carrier's param, the offer for pick-up, the lift that
// shows and unlinks the carrier, the breaks after a throw, a let-go, a fall
// and a defeat, and the quiet end when the carrier has gone.
#include "covers.h"

namespace {

using namespace covers;

constexpr uint16_t kEntry = 0x6777;
constexpr uint8_t kCarrierPage = 0xD4;
constexpr uint16_t kCarrier = 0xD480, kEffect = 0xD240, kCarriedObject = 0xCC76;
constexpr uint16_t kPaletteDirty = 0xFFA5;

const uint8_t kMetatiles[4] = {0xC4, 0x20, 0x10, 0xC0};

// A cover on a carrier of id `carrier` at (0x50, 0x40), height -2, with
// param p; linked both ways. Each metatile of the look table has its own
// first tile (0x60 + sub_id) and palette 5. Imposed state 3 dispatches in
// the interpreter.
struct Cover : Machine {
    explicit Cover(uint8_t s, uint8_t carrier = 0x1B, uint8_t p = 0) : Machine(0x58, s) {
        write(kCarrier, {1, carrier, 0, p});
        write(kCarrier + kY, {0x50});
        write(kCarrier + kX, {0x40});
        write(kCarrier + kZ, {0xFE});
        write(kCarrier + kRelated2, {0x80, kPage});
        write(kCarrier + kDrawFlags, {0x42});
        field(kRelated, 0x80);
        write(kRecord + kRelated + 1, {kCarrierPage});
        for (int i = 0; i < 4; i++)
            put_wram(3, uint16_t(0xD000 + 8 * kMetatiles[i]), {uint8_t(0x60 + i), 0, 0, 0, 0x05, 0, 0, 0});
        allow_fallback(0x0D, 0x67E3, 0x67E5);
    }
};

void riding(Machine& m) {
    m.field(kState, 8);
    m.field(kLocal30, m.read(kCarrier + 1));
    m.field(kCollisionFlags, 0x80);
}

struct Look {
    uint8_t sub_id, carrier, row, speed;
};

// The look by sub_id; a carrier of id 0x27 gives row 0x4F to any of them.
TEST(TileCover, FirstFrameLooksAndRides) {
    for (const Look l : {Look{0, 0x1B, 0x3E, 0x1B}, Look{1, 0x1B, 0x3E, 0x1B}, Look{2, 0x1B, 0x4F, 0x1B},
                         Look{3, 0x1B, 0x4F, 0x1B}, Look{0, 0x27, 0x4F, 0x4F}, Look{3, 0x27, 0x4F, 0x4F}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(l.sub_id) << " carrier " << int(l.carrier));
        Cover m(l.sub_id, l.carrier, 2);
        m.put_wram(2, 0xDEA8, {1, 2, 3, 4, 5, 6, 7, 8});   // background palette 5
        m.field(kCollisionReactionRow, 0x3E);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kCollisionReactionRow), l.row);
        EXPECT_EQ(m.field(kAttributesBase), 0x0E);
        EXPECT_EQ(m.field(kAttributes), 0x0E);
        EXPECT_EQ(m.read(kRecord + 0x1D), 0x60 + l.sub_id);
        EXPECT_EQ(m.wram(2, 0xDEF0, 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(m.hram(kPaletteDirty) & 0x40, 0x40);
        EXPECT_EQ(m.field(kLocal30), l.carrier);
        EXPECT_EQ(m.field(kSpeed), l.speed);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x40);
        EXPECT_EQ(m.field(kZ), 0xF6);   // -2 - 8
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
    }
}

// The height from the carrier's param, read again every frame; bit 7
// offers the cover for pick-up in that frame only.
TEST(TileCover, RidesAtTheParamsHeight) {
    Cover m(1);
    riding(m);
    const uint8_t heights[] = {0xFE, 0xFA, 0xF6, 0xF2};
    for (uint8_t p : {0x00, 0x03, 0x81, 0x02, 0x83, 0x01, 0x7F}) {
        SCOPED_TRACE(int(p));
        m.write(kCarrier + kParam, {p});
        m.write(kCarrier + kY, {uint8_t(0x50 + p)});
        m.write(kCarryList, std::vector<uint8_t>(16, 0));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kY), 0x50 + p);
        EXPECT_EQ(m.field(kX), 0x40);
        EXPECT_EQ(m.field(kZ), heights[p & 3]);
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
        std::vector<uint8_t> list(16, 0);
        if (p & 0x80) list[0] = 0x80, list[1] = kPage;
        EXPECT_EQ(m.bytes(kCarryList, 16), list);
    }
    EXPECT_EQ(m.read(kCarrier + kDrawFlags), 0x42);
    EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), (std::vector<uint8_t>{0x80, kPage}));
}

// Riding sets only the place: the reaction row stays as the first frame
// left it, even on a carrier of id 0x27.
TEST(TileCover, RidingKeepsTheReactionRow) {
    Cover m(1, 0x27, 1);
    riding(m);
    m.field(kCollisionReactionRow, 0x3E);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kZ), 0xFA);
    EXPECT_EQ(m.field(kCollisionReactionRow), 0x3E);
    EXPECT_EQ(m.field(kLocal30), 0x27);
}

// Another id in the carrier's slot: the cover goes without an effect and
// leaves that record alone; a free slot (id 0) counts as another id.
TEST(TileCover, CarrierGoneEndsQuietly) {
    for (uint8_t other : {0x00, 0x1C, 0x58}) {
        Cover m(2);
        riding(m);
        m.write(kCarrier + 1, {other});
        const auto carrier = m.bytes(kCarrier, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0)) << int(other);
        EXPECT_EQ(m.read(kEffect), 0) << int(other);
        EXPECT_EQ(m.bytes(kCarrier, 0x40), carrier) << int(other);
    }
    // Only the id is compared: a new record of the carrier's id in that
    // slot carries the cover on.
    Cover m(2);
    riding(m);
    m.write(kCarrier, std::vector<uint8_t>(0x40, 0));
    m.write(kCarrier, {1, 0x1B, 0, 0x01});
    m.write(kCarrier + kY, {0x22});
    m.write(kCarrier + kX, {0x33});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kY), 0x22);
    EXPECT_EQ(m.field(kX), 0x33);
    EXPECT_EQ(m.field(kZ), 0xFC);
}

// The lift: the carrier shown and unlinked, collisions off, carried_object
// cleared; then held without change.
TEST(TileCover, LiftShowsAndUnlinksTheCarrier) {
    Cover m(0);
    riding(m);
    m.field(kState, 2);
    m.write(kCarriedObject, {0x55});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.read(kCarriedObject), 0);
    EXPECT_EQ(m.read(kCarrier + kDrawFlags), 0xC2);
    EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kY), 0x60);
    EXPECT_EQ(m.field(kX), 0x50);
    const auto before = m.bytes(kRecord, 0x40);
    for (int n = 0; n < 3; n++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
}

// States 1 and 4-7 are bare returns.
TEST(TileCover, IdleStates) {
    for (uint8_t state : {1, 4, 5, 6, 7}) {
        Cover m(2, 0x1B, 0x83);
        m.field(kState, state);
        m.field(kLocal30, 0x1B);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
        EXPECT_EQ(m.read(kCarryList), 0) << int(state);
    }
}

// A thrown cover waits in the air with enabled bit 1 cleared and breaks in
// the first frame it is down; one let go breaks at once. Sub_ids 0 and 1
// break into effect 0x00, 2 and 3 into 0x06.
TEST(TileCover, ThrownAndLetGoBreak) {
    const uint8_t effects[] = {0x00, 0x00, 0x06, 0x06};
    for (uint8_t s = 0; s < 4; s++) {
        for (uint8_t sub_state : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(s) << " sub_state " << int(sub_state));
            Cover m(s);
            m.field(kLocal30, 0x1B);  // the carrier's id, as the first frame took it
            m.field(kState, 2);
            m.field(kSubState, sub_state);
            m.field(kEnabled, 0x03);
            m.at(0x44, 0x66);
            const auto carrier = m.bytes(kCarrier, 0x40);
            if (sub_state == 2) {
                m.field(kZ, 0x80);
                ASSERT_TRUE(m.frame(kEntry).ok);
                EXPECT_EQ(m.field(kEnabled), 0x01);
                EXPECT_EQ(m.read(kEffect), 0);
                m.field(kZ, 0);
            }
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
            EXPECT_EQ(m.read(kEffect), 1);
            EXPECT_EQ(m.read(kEffect + 1), effects[s]);
            EXPECT_EQ(m.read(kEffect + kY), 0x44);
            EXPECT_EQ(m.read(kEffect + kX), 0x66);
            EXPECT_EQ(m.bytes(kCarrier, 0x40), carrier);
        }
    }
}

// The imposed state 3: the carrier shown and unlinked, a wait in
// sub_states 1 and 2, then a fall with gravity 0x20 that breaks on landing.
TEST(TileCover, ImposedFallBreaksOnLanding) {
    Cover m(3);
    m.field(kLocal30, 0x1B);  // the carrier's id, as the first frame took it
    m.field(kState, 3);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.read(kCarrier + kDrawFlags), 0xC2);
    EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), (std::vector<uint8_t>{0, 0}));
    for (uint8_t sub_state : {1, 2}) {
        m.field(kSubState, sub_state);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    EXPECT_EQ(m.field(kY), 0x60);
    m.field(kSubState, 3);
    // Linked again: the landing's break leaves the carrier alone.
    m.write(kCarrier + kRelated2, {0x80, kPage});
    m.write(kCarrier + kDrawFlags, {0x42});
    m.write(kRecord + kZFraction, {0x00, 0xF0});
    m.speed_z(0x0000);
    // z + speed_z, then speed_z + 0x20 while above the ground.
    int frames = 0;
    for (uint16_t z = 0xF000, v = 0; frames < 100;) {
        frames++;
        z = uint16_t(z + v);
        if (!(z & 0x8000)) break;
        v = uint16_t(v + 0x20);
    }
    for (int n = 1; n < frames; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_EQ(m.read(kRecord), 1) << n;
    }
    EXPECT_EQ(m.speed_z(), 0x20 * (frames - 1));
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(kRecord), 0);
    EXPECT_EQ(m.read(kEffect + 1), 0x06);
    EXPECT_EQ(m.read(kCarrier + kDrawFlags), 0x42);
    EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), (std::vector<uint8_t>{0x80, kPage}));
}

// The defeat, the lift and the imposed state 3 show and unlink the carrier
// without the riding state's test; they write its slot only while it still
// holds the carrier's id (local_30). A slot freed or taken by another
// record keeps its bytes, and the cover's own frame goes on.
TEST(TileCover, CarrierGoneBeforeItsTest) {
    enum Way { kDefeat, kLift, kImposed };
    struct Slot {
        const char* what;
        uint8_t enabled, id;
        bool carrier;
    };
    const Slot slots[] = {{"the carrier", 1, 0x1B, true}, {"free", 0, 0, false}, {"another id", 1, 0x1C, false}};
    for (const Way way : {kDefeat, kLift, kImposed}) {
        for (const Slot& k : slots) {
            SCOPED_TRACE(testing::Message() << "way " << int(way) << ", " << k.what);
            Cover m(1, 0x1B, 3);
            riding(m);
            if (!k.carrier) {
                m.write(kCarrier, std::vector<uint8_t>(0x40, 0));
                if (k.enabled) {
                    m.write(kCarrier, {k.enabled, k.id});
                    m.write(kCarrier + kRelated2, {0x80, 0xD7});
                    m.write(kCarrier + kDrawFlags, {0x42});
                }
            }
            uint8_t status = kRun;
            if (way == kDefeat) status = kDefeated;
            else m.field(kState, way == kLift ? 2 : 3);
            auto carrier = m.bytes(kCarrier, 0x40);
            if (k.carrier) {
                carrier[kDrawFlags] = 0xC2;
                carrier[kRelated2] = carrier[kRelated2 + 1] = 0;
            }
            ASSERT_TRUE(m.frame(kEntry, status).ok);
            EXPECT_EQ(m.read(kCarrier + kDrawFlags), carrier[kDrawFlags]);
            EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), std::vector<uint8_t>(carrier.begin() + kRelated2,
                                                                              carrier.begin() + kRelated2 + 2));
            EXPECT_EQ(m.bytes(kCarrier, 0x40), carrier);
            if (way == kDefeat) {
                EXPECT_EQ(m.read(kRecord), 0) << "broken";
                EXPECT_EQ(m.read(kEffect), 1);
            } else {
                EXPECT_EQ(m.field(kSubState), 1);
                EXPECT_EQ(m.field(kCollisionFlags), way == kLift ? 0x00 : 0x80);
                if (way == kLift) {
                    EXPECT_EQ(m.field(kDrawFlags), 0x81);
                }
            }
        }
    }
}

// Status 3 shows and unlinks the carrier and breaks; 1 and 2 do nothing;
// 4 and 5 run the states as 0 does.
TEST(TileCover, Statuses) {
    for (uint8_t status : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(int(status));
        Cover m(1, 0x1B, 3);
        riding(m);
        m.at(0x10, 0x10);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        if (status == 3) {
            EXPECT_EQ(m.read(kRecord), 0);
            EXPECT_EQ(m.read(kEffect + 1), 0x00);
            EXPECT_EQ(m.read(kEffect), 1);
            EXPECT_EQ(m.read(kCarrier + kDrawFlags), 0xC2);
            EXPECT_EQ(m.bytes(kCarrier + kRelated2, 2), (std::vector<uint8_t>{0, 0}));
        } else if (status < 3) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        } else {
            EXPECT_EQ(m.field(kY), 0x50);
            EXPECT_EQ(m.field(kZ), 0xF2);
        }
    }
}

} // namespace
