// Id 0x28: the spawner of dropping grabbers, and the grabber.
#include "hiders.h"

namespace {

using namespace h0c;

// Runs the id 0x28 handler one frame at a time on an emulated machine and checks the record, the
// character and the linked record after it. Sub id 0 is the spawner and sub id 1 the grabber; just
// one of them runs in a test, so the other end of the link is plain memory that the fixture or the
// handler filled in. A grabber goes from state 8 through 9 (fall), 10 (ground) and 11 (rise) to 12
// (hidden) and back to 8, or from 11 to 13 when it holds the character. Most tests skip that path
// by writing state, height and counter first.
constexpr uint16_t kGrabber = 0x6139;
// The write position holds just the low byte of the next queue address: with 0xA0 in it the sound
// goes to 0xC0A0 and the position becomes 0xA1.
constexpr uint16_t kSoundWrite = 0xFFB3, kSoundQueue = 0xC0A0;

// Entered with the registers the runner leaves: B = the bank, E = the id,
// HL = the handler's address.
struct Runner : Machine {
    // The status goes into A and C, and the zero flag must agree with it. The stack pointer is set
    // again for each call, so nothing left on the stack carries over to the next frame. A failed
    // call is reported here but still returned, so callers assert on ok to stop.
    gbx::Result frame(uint16_t entry, uint8_t status = 0) {
        sp(kStack);
        regs(status, 0x0C, status, kPage, 0x28, uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // Runs a frame before the first test, so the result counts from 1. The condition is called
    // once after each frame and may therefore keep state of its own. Reaching the limit gives -1,
    // which matches no expected count.
    template <class F> int frames_until(uint16_t entry, F done, int limit, uint8_t status = 0) {
        for (int i = 1; i <= limit; i++) {
            EXPECT_TRUE(frame(entry, status).ok);
            if (done()) return i;
        }
        return -1;
    }
};

// For a spawner the y field is not a position but the number of grabbers left, here 0xFF so that
// it does not run out. The enemy count of 3 lets a test tell an untouched count from one taken
// down to 2.
struct Spawner : Runner {
    Spawner() {
        animations(0x28);
        field(kY, 0xFF);
        field(kCollisionFlags, 0x28);
        write(kCharacter + kY, {0x58, 0, 0x68});
        write(kEnemyCount, {3});
    }
};

// The first grabber 180 frames after the first frame, only while the
// character stands on a free cell; none while one lives; the spawner ends
// when its y count reaches 0.
TEST(DroppingGrabber, Spawner) {
    Spawner m;
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    // Only the low byte of the link is set up front; a high byte of 0 means that no grabber lives.
    EXPECT_EQ(m.field(kRelated2), 0x80);
    // The cell index is the row in the high nibble and the column in the low one: y 0x58 and x
    // 0x68 give 0x56.
    m.write(kCollisionMap + 0x56, {0x01});  // under the character
    uint8_t last = m.field(kCounter);
    // The counter only falls between reloads, so a value above the last one marks the frame in
    // which it ran out. The blocked attempt reloads it as well, with 0x78, which is why the next
    // try comes 120 frames later.
    const int first = m.frames_until(kGrabber, [&] {
        const bool reset = m.field(kCounter) > last;
        last = m.field(kCounter);
        return reset;
    }, 300);
    EXPECT_EQ(first, 0xB4);
    EXPECT_EQ(m.at(0xD0, kId), 0) << "not on a free cell";
    m.write(kCollisionMap + 0x56, {0x00});
    const int next = m.frames_until(kGrabber, [&] { return m.at(0xD0, kId) == 0x28; }, 300);
    EXPECT_EQ(next, 0x78);
    EXPECT_EQ(m.at(0xD0, kSubId), 1);
    EXPECT_EQ(m.at(0xD0, kRelated), 0x80);
    EXPECT_EQ(m.at(0xD0, kRelated + 1), kPage);
    EXPECT_EQ(m.field16(kRelated2), 0xD080);
    EXPECT_EQ(m.read(kEnemyCount), 3) << "grabbers are not counted";
    // Only the spawner's handler runs, so the grabber's record stays taken. A counter that kept
    // running would reload after 120 frames and stand at 40 after 200, not at 0x78.
    for (int i = 0; i < 200; i++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCounter), 0x78) << "the count pauses while one lives";

    Spawner done;
    done.field(kY, 0);
    ASSERT_TRUE(done.frame(kGrabber).ok);
    // Watched only after the first frame, which just sets the spawner up; the end comes in the
    // second.
    done.watch("func_30e3");
    ASSERT_TRUE(done.frame(kGrabber).ok);
    EXPECT_EQ(done.field(kEnabled), 0);
    EXPECT_EQ(done.read(kEnemyCount), 2);
    EXPECT_EQ(done.calls_of("func_30e3").size(), 1u) << "defeated for the room";

    for (uint8_t y : {3, 4}) {              // any count but 0 keeps it
        Spawner left;
        left.field(kY, y);
        for (int i = 0; i < 3; i++) ASSERT_TRUE(left.frame(kGrabber).ok);
        EXPECT_EQ(left.field(kEnabled), 1) << int(y);
        EXPECT_EQ(left.field(kY), y);
    }
}

// With every record taken no grabber is made and nothing is linked.
TEST(DroppingGrabber, SpawnerWithoutAFreeRecord) {
    Spawner m;
    ASSERT_TRUE(m.frame(kGrabber).ok);
    // One frame before the counter runs out, so that the next frame tries to make a grabber.
    m.field(kCounter, 1);
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x80), {1});
    // A search that runs past page 0xDF ends at 0xE080, which the Game Boy mirrors to 0xC080. A
    // write through that pointer would change these bytes.
    const std::vector<uint8_t> echo = m.bytes(0xC080, 0x40);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kRelated2 + 1), 0);
    EXPECT_EQ(m.bytes(0xC080, 0x40), echo);
}

// A grabber whose spawner is the record at 0xD680, linked both ways with the low byte first. The
// spawner's count of 3 shows whether an end takes one off.
struct Grabber : Runner {
    Grabber() {
        animations(0x28);
        field(kSubId, 1);
        field(kRelated, {0x80, 0xD6});
        at(0xD6, kY, {3});
        at(0xD6, kRelated2, {0x80, kPage});
        write(kCharacter + kY, {0x58, 0, 0x68});
    }
};

// The drop: shown 96 pixels over the character, falling with gravity 0x0E;
// flickering high up, visible from 72 down; 30 frames on the ground with
// animation 1 from the 20th-last; rising two pixels a frame; 120 hidden.
TEST(DroppingGrabber, DropCycle) {
    Grabber m;
    m.write(kSoundWrite, {0xA0});
    m.write(kCharacter + kDrawFlags, {0xC2});
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 1);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.read(kSoundQueue), 0x59);      // the drop's sound
    EXPECT_EQ(m.read(kSoundWrite), 0xA1);
    EXPECT_EQ(m.field(kCollisionFlags), 0xB5);
    // 0xA0 is -96 as a signed byte: heights above the ground are negative.
    EXPECT_EQ(m.field(kZ), 0xA0);
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0x68);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    bool flickered = false;
    int falling = 0;
    while (m.field(kState) == 9 && falling < 100) {
        const uint8_t before = m.field(kDrawFlags);
        const uint16_t speed = m.field16(kSpeedZ);
        ASSERT_TRUE(m.frame(kGrabber).ok);
        falling++;
        // The frame that lands has left state 9, so its speed is not held to the gravity step.
        if (m.field(kState) == 9) { ASSERT_EQ(m.field16(kSpeedZ), uint16_t(speed + 0x0E)) << falling; }
        ASSERT_EQ(m.read(kCharacter + kZ), 0) << "not seized, the character stays down";
        const uint8_t z = m.field(kZ);
        if (z >= 0x01 && z <= 0xB7 && m.field(kState) == 9) {
            EXPECT_EQ(m.field(kDrawFlags), before ^ 0x80);
            flickered = true;
        }
        if (z >= 0xB8 && z <= 0xBB) { EXPECT_EQ(m.field(kDrawFlags), 0xC1); }
    }
    EXPECT_TRUE(flickered);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    // Ten frames take the counter from 0x1E to 0x14.
    for (int f = 0; f < 0x0A; f++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kAnimParam), 0x41) << "at counter 0x14";
    for (int f = 0; f < 0x13; f++) {
        ASSERT_TRUE(m.frame(kGrabber).ok);
        // Bit 7 is set in both values; the low bits change from type 0x35 to 0x28 one frame before
        // the rise.
        EXPECT_EQ(m.field(kCollisionFlags), m.field(kCounter) == 1 ? 0xA8 : 0xB5) << "type 0x28 from the last ground frame";
        EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2) << "not seized, the character is left alone";
    }
    EXPECT_EQ(m.field(kCollisionFlags), 0xA8);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 11);
    // Two pixels a frame from the ground, flickering from the first step,
    // shown from 0xBB to 0xB8, hidden once past 96 pixels.
    uint8_t z = 0, shown = m.field(kDrawFlags);
    int rise = 0;
    while (m.field(kState) == 11 && rise < 100) {
        ASSERT_TRUE(m.frame(kGrabber).ok);
        rise++;
        // The flags follow the height before the step. Steps from 0xBA and 0xB8 set them to 0xC1,
        // and those from 0xB6 on toggle bit 7; at two pixels a step the four heights of the window
        // cannot be jumped over.
        if (z != 0 && z < 0xB8) shown ^= 0x80;
        else if (z >= 0xB8 && z < 0xBC) shown = 0xC1;
        z = uint8_t(z - 2);
        ASSERT_EQ(m.field(kZ), z) << rise;
        if (m.field(kState) == 11) { ASSERT_EQ(m.field(kDrawFlags), shown) << rise; }
    }
    // 48 steps reach -96 (0xA0) exactly, which is not yet past the limit; the 49th goes to -98 and
    // ends the rise.
    EXPECT_EQ(rise, 49);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCollisionFlags), 0x28);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    EXPECT_EQ(m.field(kCounter), 0x78);
    // A leftover speed, so that the zero below shows the wait's end clearing it.
    m.field(kSpeedZ, {0x33, 0x02});
    const int wait = m.frames_until(kGrabber, [&] { return m.field(kState) == 8; }, 200);
    EXPECT_EQ(wait, 0x78);
    EXPECT_EQ(m.field16(kSpeedZ), 0);
    EXPECT_EQ(m.field(kAnimParam), 0x40);
}

// A seizure: only the character's touch (exactly 0x80) without knock-back;
// the character is carried, hidden on the ground, and held in sub_state 2.
TEST(DroppingGrabber, Seizure) {
    struct Case {
        uint8_t result, knockback;
        bool seized;
    };
    for (const Case& k : {Case{0x80, 0, true}, Case{0x83, 0, false}, Case{0x80, 3, false}, Case{0x80, 6, false}}) {
        Grabber m;
        m.field(kState, 9);
        m.field(kCollisionFlags, 0xB5);
        m.place(0x40, 0x50, 0xE0);
        m.field(kCollisionResult, k.result);
        m.field(kKnockbackCounter, k.knockback);
        ASSERT_TRUE(m.frame(kGrabber, 4).ok);
        EXPECT_EQ(m.field(kLocal30), k.seized ? 1 : 0);
        EXPECT_EQ(m.field(kZ), 0xE0) << "no state runs in a hit frame";
        EXPECT_EQ(m.field16(kSpeedZ), 0);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.read(kCharacter + kY), k.seized ? 0x40 : 0x58);
        EXPECT_EQ(m.read(kCharacter + kX), k.seized ? 0x50 : 0x68);
        // A seizure clears bit 7 and keeps the type: 0xB5 becomes 0x35.
        EXPECT_EQ(m.field(kCollisionFlags), k.seized ? 0x35 : 0xB5);
    }
    Grabber m;
    m.field(kState, 9);
    m.field(kLocal30, 1);
    m.place(0x40, 0x50, 0xF8);
    m.write(kCharacter + kZ, {0x00});
    m.write(kCharacter + kDrawFlags, {0xC2});
    m.field(kCounter, 0x50);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kZ), m.field(kZ)) << "carried in the air";
    EXPECT_EQ(m.field(kCounter), 0x50);
    uint8_t carried = 0;
    // On the landing frame the condition returns before it reads the character, so carried keeps
    // the height from the last frame in the air.
    m.frames_until(kGrabber, [&] {
        if (m.field(kState) == 10) return true;
        carried = m.read(kCharacter + kZ);
        return false;
    }, 50);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_NE(carried, 0);
    EXPECT_EQ(m.read(kCharacter + kZ), carried) << "not written on the landing frame";
    // Landing loads 0x1E, so nine frames leave 0x15 and the tenth 0x14; the character is hidden
    // from the eleventh, at 0x13.
    for (int f = 0; f < 9; f++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2) << "left alone down to counter 0x14";
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCounter), 0x14);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0x00);
    m.frames_until(kGrabber, [&] { return m.field(kCounter) == 1; }, 40);
    EXPECT_EQ(m.field(kZ), 0);
    // Puts the flags back, since the earlier ground frames cleared them; otherwise a write in the
    // last one would not show.
    m.write(kCharacter + kDrawFlags, {0xC2});
    ASSERT_TRUE(m.frame(kGrabber).ok);                  // the last ground frame only moves on
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2);
    m.frames_until(kGrabber, [&] { return m.field(kState) == 13; }, 100);
    EXPECT_EQ(m.field(kState), 13);
    m.write(kCharacter + kSubState, {1});
    const auto held = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kSubState), 2);
    EXPECT_EQ(m.bytes(kRecord, 0x40), held);
}

// States 2-4, 6 and 7 do nothing.
TEST(DroppingGrabber, IdleStates) {
    for (uint8_t state : {2, 3, 4, 6, 7}) {
        Grabber m;
        m.field(kState, state);
        m.field(kCounter, 5);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kGrabber).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
    }
}

// Defeat counts the spawner down and frees it; the knocked-away fall frees
// it without counting.
TEST(DroppingGrabber, Ends) {
    Grabber m;
    m.field(kState, 10);
    m.write(kEnemyCount, {2});
    ASSERT_TRUE(m.frame(kGrabber, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.at(0xD6, kY), 2);
    EXPECT_EQ(m.at(0xD6, kRelated2 + 1), 0);
    EXPECT_EQ(m.read(kEnemyCount), 2) << "an uncounted defeat";

    Grabber f;
    f.field(kState, 5);
    // Speed 0x0100 is one pixel a frame downwards, so from height 0 the fall ends in its first
    // frame.
    f.field(kSpeedZ, {0x00, 0x01});
    ASSERT_TRUE(f.frame(kGrabber).ok);
    EXPECT_EQ(f.field(kEnabled), 0);
    EXPECT_EQ(f.at(0xD6, kY), 3);
    EXPECT_EQ(f.at(0xD6, kRelated2 + 1), 0);
}

// Frozen nothing happens; knocked back it moves; launched it shakes first
// and keeps its spawner's link.
TEST(DroppingGrabber, StatusesAndLaunch) {
    Grabber m;
    m.field(kState, 9);
    m.place(0x40, 0x50, 0xE0);
    m.field(kKnockbackAngle, 0x08);
    m.field(kKnockbackCounter, 4);
    const auto before = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.frame(kGrabber, 2).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    // Angle 0x08 points right: x gains two pixels, while y and the height stay, as the fall does
    // not run in this frame.
    ASSERT_TRUE(m.frame(kGrabber, 5).ok);
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.field(kZ), 0xE0);

    Grabber l;
    l.field(kState, 5);
    l.place(0x40, 0x50);
    // While this counter runs the record shakes sideways and is not yet freed, unlike the fall
    // with the counter at 0.
    l.field(kCounter2, 2);
    ASSERT_TRUE(l.frame(kGrabber).ok);
    EXPECT_EQ(l.field(kEnabled), 1);
    EXPECT_EQ(l.field(kCounter2), 1);
    EXPECT_EQ(l.field(kX), 0x52);
    EXPECT_EQ(l.at(0xD6, kRelated2 + 1), kPage);
}

// Defeated with no spawner: gone, with nothing else written.
TEST(DroppingGrabber, DefeatWithoutASpawner) {
    Grabber m;
    m.field(kRelated, {0, 0});
    m.field(kState, 10);
    // With a null link, a write through it would land in the cartridge's control registers near
    // 0x0000, where a value without 0x0A in its low nibble turns the RAM off. Starting with the
    // RAM on makes such a write visible.
    m.write(0x0000, {0x0A});                 // cartridge RAM on
    ASSERT_TRUE(m.translated()->ram_enabled);
    ASSERT_TRUE(m.frame(kGrabber, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_TRUE(m.translated()->ram_enabled);
    EXPECT_EQ(m.mapped_bank(), 0x0C);
    EXPECT_EQ(m.at(0xD6, kY), 3);
}

// The visibility rule by z, as the fall calls it (E on z).
TEST(DroppingGrabber, VisibilityByHeight) {
    // The toggled rows start visible, so that leaving or setting the flag would fail them; the
    // untouched rows start hidden, so that toggling or setting would.
    const struct {
        uint8_t z, before, after;
    } cases[] = {
        {0x00, 0x41, 0x41}, {0x01, 0xC1, 0x41}, {0xB7, 0xC1, 0x41}, {0xB8, 0x41, 0xC1},
        {0xBB, 0x41, 0xC1}, {0xBC, 0x41, 0x41}, {0xFF, 0x41, 0x41},
    };
    for (const auto& k : cases) {
        Grabber m;
        m.field(kZ, k.z);
        m.field(kDrawFlags, k.before);
        m.sp(kStack);
        m.regs(k.z, 0x0C, 0x0E, kPage, 0x8F, kPage, 0x95);
        ASSERT_TRUE(m.call(0x6294).ok);
        EXPECT_EQ(m.field(kDrawFlags), k.after) << std::hex << int(k.z);
    }
}

} // namespace
