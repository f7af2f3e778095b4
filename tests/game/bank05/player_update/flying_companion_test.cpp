// The flying companion (id 0x0D on D100): which set-up runs the event
// state, waiting and the mount, falling into hazards of kind 1 and others,
// the ride (A starts the flight next frame, a new angle only turns), the
// rider getting off, and the arrival.
#include "player_update.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

using pu::kD000;
using pu::kD100;

// kControlled holds only the high byte of a record's address: 0xD0 stands for kD000 and 0xD1 for
// kD100. Tests that put the character on the companion therefore write 0xD1 here, and getting off
// brings back 0xD0.
constexpr uint16_t kControlled = 0xCC48, kInputAngle = 0xCC47, kPressed = 0xCC46, kButtonLock = 0xCCB1;
constexpr uint16_t kAirborne = 0xCC77;

// The routines the states hand their work to, each with the register that
// carries its argument ('-' for none), in the order a frame reached them.
const std::vector<std::pair<const char*, char>> kTraced = {
    {"func_05_47b3", '-'}, {"func_05_48bb", '-'}, {"func_05_48ef", '-'}, {"func_05_4547", 'c'},
    {"func_05_453d", 'c'}, {"func_05_4525", 'c'}, {"func_05_47f1", 'c'}, {"func_0c74", 'a'},
    {"func_2a51", 'a'},    {"func_248d", 'a'},    {"func_1f04", 'c'},    {"func_1f60", 'c'},
    {"func_05_459f", '-'}, {"func_05_4552", '-'}, {"func_05_4878", '-'}, {"func_05_4779", '-'},
    {"func_05_4665", '-'}, {"func_05_495b", '-'}, {"func_05_491f", '-'}, {"func_05_47e2", '-'},
    {"func_05_4717", '-'}, {"func_05_441e", '-'}, {"func_05_442a", '-'}, {"func_2a36", '-'},
    {"func_05_45bf", '-'}, {"func_23aa", '-'},    {"func_05_48f8", '-'}, {"func_05_4439", '-'},
    {"func_05_44b9", '-'}, {"func_05_492c", '-'}, {"func_05_493b", '-'}, {"func_05_47fd", '-'},
    {"func_1dfa", '-'},    {"func_05_7a44", '-'},
};

// Walks the recorded calls in order and keeps those whose name is in kTraced. Each is cut down to
// the part after its last underscore, so the bank is dropped, and gets its argument in hex:
// func_05_4547 entered with C = 0x13 becomes "4547/13", func_05_47b3 just "47b3". The result is
// one line separated by spaces, which the state tables compare whole, so a missing, extra or
// reordered routine fails the row.
std::string trace(const gbx::Machine& m) {
    std::string out;
    for (const gbx::Call& c : m.calls())
        for (const auto& t : kTraced) {
            if (c.name != t.first) continue;
            std::string n = c.name.substr(c.name.rfind('_') + 1);
            char buf[8] = "";
            // The register is taken from the recorded call, so it shows the value on entry.
            // Entries marked '-' leave buf empty and print the bare name.
            if (t.second != '-') snprintf(buf, sizeof buf, "/%02x", t.second == 'a' ? c.a : c.c);
            out += (out.empty() ? "" : " ") + n + buf;
        }
    return out;
}

// Wraps the shared machine with a companion record at kD100 and the character's record at kD000,
// ready for one call of frame(). Tests then overwrite single bytes, so anything they leave alone
// has the values set in the constructor.
class Machine : public pu::Machine {
public:
    // The default is a companion in state 1 at (0x57, 0x67), facing direction 1 with angle 0x08.
    // The character stands at (0x20, 0x20), well outside the 9 pixels that would start the mount,
    // so a plain frame stays in state 1. Pass another state to start elsewhere.
    explicit Machine(uint8_t state = 1) {
        // Low byte first, these two bytes spell 0xD100, the companion's record.
        write(0xFFAC, {0x00, 0xD1});
        // 0xA0 means an empty sound list: sounds() takes this byte as the end of the bytes it
        // reads from 0xC0A0.
        write(0xFFB3, {0xA0});
        // The first six bytes of the record. State is at offset 4 and sub-state at offset 5, so
        // every test begins in sub-state 0 unless it writes kSubState itself.
        ram(kD100, {1, 0x0D, 0, 0, state, 0});
        field(kD100, pu::kY, 0x57);
        field(kD100, pu::kX, 0x67);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(0xCC48, {0xD0});
        ram(0xCC47, {0xFF});
        ram(0xCC4F, {0});
        ram(0xC610, {0x0D});
        // With bit 0x80 set here the set-up leads to state 1 and not to the event. Arrival depends
        // on it when it expects state 1 at the end.
        ram(0xC645, {0x80});
        allow_fallback(6, 0x4713, 0x4723);
        // Watches the same table trace() filters by, so one new entry in kTraced is enough to have
        // a routine watched and printed.
        for (const auto& t : kTraced) watch(t.first);
    }
    void frame() { run("func_05_772b", 0xD1); }
    // Turns the default scene into the ride: state 5, the controlled record switched to 0xD1 and
    // the character's id set to 9. It overwrites the state given to the constructor, so call it
    // first and change single fields afterwards.
    void ridden() {
        ram(kD100, {3});
        ram(kD100 + 0x3C, {0xFF});
        field(kD100, pu::kState, 5);
        ram(kControlled, {0xD1});
        field(kD000, pu::kId, 9);
    }
    // Returns the sounds requested since construction, oldest first. The end byte starts at 0xA0
    // and moves up one per sound, so 0xA2 gives the two bytes at 0xC0A0 and 0xC0A1. Nothing in
    // these tests empties the list between frames, which lets a test count a sound over a whole
    // sequence.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// Runs state 0 once per row. For companion 0x0D, bit 0x20 of the events byte decides which room
// has the event: clear, it is room 0x90 and not 0x2F; set, it is 0x2F and not 0x90. Companion 0x0B
// gets it in room 0x10, where 0x0D gets none.
TEST(PlayerFlyingCompanion, SetUpChoosesTheEvent) {
    struct Case {
        uint8_t events, companion, room;
        bool event;
    } cases[] = {
        {0x80, 0x0B, 0x90, false}, {0x00, 0x0B, 0x10, true},  {0x00, 0x0D, 0x10, false},
        {0x20, 0x0D, 0x2F, true},  {0x20, 0x0D, 0x90, false}, {0x00, 0x0D, 0x90, true},
        {0x00, 0x0D, 0x2F, false},
    };
    for (const Case& c : cases) {
        Machine m(0);
        m.ram(0xC645, {c.events});
        m.ram(0xC610, {c.companion});
        m.ram(0xCC4C, {c.room});
        // A marker. The set-up must leave this byte alone on both paths, and 0x55 would show a
        // write of zero that a cleared byte would hide.
        m.field(kD100, pu::Field(0x07), 0x55);
        m.frame();
        SCOPED_TRACE(testing::Message() << std::hex << int(c.events) << " " << int(c.companion) << " " << int(c.room));
        EXPECT_EQ(m.field(kD100, pu::kState), c.event ? 0x0A : 1);
        EXPECT_EQ(m.calls_of("func_05_7a44").size(), c.event ? 1u : 0u);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), 6);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 2);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x55);
        if (!c.event) {
            // Animation numbers are a base plus the direction. The set-up has just turned the
            // companion to direction 2, so base 0x01 gives 0x03.
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x01 + 2);
            // Bit 0x40 is masked out, so the check holds whether it is set or not.
            EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x81);
        }
    }
}

// Kind 1 falls at once with animation 0x0D; other kinds slide to the
// centre, then 0x0E with sound 0x65.
TEST(PlayerFlyingCompanion, Hazards) {
    // The tile goes to 0xCF56 because the low byte is the cell: row from the high digit of Y 0x57,
    // column from the high digit of X 0x67. The frames column counts frames spent in state 4 until
    // the falling animation is set, not the frame that enters the state.
    struct Case {
        uint8_t tile, anim;
        int frames;
    } cases[] = {{0xFD, 0x0D, 1}, {0xF3, 0x0E, 5}, {0x7B, 0x0E, 5}};
    for (const Case& c : cases) {
        Machine m(1);
        m.ram(0xCF56, {c.tile});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kState), 4) << int(c.tile);
        int frames = 0;
        // The limit of 10 turns an animation that never comes into a failed count instead of an
        // endless loop.
        while (m.field(kD100, pu::kLocal30) != c.anim && frames < 10) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << int(c.tile);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, 0x80);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x65), c.anim == 0x0E ? 1 : 0);
        // Sound 0x87 belongs to entering the hazard and 0x65 to the start of animation 0x0E. The
        // list covers every frame so far, so a count of 1 also proves that neither is repeated
        // while the companion slides.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x87), 1);
    }
}

// Waiting: within 9 pixels the mount, else the hazard test.
TEST(PlayerFlyingCompanion, Waiting) {
    // Only Y differs, so dy is the whole distance. At 9 pixels the companion still waits; the
    // limit itself is outside.
    for (uint8_t dy : {4, 9}) {
        Machine m(1);
        m.field(kD000, pu::kY, uint8_t(0x57 + dy));
        m.field(kD000, pu::kX, 0x67);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), dy < 9 ? 3 : 1);
    }
}

// Ridden: A sets the flight for the next frame with sound 0x53; B gets
// off; a new angle only turns; a held one walks at 0x28.
TEST(PlayerFlyingCompanion, Ridden) {
    // The companion faces angle 0x08 in every row. The first two rows hold that same angle, which
    // alone would make it walk, and so show that a press of A or B takes the frame before any
    // movement.
    struct Case {
        uint8_t pressed, input;
        uint8_t state;
        bool moved;
    } cases[] = {{0x01, 0x08, 8, false}, {0x02, 0x08, 6, false}, {0x00, 0x10, 5, false}, {0x00, 0x08, 5, true},
                 {0x00, 0xFF, 5, false}};
    for (const Case& c : cases) {
        Machine m(5);
        m.ram(kD100, {3});
        m.ram(kD100 + 0x3C, {0xFF});
        m.ram(0xCC48, {0xD1});
        m.field(kD000, pu::kId, 9);
        m.ram(0xCC46, {c.pressed});
        m.ram(0xCC47, {c.input});
        m.frame();
        SCOPED_TRACE(testing::Message() << int(c.pressed) << " " << std::hex << int(c.input));
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        // The position is compared as a whole 16-bit word, pixel byte high and fraction low, so
        // even a move of less than a pixel counts.
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x6700, c.moved);
        if (c.state == 8) {
            EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x53}));
        }
        if (c.moved) {
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28);
        }
    }
    // Light gravity: 0x10 a frame.
    Machine m(5);
    // Height is signed and negative upwards, so 0xF0 is 16 pixels above the ground. The vertical
    // speed at offset 0x14 starts at zero, and after one frame it holds exactly one step of
    // gravity.
    m.field(kD100, pu::kZ, 0xF0);
    m.frame();
    EXPECT_EQ(m.word16(kD100 + 0x14), 0x0010);
}

// The rider gets off: the companion waits for the landing and 9 pixels.
TEST(PlayerFlyingCompanion, RiderGetsOff) {
    // Follows state 6 through its sub-states: 0 lets the rider off, 1 waits for the landing, 2
    // waits for the distance. Each frame moves on by one step at most, so the order of the writes
    // and frames below matters.
    Machine m(6);
    m.ram(kD100, {3});
    m.ram(kD100 + 0x3C, {0xFF});
    m.ram(0xCC48, {0xD1});
    m.field(kD000, pu::kId, 9);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.byte(0xCC48), 0xD0);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x01 + 1);
    // Stands in for the character's landing. Sub-state 1 waits as long as this byte is not zero.
    m.ram(0xCC77, {0});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 2);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 6) << "the character is on it";
    // From Y 0x57 to 0x20 is 55 pixels, far beyond the limit, so the next frame frees the
    // companion to wait again.
    m.field(kD000, pu::kY, 0x20);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

// The arrival: sound 0xC5, then walking in until blocked; then the set-up.
TEST(PlayerFlyingCompanion, Arrival) {
    Machine m(0x0C);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x3C);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xC5}));
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x0F + 1);
    // A solid cell in row 5, column 7, to the right of the companion. It comes into reach once the
    // point 8 pixels ahead gets to X 0x70.
    m.ram(0xCE57, {0x0C});
    int frames = 0;
    while (m.field(kD100, pu::kState) == 0x0C && frames < 80) {
        m.frame();
        frames++;
    }
    // The first frame stored 0x3C at offset 0x07. Ending in fewer frames than that shows the wall
    // stopped the walk.
    EXPECT_LT(frames, 0x3C);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

// One frame of each state: the routines it hands its work to, with their
// arguments, and what it leaves in the record.
TEST(PlayerFlyingCompanion, StateFrames) {
    // Each row is a state, an optional change to the scene, the expected line from trace() and an
    // optional check of what is left in memory. Apart from the frozen row, which calls nothing,
    // every line opens with 47b3 and closes with 48bb; what lies between is the state's own work.
    struct Case {
        const char* name;
        uint8_t state;
        std::function<void(Machine&)> setup;
        const char* calls;
        std::function<void(Machine&)> check;
    } cases[] = {
        {"frozen", 1, [](Machine& m) { m.ram(0xCCA4, {0x20}); }, "", nullptr},
        {"the player defeated", 5,
         [](Machine& m) {
             // Starts from a normal ride so that the byte at 0xCC34 is the only difference. No
             // routine of the ride shows up in the line: the frame goes straight to state 9.
             m.ridden();
             m.ram(0xCC34, {1});
         },
         "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 9); }},
        {"waiting, the rider 8 pixels off", 1,
         [](Machine& m) {
             // The last distance that still mounts. The line has 4552 where the waiting rows below
             // have the hazard test 459f, so a mount skips that test.
             m.field(kD000, pu::kY, 0x57 + 8);
             m.field(kD000, pu::kX, 0x67);
         },
         "47b3 48ef 2a36 1f60/09 4552 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 3); }},
        {"waiting, nothing near", 1,
         [](Machine& m) {
             // Markers in the two places that entering a hazard writes. Here they must survive; in
             // the hazard rows below they must be replaced.
             m.ram(kD100 + 0x37, {0x55});
             m.field(kD100, pu::Field(0x06), 0x33);
         },
         "47b3 48ef 2a36 1f60/09 459f 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x37), 0x55);
             EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x33);
         }},
        {"waiting, into a hazard", 1,
         [](Machine& m) {
             m.ram(0xCF56, {0xF3});
             m.ram(kD100 + 0x37, {0x55, 0x00});
             m.field(kD100, pu::Field(0x06), 0x33);
             m.field(kD100, pu::Field(0x07), 0x44);
             // A marker on the cartridge side. A store that went to low ROM addresses would reach
             // the mapper's RAM-enable register instead of memory, and could switch this flag off.
             m.set([](GBContext* x) { x->ram_enabled = 1; });
         },
         "47b3 48ef 2a36 1f60/09 459f 0c74/87 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 4);
             EXPECT_EQ(m.bytes(kD100 + 0x37, 2), (std::vector<uint8_t>{0x0E, 0x00}));
             EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0);
             EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x44);
             EXPECT_EQ(m.t()->ram_enabled, 1) << "no write to the mapper";
         }},
        {"waiting, into a kind-1 hazard", 1,
         [](Machine& m) {
             m.ram(0xCF56, {0xFD});
             m.field(kD100, pu::Field(0x06), 0x33);
         },
         "47b3 48ef 2a36 1f60/09 459f 0c74/87 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 4);
             EXPECT_EQ(m.bytes(kD100 + 0x37, 2), (std::vector<uint8_t>{0x0D, 0x00}));
             EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0);
         }},
        {"nothing", 2, nullptr, "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 2); }},
        {"inert", 9, nullptr, "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 9); }},
        {"nothing either", 0x0B, nullptr, "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 0x0B); }},
        {"being mounted, rider high", 3, [](Machine& m) { m.field(kD000, pu::kZ, 0xF0); }, "47b3 4878 48bb", nullptr},
        {"being mounted, rider down", 3,
         [](Machine& m) {
             // Height 0xFE is 2 pixels up and already counts as down, while 0xF0 in the row
             // before, 16 pixels up, does not.
             m.field(kD000, pu::kY, 0x57);
             m.field(kD000, pu::kX, 0x67);
             m.field(kD000, pu::kZ, 0xFE);
             // Junk in C. trace() prints C for 4547, so a leftover register would appear as /5a in
             // place of the expected /13.
             m.set([](GBContext* x) { x->c = 0x5A; });
         },
         "47b3 4878 4779 4547/13 2a51/14 48bb", [](Machine& m) { EXPECT_EQ(m.byte(kControlled), 0xD1); }},
        {"falling in, sliding", 4, [](Machine& m) { m.field(kD100, pu::kY, 0x54); }, "47b3 4665 48bb",
         [](Machine& m) { EXPECT_EQ(m.bytes(kD100 + 0x37, 2), (std::vector<uint8_t>{0x0E, 0x00})); }},
        {"falling in, first frame", 4,
         [](Machine& m) {
             // With 0x0E chosen and offset 0x3D at 1, the frame goes on past 4665 to start the
             // animation. The sliding row before it stops at 4665.
             m.ram(kD100 + 0x37, {0x0E});
             m.ram(kD100 + 0x3D, {1});
         }, "47b3 4665 495b 2a51/0e 0c74/65 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0xFF); }},
        {"falling in at once, first frame", 4, [](Machine& m) { m.ram(kD100 + 0x37, {0x0D}); }, "47b3 495b 2a51/0d 491f 2a36 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0xFF); }},
        {"falling in, sinking", 4,
         [](Machine& m) {
             m.ram(kD100 + 0x37, {0x0D});
             // 0xFF at offset 0x06 is what the first frame leaves behind. Setting it here makes
             // the animation count as started, so 2a51 must not run again.
             m.field(kD100, pu::Field(0x06), 0xFF);
         },
         "47b3 495b 491f 2a36 48bb", nullptr},
        {"falling in, sunk", 4,
         [](Machine& m) {
             m.ram(kD100 + 0x37, {0x0D});
             m.field(kD100, pu::Field(0x06), 0xFF);
             // The value 0x80 is what separates this row from the sinking one: it lets the
             // companion come back. Its animation is then 0x04, base 0x01 plus direction 3.
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
             m.ram(0xC638, {0x48, 0x68});
             m.ram(0xCC49, {0});
         },
         "47b3 495b 491f 2a36 453d/01 2a51/04 48bb", nullptr},
        {"falling in, sunk with its rider", 4,
         [](Machine& m) {
             m.ram(kD100 + 0x37, {0x0D});
             m.field(kD100, pu::Field(0x06), 0xFF);
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
             m.ram(0xC638, {0x48, 0x68});
             // The one difference from the row above. With the companion controlled, the ridden
             // base 0x13 is used, and 0x13 plus direction 3 gives 0x16.
             m.ram(kControlled, {0xD1});
             m.ram(0xCC49, {0});
         },
         "47b3 495b 491f 2a36 453d/13 2a51/16 48bb", nullptr},
        {"getting off", 6, nullptr, "47b3 23aa 45bf 4547/01 2a51/02 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider in the air", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 1);
             // Only the middle byte, 0xCC77, is set. Its neighbours stay zero, so reading the
             // wrong address would let the wait end early.
             m.ram(0xCC76, {0, 0x80, 0});
         },
         "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider in the air by another value", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 1);
             // 0x28 has bit 0x80 clear. Any value but zero has to keep the companion waiting, not
             // just one with the top bit.
             m.ram(0xCC76, {0, 0x28, 0});
         },
         "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider down", 6, [](Machine& m) { m.field(kD100, pu::kSubState, 1); }, "47b3 23aa 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 2); }},
        {"got off, rider 8 pixels off", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 2);
             m.field(kD000, pu::kY, 0x57 + 8);
             m.field(kD000, pu::kX, 0x67);
         },
         "47b3 1f60/09 459f 48bb", [](Machine& m) { EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{6, 2})); }},
        {"got off, rider 9 pixels off", 6,
         [](Machine& m) {
             // One pixel more than the row above and the wait is over: state 1, sub-state cleared,
             // and no hazard test in this frame.
             m.field(kD100, pu::kSubState, 2);
             m.field(kD000, pu::kY, 0x57 + 9);
             m.field(kD000, pu::kX, 0x67);
             m.set([](GBContext* x) { x->b = 0x5A; });
         },
         "47b3 1f60/09 48bb", [](Machine& m) { EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{1, 0})); }},
        {"got off, rider 2 pixels below and 12 to the side", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 2);
             m.field(kD000, pu::kY, 0x57 + 2);
             // Y alone is well within range. The 12 pixels in X are enough to count as away, so
             // being near takes both axes.
             m.field(kD000, pu::kX, 0x67 + 12);
         },
         "47b3 1f60/09 48bb", [](Machine& m) { EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{1, 0})); }},
        {"ledge jump, winding up", 7, [](Machine& m) { m.field(kD100, pu::Field(0x06), 5); }, "47b3 48f8 48bb", nullptr},
        {"ledge jump, the last wind-up frame", 7, [](Machine& m) { m.field(kD100, pu::Field(0x06), 1); }, "47b3 48f8 0c74/53 4547/09 2a51/0a 48bb", nullptr},
        {"ledge jump, wall behind", 7,
         [](Machine& m) {
             m.field(kD100, pu::kAngle, 0x10);
             // Makes rows 3 to 7 of the collision map solid, so there is a wall whichever cell
             // near the companion is looked at. The jump notes it as 0xC0 at offset 0x07.
             for (uint16_t a = 0xCE30; a < 0xCE80; a++) m.ram(a, {0x0F});
             m.set([](GBContext* x) { x->b = 0x5A; });
         },
         "47b3 48f8 2a36 1f04/40 4439 44b9 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0xC0); }},
        {"ledge jump, clear after a wall", 7,
         [](Machine& m) {
             m.field(kD100, pu::kAngle, 0x10);
             // The wall seen earlier, now with open ground around. This pair ends the jump; open
             // ground without the note, as in the next row, does not.
             m.field(kD100, pu::Field(0x07), 0xC0);
             // All three bytes are set, so the check can tell that landing clears 0xCC77 and
             // nothing beside it.
             m.ram(0xCC76, {0x80, 0x80, 0x80});
         },
         "47b3 48f8 2a36 1f04/40 4439 44b9 47f1/13 4547/13 2a51/14 48bb", [](Machine& m) { EXPECT_EQ(m.bytes(0xCC76, 3), (std::vector<uint8_t>{0x80, 0, 0x80})); }},
        {"ledge jump, nothing seen", 7, [](Machine& m) { m.field(kD100, pu::kAngle, 0x10); }, "47b3 48f8 2a36 1f04/40 4439 44b9 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0); }},
        {"arrival", 0x0C, [](Machine& m) { m.set([](GBContext* x) { x->c = 0x5A; }); }, "47b3 492c 47fd 1dfa 0c74/c5 4547/0f 2a51/10 48bb", nullptr},
        {"arrival, walking", 0x0C,
         [](Machine& m) {
             // kParam 1 is the walking part of the arrival; the row above, at 0, is the frame that
             // sets it up.
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
             m.field(kD100, pu::Field(0x20), 5);
         },
         "47b3 2a36 441e 4439 493b 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x20)), 4); }},
        {"arrival, walking, the animation's next entry", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
             // A count of 1 runs out in this frame, so the animation moves to its next entry. The
             // line is the same as in the row above, because that happens inside 2a36.
             m.field(kD100, pu::Field(0x20), 1);
         },
         "47b3 2a36 441e 4439 493b 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x1E); }},
        {"arrival at a blocked cell", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
             // Right of (0x58, 0x68): the cell 8 pixels on, not its own or
             // the one below that.
             m.field(kD100, pu::kY, 0x58);
             // 0x68 + 8 = 0x70 is column 7, and Y 0x58 is row 5: cell 0x57. The set-up follows in
             // the same frame, hence radius 6 and animation 0x01 + 2.
             m.field(kD100, pu::kX, 0x68);
             m.ram(0xCE57, {0x0C});
         },
         "47b3 2a36 441e 4439 493b 47fd 248d/06 4547/01 2a51/03 1dfa 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kParam), 0); }},
        {"ridden, the lock", 5,
         [](Machine& m) {
             m.ridden();
             // Only 0xCCB1 is set. The lock sends the frame to 47e2 and state 6, just as pressing
             // B does, although a direction is held.
             m.ram(0xCCB0, {0, 0x02, 0});
             m.ram(kInputAngle, {0x08});
             // Room type 1: the hazard search leaves L = 0x19, no bit of the lock.
             m.ram(0xCC4F, {1});
         },
         "47b3 1f04/10 459f 47e2 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 6); }},
        {"ridden onto a hazard", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(0xCF56, {0xF3});
         },
         "47b3 1f04/10 459f 0c74/87 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 4);
             EXPECT_EQ(m.byte(kD100 + 0x37), 0x0E);
         }},
        {"ridden toward a ledge", 5,
         [](Machine& m) {
             // The companion is in cell 0x55 and moves down, so the ledge tiles are one and two
             // rows on, at 0x65 and 0x75. Angle and direction already match the input; otherwise
             // the frame would be spent on turning.
             m.ridden();
             m.field(kD100, pu::kY, 0x58);
             m.field(kD100, pu::kX, 0x58);
             m.ram(kInputAngle, {0x10});
             m.field(kD100, pu::kAngle, 0x10);
             m.field(kD100, pu::kDirection, 2);
             m.ram(kD100 + 0x33, {0x30});
             m.ram(0xCF65, {0xDD});
             m.ram(0xCF75, {0xDD});
         },
         "47b3 1f04/10 459f 4717 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 7); }},
        {"ridden, a new angle", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kInputAngle, {0x10});
         },
         "47b3 1f04/10 459f 4525/13 2a51/15 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10); }},
        {"ridden, no angle", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kInputAngle, {0xFF});
         },
         "47b3 1f04/10 459f 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08); }},
        {"ridden, all four directions at once", 5,
         [](Machine& m) {
             m.ridden();
             // The result must equal the row without input: same calls, same angle.
             m.ram(kInputAngle, {0xAF}); // the byte past the input's angle table
         },
         "47b3 1f04/10 459f 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08); }},
        {"ridden, a step", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kInputAngle, {0x08});
         },
         "47b3 1f04/10 459f 4717 441e 4439 442a 459f 4525/13 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28); }},
        {"ridden, A", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kPressed, {0x01});
             m.field(kD100, pu::kParam, 5);
             // Markers again: the check reads three bytes in a row and wants kParam kept, state 8
             // and the sub-state cleared, so the flight begins at its first step.
             m.field(kD100, pu::kSubState, 3);
         },
         "47b3 1f04/10 459f 0c74/53 48bb", [](Machine& m) { EXPECT_EQ(m.wram(1, kD100 + 3, 3), (std::vector<uint8_t>{5, 8, 0})); }},
        {"ridden, B", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kPressed, {0x02});
         },
         "47b3 1f04/10 459f 47e2 48bb", nullptr},
        {"ridden, in the air", 5,
         [](Machine& m) {
             m.ridden();
             m.field(kD100, pu::kZ, 0xF0);
             // A is pressed but the companion is 16 pixels up. Only gravity runs, so presses count
             // on the ground alone.
             m.ram(kPressed, {0x01});
         },
         "47b3 1f04/10 48bb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each row, so nothing carries over. setup runs after the constructor
        // and can override all of its values.
        Machine m(c.state);
        if (c.setup) c.setup(m);
        m.frame();
        EXPECT_EQ(trace(m), c.calls);
        if (c.check) c.check(m);
    }
}

// The arrival's step by direction, (dy, dx): up, right, down, left.
TEST(PlayerFlyingCompanion, ArrivalSteps) {
    Machine m;
    std::vector<uint8_t> table;
    // Two signed bytes per direction, Y first, so direction d starts at offset 2 * d. Direction 1
    // reads 0x00, 0x08: the 8 pixels to the right that the arrival rows rely on. 0xF8 is -8.
    for (uint16_t i = 0; i < 8; i++) table.push_back(m.rom(5, uint16_t(0x7A3C + i)));
    EXPECT_EQ(table, (std::vector<uint8_t>{0xF8, 0x00, 0x00, 0x08, 0x08, 0x00, 0x00, 0xF8}));
}

} // namespace
