; Animation data for the ids under test, in bank 0x0C where the animation
; player reads it: every id has animations 0-7, animation n one step of 0x80
; ticks with parameter n that repeats, so anim_param names the animation
; started last and anim_counter counts the ticks since.
    .include "shared_names.inc"
    .bank $0C
    .org $6DF7
test_animation_table:
    .dw test_animations, test_animations, test_animations, test_animations ; 00-03
    .dw test_animations, test_animations, test_animations, test_animations ; 04-07
    .ds 2 * ($30 - 8), 0
    .dw test_animations, test_animations, test_animations, test_animations ; 30-33
    .dw test_animations, test_animations, test_animations, test_animations ; 34-37
    .dw test_animations, test_animations, test_animations, test_animations ; 38-3B
    .dw test_animations, test_animations, test_animations, test_animations ; 3C-3F
    .dw test_animations, test_animations, test_animations, test_animations ; 40-43
    .dw test_animations, test_animations, test_animations, test_animations ; 44-47
    .dw test_animations, test_animations, test_animations, test_animations ; 48-4B
    .org $6EF7
test_frame_table:
    .ds 2 * $30, 0
    .dw test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames
    .dw test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames
    .dw test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames
    .dw test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames, test_frames

    .org $7400
test_animations:
    .dw .a0, .a1, .a2, .a3, .a4, .a5, .a6, .a7
.a0: .db $80, 0, 0, $FF, $FC
.a1: .db $80, 0, 1, $FF, $FC
.a2: .db $80, 0, 2, $FF, $FC
.a3: .db $80, 0, 3, $FF, $FC
.a4: .db $80, 0, 4, $FF, $FC
.a5: .db $80, 0, 5, $FF, $FC
.a6: .db $80, 0, 6, $FF, $FC
.a7: .db $80, 0, 7, $FF, $FC
test_frames:
    .dw $4000
