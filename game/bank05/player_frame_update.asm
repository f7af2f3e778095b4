; The frame update of the two player records: the record D000 (the
; controlled character, or the rider while the second character is
; controlled) and the record D100 (the second character). The home bank's
; frame routines call it first in every frame, with this bank mapped. It
; samples the input the character sees, runs D100 and then D000 through the
; handler table by id, makes an invincible D000 flash and clears the
; frame's one-frame signals.
    .include "shared_names.inc"
    .bank 5

    .org $4000
func_05_4000:
    ld hl, player_id_request
    ld a, [hl]
    ld [hl], 0
    and a
    jr z, .signals
    and $7F                 ; bit 7 only marks the request, so id 0 can be asked for
    ld [first_character_record + obj_id], a
.signals:
    xor a
    ld [item_use_direction], a
    ld [screen_exit_mode], a
    ld [player_pose_request], a
    ld hl, player_frame_status
    ld a, [hl]
    or $7F                  ; the frame's code clears the bits of what happened
    ld [hl], a
    ld hl, player_pose_owner_flags
    res 7, [hl]
    call func_05_4097
    ld hl, second_character_record
    call func_05_4061
    xor a
    ld [player_face_up], a
    ld hl, first_character_record
    call func_05_4061
    call func_05_4237
    ld a, [player_item_busy]
    ld [player_attached_page], a
    ld hl, player_direction_lock
    ld a, [hl]
    and $0F
    ld [hl], a
    xor a
    ld [item_block_signal], a
    ld [first_character_record + obj_collision_result], a
    ld [item_block_frame], a
    ld hl, item_use_delay
    ld a, [hl]
    and a
    jr z, .candidates
    dec [hl]
.candidates:
    ld hl, carry_candidate_list
    ld b, 16
    jp func_044b
    .assert $ == $4061, "the frame update runs into the record runner"

; Runs the record at HL through the handler of its id, with D = its page;
; a free record is skipped, and so is an id past the handlers. The handler
; returns to our caller.
func_05_4061:
    ld a, [hl]
    and a
    ret z
    ld a, l
    ldh [active_object_class], a
    ld a, h
    ldh [active_object_page], a
    ld d, h
    call record_runner_id
    rst $00
    .assert $ == $406F
; Handlers by id 0-0x12; the last word is the ground-type lists' address,
; never taken.
object00_handler_table_d0:
    .dw func_05_496f        ; 0 the controlled character
    .dw func_05_7cda        ; 1
    .dw func_05_6146, func_05_6146, func_05_6146 ; 2-7 the character's forms
    .dw func_05_6146, func_05_6146, func_05_6146
    .dw func_2ce9           ; 8 a scene of bank 0x06
    .dw func_05_628b        ; 9 the rider
    .dw func_05_62dc        ; 0x0A the ride
    .dw func_05_6c6a        ; 0x0B-0x0D the companions
    .dw func_05_72ce
    .dw func_05_772b
    .dw func_05_62e4        ; 0x0E the item-stealing flyer
    .dw func_2cd5, func_2cd5 ; 0x0F-0x12 bank 0x06
    .dw func_2cd5, func_2cd5
    .dw $7BAD
    .assert $ == $4097

; The input as the character sees it: live, mirrored for one frame (mode
; 2), or the recorded byte of an input list; none at all once defeated.
func_05_4097:
    ld a, [joypad_held]
    ld c, a
    ld a, [input_playback_mode]
    and a
    jr z, .sampled
    cp 2
    jr nz, .recorded
    xor a                   ; a mirror lasts one frame: its writer asks again
    ld [input_playback_mode], a
    ld a, c
    and $A0                 ; Down and Left
    rrca
    ld b, a
    ld a, c
    and $50                 ; Up and Right
    rlca
    or b
    ld b, a
    ld a, c
    and $0F
    or b
    ld c, a
    jr .sampled
.recorded:
    call func_297a
    ld c, a
.sampled:
    ld hl, player_input_held
    ld a, [player_defeated]
    and a
    jr z, .live
    xor a
    ld [hl+], a
    ld [hl+], a
    dec a
    ld [hl], a
    ret
.live:
    ld a, [hl]
    cpl
    and c
    ld [hl], c
    inc l
    ld [hl+], a             ; pressed: held now and not before
    push hl
    ld a, c
    swap a
    and $0F
    ld hl, input_angle_table
    rst $10
    ld a, [hl]
    pop hl
    ld [hl], a
    ret
    .assert $ == $40E2

; Movement angle by the d-pad nibble (8 Down, 4 Up, 2 Left, 1 Right).
; Opposite directions read as none. The table holds 15 bytes: all four
; directions at once read the first byte of the coupling step after it.
input_angle_table:
    .db $FF, $08, $18, $FF, $00, $04, $1C, $FF
    .db $10, $0C, $14, $FF, $FF, $FF, $FF
    .assert $ == $40F1

; Graphics bytes of the record on page D from its id: tile base and both
; attribute bytes; local_32 = 0xFF makes the next animation frame copy its
; tiles. E is left holding the attribute byte.
    .org $41B5
func_05_41b5:
    ld h, d
    ld l, obj_local_32
    ld [hl], $FF
    ld l, obj_id
    ld a, [hl]
    ld hl, character_gfx_table
    rst $18
    ld a, [hl+]
    ld e, [hl]
    ld h, d
    ld l, obj_tile_base
    ld [hl-], a
    ld [hl], e
    dec l
    ld [hl], e
    ret
    .assert $ == $41CB
; (tile base, attribute byte) by id.
character_gfx_table:
    .db $70, $08, $70, $08, $70, $08, $70, $08, $70, $08
    .db $70, $08, $70, $08, $70, $08, $70, $08, $70, $08
    .db $60, $0C, $60, $0B, $60, $0A, $60, $09, $60, $08
    .db $60, $0B, $60, $0A, $60, $09, $60, $08, $60, $0B
    .assert $ == $41F3

; Invincibility of the record D000: a negative count runs up without
; flashing, a positive one runs down and flashes every 4 frames.
    .org $4237
func_05_4237:
    ld hl, first_character_record + obj_invincible_counter
    ld a, [hl]
    and a
    ret z
    bit 7, a
    jr nz, func_05_4244.negative
    dec [hl]
    jr z, func_05_4244.base
    .assert $ == $4244
; The flash choice for the record of page H: the flash palette while bit 2
; of frame_tick is clear, its own attributes while it is set.
    .org $4244
func_05_4244:
    ld a, [frame_tick]
    bit 2, a
    jr nz, .base
    ld l, obj_attributes
    ld [hl], $0D            ; object palette 5 of VRAM bank 1
    ret
.negative:
    inc [hl]
.base:
    ld l, obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    ret
    .assert $ == $4256

; The runner's id (free room): A = the id of the record at HL, without bit
; 7 as the RST 00 reads it, when it has a handler; else back to the
; runner's caller.
    .org $7F6C
record_runner_id:
    ld l, obj_id
    ld a, [hl]
    and $7F
    cp $13
    ret c
    pop hl
    ret
    .assert $ == $7F76
