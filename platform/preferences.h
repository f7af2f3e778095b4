// The user's audio settings, savestate slot and bindings, kept between runs.
#pragma once

void load_runtime_preferences();
void save_runtime_preferences();
