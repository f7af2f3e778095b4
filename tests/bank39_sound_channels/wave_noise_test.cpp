#include "tests/bank39_sound_channels/channel_fixture.h"
