; Object drawing. Once a frame the pass sorts the visible records into four
; draw lists by priority, places each on the screen from its room position
; and the camera, adds its ground effects, appends its sprite layout to the
; shadow OAM and hides every slot it did not fill. The sprite list writers
; serve menus and screens that draw without a record.
;
; Shadow OAM: 0xCB00-0xCB9F, filled up to shadow_oam_fill (0xFF9D; 0xA0 =
; full). The draw lists (0xC500, 4 x 16 entries) hold the address of each
; record's y; their counts are at 0xFF9F-0xFFA2.
    .include "shared_names.inc"
    .bank 0

; Sprite list at HL in OAM coordinates, with no offset.
    .org $0D3A
func_0d3a:
    ld bc, $0000

; Sprite list at HL with y offset B and x offset C. An entry off screen uses
; no slot. B and C kept.
func_0d3d:
    ldh a, [shadow_oam_fill]
    cp $A0
    ret nc
    ld e, a
    ld d, high(shadow_oam)
    ld a, [hl+]
    and a
    ret z
    ldh [hram_temp + 1], a  ; entries left
.entry:
    ld a, [hl+]
    add a, b
    ld [de], a
    cp $A0
    ld a, [hl+]
    jr nc, .off
    add a, c
    cp $A8
    jr nc, .off
    inc de
    ld [de], a
    inc de
    ld a, [hl+]
    ld [de], a
    inc de
    ld a, [hl+]
    ld [de], a
    inc de
    ld a, e
    ldh [shadow_oam_fill], a
    cp $A0
    ret z                   ; full: the rest of the list is dropped
.next:
    ldh a, [hram_temp + 1]
    dec a
    ldh [hram_temp + 1], a
    jr nz, .entry
    ret
.off:
    inc hl
    inc hl
    ld a, $E0               ; the slot stays hidden until an entry takes it
    ld [de], a
    jr .next
    .assert $ <= $0D76, "the sprite list runs into the drawing pass"

; The drawing pass, once a frame. The ROM bank mapped on entry is mapped
; again on exit.
    .org $0D76
func_0d76:
    ld hl, object_draw_skip
    bit 0, [hl]
    ret nz
    ld [hl], $FF
; The pass without the once-a-frame check.
func_0d7e:
    ldh a, [rom_bank_shadow]
    push af
    call func_1046
    ; The player-side records come last, so they stand behind the others of
    ; their priority; while a text box is open, only the controlled one.
    ld de, object_records + player_object
.player:
    ld b, player_object + obj_y
    call func_1076
    ld a, [text_box_flags]
    bit 2, a
    jr nz, .listed
    inc d
    ld a, d
    cp high(player_side_records)
    jr nz, .player
.listed:
    ld a, $13               ; the ground-effect layouts
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [frame_tick]      ; the ripple moves every 8 frames
    rrca
    rrca
    rrca
    and $03
    add a, a
    add a, $5F              ; ground_ripple_table, 13:405F
    ld l, a
    ld h, $40
    ld a, [hl+]
    ld [ground_ripple_pointer], a
    ld a, [hl]
    ld [ground_ripple_pointer + 1], a
    ld hl, object_position_hook ; JP 0F50
    ld [hl], $C3
    inc l
    ld [hl], $50
    inc l
    ld [hl], $0F
    ld a, [screen_transition]
    cp $08
    jr nz, .walk
    ; A room change in progress: positions are taken against the two rooms'
    ; offset, which records of the old room move with.
    dec l
    ld [hl], $8F            ; JP 0F8F
    ld a, $01
    ldh [hram_temp], a      ; the enabled bit that selects the offset
    ld a, [large_room_mode]
    and a
    ld a, [transition_direction]
    jr z, .small
    add a, $04
.small:
    add a, a
    add a, a
    ld hl, transition_offset_table
    rst $10
    ld de, hram_temp + 6
    ld b, $04
.offset:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .offset
.walk:
    ld hl, object_draw_lists ; list 0 first
.list_entry:
    ld a, [hl]
    and a
    call nz, func_0e3b
    inc l
    inc l
    bit 7, l
    jr z, .list_entry
    ld hl, extra_sprite_list ; the shadows, behind all else
.extra:
    ldh a, [extra_sprite_fill]
    add a, low(extra_sprite_list)
    cp l
    jr z, .hide
    ld a, [hl+]
    ldh [hram_temp + 2], a
    ld a, [hl+]
    ldh [hram_temp + 3], a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    push hl
    ld h, a
    ld l, e
    call func_0ea4
    pop hl
    jr .extra
.hide:
    ldh a, [shadow_oam_fill]
    cp $A0
    jr nc, .done
    ld l, a
    ld h, high(shadow_oam)
.off_screen:
    ld [hl], $E0
    ld a, l
    add a, $04
    ld l, a
    cp $A0
    jr c, .off_screen
.done:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $0E3B, "the drawing pass runs into the entry writer"

; One draw-list entry (HL = the entry, A = its first byte): the record's
; layout at its screen position. The entry is cleared in any case.
    .org $0E3B
func_0e3b:
    push hl
    inc l
    ld h, [hl]
    ld l, a                 ; HL = the record's y
    call object_position_hook
    jr nc, .done
    ld a, [hl+]             ; attributes: XORed into every sprite's
    ldh [hram_temp + 5], a
    ld a, [hl+]             ; tile_base
    ldh [hram_temp + 4], a
    ld a, [hl+]             ; sprite_layout_pointer: bits 15-14 = bank - 0x12
    ld e, a
    ld a, [hl]
    ld d, a
    rlca
    rlca
    and $03
    add a, $12
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, d
    and $3F
    or $40
    ld h, a
    ld l, e
    ld a, [hl+]
    and a
    jr z, .done
    ld c, a                 ; sprites left
    ldh a, [shadow_oam_fill]
    cp $A0
    jr nc, .done
    ld e, a
    ld d, high(shadow_oam)
.sprite:
    ldh a, [hram_temp + 2]
    add a, [hl]
    inc hl
    ld [de], a              ; y; a slot past the fill is hidden by the pass
    cp $A0
    jr nc, .off_y
    ldh a, [hram_temp + 3]
    add a, [hl]
    inc hl
    cp $A8
    jr nc, .off_x
    inc e
    ld [de], a
    inc e
    ldh a, [hram_temp + 4]
    add a, [hl]
    inc hl
    ld [de], a
    inc e
    ldh a, [hram_temp + 5]
    xor [hl]
    inc hl
    ld [de], a
    inc e
    ld a, e
    cp $A0
    jr z, .full
.next:
    dec c
    jr nz, .sprite
.full:
    ld a, e
    ldh [shadow_oam_fill], a
.done:
    pop hl
    ld [hl], $00
    ret
.off_y:
    inc hl
.off_x:
    inc hl
    inc hl
    jr .next
    .assert $ <= $0EA4, "the entry writer runs into the ground layouts"

; A bank-0x13 layout at HL, at 0xFF8C/0xFF8D: all of it or nothing, without
; tile base, attribute mask or range test.
    .org $0EA4
func_0ea4:
    ld a, $13
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [hl+]
    and a
    ret z
    ld c, a
    ldh a, [shadow_oam_fill]
    ld e, a
    ld a, $A0
    sub e
    rrca
    rrca                    ; free slots
    cp c
    ret c
    ld d, high(shadow_oam)
.sprite:
    ldh a, [hram_temp + 2]
    add a, [hl]
    inc hl
    ld [de], a
    inc e
    ldh a, [hram_temp + 3]
    add a, [hl]
    inc hl
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    dec c
    jr nz, .sprite
    jr fill_from_e
    .assert $ <= $0ED2, "the ground layouts run into the ground effects"

; Ground effects of a record whose draw_flags ask for them: E = z, B = the
; vertical reference, HL inside the record. A shadow under an airborne
; record, grass or a ripple under one standing on those tiles. E comes back
; one more on a ripple, which draws the record a pixel lower.
    .org $0ED2
func_0ed2:
    ld a, [room_properties]
    bit 5, a
    ret nz
    ld a, b
    cp $97
    ret nc
    bit 7, e
    jr nz, .airborne
    ld a, [screen_transition]
    cp $08
    ret z
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ld b, [hl]              ; y
    inc l
    inc l
    ld c, [hl]              ; x
    ld a, b                 ; the cell under the feet
    add a, $05
    and $F0
    ld l, a
    ld a, c
    swap a
    and $0F
    or l
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    sub $F8
    ret c
    cp $02
    jr c, .grass            ; 0xF8, 0xF9
    cp $05
    ret nc                  ; 0xFA-0xFC: water
    inc e
    ld hl, ground_ripple_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr .draw
.grass:
    ld a, b                 ; the blades sway as the record moves
    xor c
    and $04
    ld a, [ground_overlay_variant]
    jr z, .still
    add a, $24
.still:
    ld hl, $4005            ; ground_overlay_layouts
    rst $10
.draw:
    push de
    call func_0ea4          ; in front of the record: lower slots
    pop de
    ret
.airborne:
    ; Every other frame, odd and even pages in turn; the shadow stays at the
    ; ground position. The list holds 16: later shadows are dropped.
    ld a, [frame_tick]
    xor h
    rra
    ret nc
    ldh a, [extra_sprite_fill]
    add a, low(extra_sprite_list)
    ret c
    ld l, a
    ld h, high(extra_sprite_list)
    ldh a, [hram_temp + 2]
    ld [hl+], a
    ldh a, [hram_temp + 3]
    ld [hl+], a
    xor a                   ; shadow_layout, 13:4000
    ld [hl+], a
    ld [hl], $40
    ld a, l
    sub low(extra_sprite_list) - 1
    ldh [extra_sprite_fill], a
    ret

fill_from_e:
    ld a, e
    ldh [shadow_oam_fill], a
    ret
    .assert $ <= $0F50, "the ground effects run into the positioning"

; Position in normal play (HL = the record's y): 0xFF8C/0xFF8D = the base of
; its sprites. Carry set = draw, with HL = its attributes.
    .org $0F50
func_0f50:
    ldh a, [camera_y]       ; also the ground effects' reference
    ld b, a
    ld a, [hl+]
    sub b
    add a, $10
    ldh [hram_temp + 2], a
    inc l
    ldh a, [camera_x]
    ld c, a
    ld a, [hl+]
    sub c
    ldh [hram_temp + 3], a
; The rest of the positioning: B = the vertical reference, HL = y + 3.
position_tail:
    inc l
    ld e, [hl]              ; z
    ld a, l
    add a, obj_draw_flags - obj_z
    ld l, a                 ; draw_flags
    ld a, [hl]
    rla
    ret nc                  ; not visible
    rla
    push hl
    call c, func_0ed2
    pop hl
    ldh a, [hram_temp + 2]
    add a, e                ; z lifts the sprites off the ground
    ldh [hram_temp + 2], a
    inc l
    inc l
    scf
    ret
    .assert $ <= $0F7D, "the positioning runs into its second entry"

    .org $0F7D
func_0f7d:
    jr func_0f50

; Position during a room change (screen_transition 8), in 16 bits so that
; records of both rooms can be culled: visible within -32..175 in y and
; -24..183 in x. A record that leaves with enabled bit 1 set stays hidden.
    .org $0F8F
func_0f8f:
    ld a, l
    sub obj_y
    ld l, a                 ; enabled
    ld a, [hl]
    and $03
    cp $03
    jr nz, .moving
    ld a, l
    add a, obj_y
    ld l, a
    jr func_0f50
.moving:
    ldh a, [hram_temp]
    and [hl]
    push af                 ; NZ: moves with the old room's offset
    ld a, l
    add a, obj_y
    ld l, a
    ld a, [hl+]
    add a, $10
    ld e, a
    ld d, $00
    rl d                    ; DE = y + 16
    inc l
    ld c, [hl]
    ld b, $00               ; BC = x
    pop af
    jr z, .camera
    push hl
    ld hl, hram_temp + 6    ; the transition offset, y then x
    ld a, [hl+]
    add a, e
    ld e, a
    ld a, [hl+]
    adc a, d
    ld d, a
    ld a, [hl+]
    add a, c
    ld c, a
    ld a, [hl]
    adc a, b
    ld b, a
    pop hl
.camera:
    push hl
    ld hl, camera_y         ; the camera, y then x, 16 bits each
    ld a, e
    sub [hl]
    ld e, a
    inc l
    ld a, d
    sbc a, [hl]
    ld d, a
    inc l
    ld a, c
    sub [hl]
    ld c, a
    inc l
    ld a, b
    sbc a, [hl]
    ld b, a
    pop hl
    ld a, e
    ldh [hram_temp + 2], a
    add a, $20
    ld e, a
    ld a, d
    adc a, $00
    jr nz, .hidden
    ld a, e
    cp $D0
    jr nc, .hidden
    ld a, c
    ldh [hram_temp + 3], a
    add a, $18
    ld c, a
    ld a, b
    adc a, $00
    jr nz, .hidden
    ld a, c
    cp $D0
    jr nc, .hidden
    ldh a, [hram_temp + 2]
    ld b, a                 ; the screen y is the ground effects' reference
    inc l
    jp position_tail
.hidden:
    ld a, l
    and $C0
    ld l, a
    bit 1, [hl]
    jr z, .gone
    or obj_draw_flags
    ld l, a
    ld [hl], $00            ; draw_flags
.gone:
    xor a
    ret
    .assert $ <= $1026, "the room-change positioning runs into its offsets"

    .org $1026
; Offsets of the old room during a room change by direction (y, x; 16 bits):
; small rooms, then large rooms.
transition_offset_table:
    .dw $FF80, $0000
    .dw $0000, $00A0
    .dw $0080, $0000
    .dw $0000, $FF60
    .dw $FF50, $0000
    .dw $0000, $00F0
    .dw $00B0, $0000
    .dw $0000, $FF10
    .assert $ == $1046, "eight offsets"

; Build the draw lists: records of classes 0x00 (pages D6-DF), 0x80, 0xC0
; and 0x40, in this order, pages ascending.
func_1046:
    xor a
    ldh [extra_sprite_fill], a
    ldh [draw_list_counts], a
    ldh [draw_list_counts + 1], a
    ldh [draw_list_counts + 2], a
    ldh [draw_list_counts + 3], a
    ld de, player_side_records
    call offer_pages
    ld de, object_records + hittable_object
    call offer_pages
    ld de, object_records + secondary_object
    call offer_pages
    ld de, object_records + scripted_object
; Records of class E from page D up to page DF.
offer_pages:
    ld a, e
    add a, obj_y
    ld b, a
    call func_1076
    inc d
    ld a, d
    cp high(object_records_end)
    jr nz, offer_pages
    ret
    .assert $ <= $1076, "the list builder runs into the list entry"

; Record D:E into the list of its priority as [B][D] (B = E + 0x0B), when it
; is in use and visible and the list has room. B, D and E kept.
    .org $1076
func_1076:
    ld a, [de]              ; enabled
    and a
    ret z
    ld hl, obj_draw_flags
    add hl, de
    ld a, [hl]
    add a, a
    ret nc
    and $06
    rrca                    ; priority p
    ld l, a
    add a, low(draw_list_counts)
    ld c, a
    ldh a, [c]
    cp $10
    ret nc                  ; sixteen already: not drawn this frame
    ld h, a
    inc a
    ldh [c], a
    ld a, l
    swap a
    add a, h
    add a, a                ; 32 x p + 2 x index
    ld l, a
    ld h, high(object_draw_lists)
    ld [hl], b
    inc l
    ld [hl], d
    ret
    .assert $ <= $109A, "the list entry runs into the room records"
