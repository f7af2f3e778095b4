; The hittable records (class 0x80 of pages D0-DF): their allocation, the
; change of a record into another kind in place, the runner that the frame
; routines call once per world update, the dispatch of a record to the
; behaviour of its id, and the clears the game uses when rooms and scenes
; start. The behaviours live in banks 0x0C-0x0F; each returns with RET into
; the loop that dispatched it and leaves its bank mapped.
    .include "shared_names.inc"
    .bank 0

; A new counted record: as func_2e15, and enemy_count + 1 when one was free.
    .org $2E08
func_2e08:
    call func_2e15
    ret nz
    ld a, [enemy_count]
    inc a
    ld [enemy_count], a
    xor a
    ret
    .assert $ == $2E15

; The first free record from page D0 upward gets enabled = 1: Z, A = 0, HL =
; its id field. All in use: NZ, A = 0xE0, HL = 0xE080. BC, DE kept.
func_2e15:
    ld hl, object_records + hittable_object
.page:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    bit 5, h                ; 0xE0 is past the last page
    jr z, .page
    ld a, h
    ret
.free:
    inc [hl]
    jp hittable_record_taken
    .assert $ <= $2E28, "the allocation runs into the deletion"

; Record D:0x80 starts over as id B, sub_id C at the place it had, keeping
; bits 0, 1 and 4-6 of enabled; everything else is cleared with the record.
; HL = its sub_id field, E = 0x80, BC and D kept.
    .org $2E3A
func_2e3a:
    push bc
    ld h, d
    ld l, hittable_object + obj_enabled
    ld b, [hl]
    ld l, hittable_object + obj_y
    ld c, [hl]
    push bc
    ld l, hittable_object + obj_x
    ld b, [hl]
    ld l, hittable_object + obj_z
    ld c, [hl]
    push bc
    call func_2e28          ; out of the block list, all zero
    pop bc
    ld h, d
    ld l, hittable_object + obj_z
    ld [hl], c
    ld l, hittable_object + obj_x
    ld [hl], b
    pop bc
    ld l, hittable_object + obj_y
    ld [hl], c
    ld a, b
    and $73
    pop bc
    ld l, e                 ; func_2e28 leaves E = 0x80
    ld [hl+], a
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ == $2E63

; The restricted loop: only records not yet set up (state and sub_state 0)
; are run; every enabled record shows its own attributes again.
func_2e63:
    ld a, hittable_object
    ldh [active_object_class], a
    ld d, high(object_records)
.page:
    ld a, d
    ldh [active_object_page], a
    ld e, hittable_object + obj_enabled
    ld a, [de]
    and a
    jr z, .next
    ld h, d
    ld l, hittable_object + obj_state
    ld a, [hl+]
    or [hl]
    call z, func_2ee8
    ld h, d
    ld l, hittable_object + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
.next:
    inc d
    ld a, d
    cp high(object_records_end)
    jr nz, .page
    ret
    .assert $ == $2E86

; Run every hittable record once: restricted during a room change or
; scroll, a text box, a freeze of the hittable kind or a palette fade.
func_2e86:
    ld a, [screen_transition]
    and $0E
    jr nz, func_2e63
    ld a, [text_box_open]
    and a
    jr nz, func_2e63
    ld a, [freeze_flags]
    and $84
    jr nz, func_2e63
    ld a, [palette_fade_kind]
    and a
    jr nz, func_2e63
    .assert $ == $2EA0
; The unrestricted loop: each enabled record runs, loses this frame's
; collision mark and counts its invincibility; a positive count flashes the
; record with palette 5 (2 when its own palette is 5) four frames in eight.
func_2ea0:
    ld a, hittable_object
    ldh [active_object_class], a
    ld d, high(object_records)
.page:
    ld a, d
    ldh [active_object_page], a
    ld e, hittable_object + obj_enabled
    ld a, [de]
    and a
    jr z, .next
    call func_2ee8
    ld h, d
    ld l, hittable_object + obj_collision_result
    res 7, [hl]
    inc l                   ; invincible_counter
    ld a, [hl]
    and a
    jr z, .own
    rlca
    jr c, .negative         ; counts up to 0 without flashing
    dec [hl]
    jr z, .own
    ld a, [frame_tick]
    and $04
    jr nz, .own
    ld l, hittable_object + obj_attributes_base
    ld a, [hl+]
    and $07
    cp $05
    ld b, $05
    jr nz, .flash
    ld b, $02
.flash:
    ld a, [hl]
    and $F8
    or b
    ld [hl], a
    jr .next
.negative:
    inc [hl]
.own:
    ld l, hittable_object + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
.next:
    inc d
    bit 5, d                ; 0xE0 is past the last page
    jr z, .page
    ret
    .assert $ == $2EE8

; Record D:0x80 to the behaviour of its id: its status (func_2844), the
; bank of its id mapped, then a jump with A = C = the status (Z for 0), B =
; the bank, E = the id and HL = the behaviour's address. An id from 0x80
; runs the entry of its low seven bits, as the doubling reads it, in the
; bank those bits choose (as the game's does for ids from 0xF0).
func_2ee8:
    call func_2844          ; status into C
    ld h, d
    ld l, hittable_object + obj_id
    ld a, [hl]
    ld e, a
    and $7F
    ld b, $0F
    cp $08
    jr c, .bank
    ld b, $0E
    cp $70
    jr nc, .bank
    dec b                   ; 0x0D
    cp $30
    jr nc, .bank
    dec b                   ; 0x0C
.bank:
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, e
    add a, a
    ld hl, object80_handler_table
    rst $10
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    and a
    jp hl
    .assert $ <= $2F16, "the dispatch runs into its handler table"

; The behaviour of each id, in the bank its id selects (0x00-0x07 bank
; 0x0F, 0x08-0x2F 0x0C, 0x30-0x6F 0x0D, 0x70-0x7F 0x0E); func_3016 does
; nothing.
    .org $2F16
object80_handler_table:
    .dw func_0f_5834, func_0f_45a2, func_0f_5835, func_0f_4a65 ; 00-03
    .dw func_0f_506b, func_0f_5c9b, func_0f_66d5, func_0f_6d54 ; 04-07
    .dw func_0c_450f, func_0c_45ab, func_0c_46e6, func_0c_47ab ; 08-0B
    .dw func_0c_498a, func_0c_4a96, func_0c_4bbd, func_0c_681c ; 0C-0F
    .dw func_0c_4e2a, func_0c_6a14, func_0c_5021, func_0c_50a2 ; 10-13
    .dw func_0c_51f3, func_0c_5354, func_0c_53ba, func_0c_545c ; 14-17
    .dw func_0c_565a, func_0c_511b, func_0c_5734, func_0c_57c9 ; 18-1B
    .dw func_0c_6c61, func_0c_58cb, func_0c_5a8b, func_3016 ; 1C-1F
    .dw func_0c_498a, func_0c_4a21, func_0c_498a, func_0c_5c14 ; 20-23
    .dw func_0c_5cb8, func_0c_5f6a, func_3016, func_0c_5fe6 ; 24-27
    .dw func_0c_6139, func_0c_62a4, func_0c_639e, func_0c_4bbd ; 28-2B
    .dw func_0c_6517, func_0c_65a4, func_0c_6699, func_0c_6726 ; 2C-2F
    .dw func_0d_450f, func_0d_45e4, func_0d_473b, func_0d_488d ; 30-33
    .dw func_0d_494c, func_0d_4b26, func_0d_4dc3, func_0d_4ff8 ; 34-37
    .dw func_0d_502a, func_0d_5175, func_0d_549c, func_0d_4ecb ; 38-3B
    .dw func_0d_6bbd, func_0d_5586, func_0d_57cd, func_3016 ; 3C-3F
    .dw func_0d_58d8, func_0d_5b5a, func_3016, func_0d_5d6a ; 40-43
    .dw func_3016, func_0d_5e80, func_0d_6d8a, func_0d_6fa5 ; 44-47
    .dw func_0d_5665, func_0d_5586, func_0d_5586, func_0d_6008 ; 48-4B
    .dw func_0d_5b5a, func_0d_60cf, func_0d_6104, func_0d_616c ; 4C-4F
    .dw func_0d_6320, func_0d_63c8, func_0d_6562, func_0d_669d ; 50-53
    .dw func_0d_7099, func_0d_73e9, func_0d_7552, func_3016 ; 54-57
    .dw func_0d_6777, func_0d_6866, func_0d_689a, func_0d_761e ; 58-5B
    .dw func_0d_7642, func_0d_691d, func_0d_69e7, func_0d_7671 ; 5C-5F
    .dw func_0d_6a5f, func_3016, func_3016, func_3016 ; 60-63
    .dw func_3016, func_3016, func_3016, func_3016 ; 64-67
    .dw func_3016, func_3016, func_3016, func_3016 ; 68-6B
    .dw func_3016, func_3016, func_3016, func_3016 ; 6C-6F
    .dw func_0e_45a2, func_0e_4834, func_0e_49fd, func_0e_4d66 ; 70-73
    .dw func_0e_5150, func_0e_55d3, func_0e_5beb, func_0e_6084 ; 74-77
    .dw func_0e_634e, func_0e_6725, func_0e_6a73, func_0e_6ce3 ; 78-7B
    .dw func_0e_732c, func_0e_77a9, func_0e_5d6f, func_0e_7b41 ; 7C-7F
    .assert $ == $3016

; The behaviour of ids without one.
func_3016:
    ret
    .assert $ == $3017

; Clear every object record (WRAM bank 1, SVBK left 0), then the room and
; screen-transition block.
    .org $3525
func_3525:
    call func_3519
    .assert $ == $3528
; Clear 0xCD00-0xCD2F; the graphics sets last loaded become 0xFF (but
; 0xCD29), so the next room load loads them again.
func_3528:
    ld hl, screen_transition
    ld b, $30
    call func_044b
    ld a, $FF
    ld [loaded_gfx_sets], a
    ld [loaded_gfx_sets + 2], a
    ld [loaded_gfx_sets + 3], a
    ret
    .assert $ == $353C, "the block clear runs into the flag bits"

; Clear the scripted records of pages D2-DF (0xD040 and 0xD140 stay).
; D = A = 0xE0, Z.
    .org $3554
func_3554:
    ld d, high(item_use_records)
.page:
    ld h, d
    ld l, scripted_object
    ld bc, object_record_size << 8
    call func_044b          ; 0x40 bytes
    inc d
    ld a, d
    cp high(object_records_end)
    jr nz, .page
    ret
    .assert $ == $3566
