// Id 0xDC, the room-logic objects.
#include "tests/bank15_room_logic/room_fixture.h"

namespace {

using namespace room_logic;

}  // namespace
