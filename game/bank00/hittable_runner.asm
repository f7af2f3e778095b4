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
    inc l
    xor a
    ret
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
; the bank, E = the id and HL = the behaviour's address. Ids from 0x80 lie
; past the handler table: they run no behaviour, as the empty ids, with
; bank 0x0E left mapped.
func_2ee8:
    call func_2844          ; status into C
    ld h, d
    ld l, hittable_object + obj_id
    ld a, [hl]
    ld e, a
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
    ret c                   ; back to the loop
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
    .dw $5834, $45A2, $5835, $4A65, $506B, $5C9B, $66D5, $6D54 ; 00-07
    .dw $450F, $45AB, $46E6, $47AB, $498A, $4A96, $4BBD, $681C ; 08-0F
    .dw $4E2A, $6A14, $5021, $50A2, $51F3, $5354, $53BA, $545C ; 10-17
    .dw $565A, $511B, $5734, $57C9, $6C61, $58CB, $5A8B, func_3016 ; 18-1F
    .dw $498A, $4A21, $498A, $5C14, $5CB8, $5F6A, func_3016, $5FE6 ; 20-27
    .dw $6139, $62A4, $639E, $4BBD, $6517, $65A4, $6699, $6726 ; 28-2F
    .dw $450F, $45E4, $473B, $488D, $494C, $4B26, $4DC3, $4FF8 ; 30-37
    .dw $502A, $5175, $549C, $4ECB, $6BBD, $5586, $57CD, func_3016 ; 38-3F
    .dw $58D8, $5B5A, func_3016, $5D6A, func_3016, $5E80, $6D8A, $6FA5 ; 40-47
    .dw $5665, $5586, $5586, $6008, $5B5A, $60CF, $6104, $616C ; 48-4F
    .dw $6320, $63C8, $6562, $669D, $7099, $73E9, $7552, func_3016 ; 50-57
    .dw $6777, $6866, $689A, $761E, $7642, $691D, $69E7, $7671 ; 58-5F
    .dw $6A5F, func_3016, func_3016, func_3016, func_3016, func_3016, func_3016, func_3016 ; 60-67
    .dw func_3016, func_3016, func_3016, func_3016, func_3016, func_3016, func_3016, func_3016 ; 68-6F
    .dw $45A2, $4834, $49FD, $4D66, $5150, $55D3, $5BEB, $6084 ; 70-77
    .dw $634E, $6725, $6A73, $6CE3, $732C, $77A9, $5D6F, $7B41 ; 78-7F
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
