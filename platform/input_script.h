// Scripted joypad input and the recording of live input.
#pragma once

struct GBContext;

// Per event poll: this poll's script masks, then the recording step.
void input_script_poll(GBContext* ctx);
void input_record_poll(GBContext* ctx);
void close_input_record_file();
