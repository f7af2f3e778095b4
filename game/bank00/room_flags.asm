; Each room's persistent flag byte in room_flags (pages C7-CA of the saved
; game, the page by the room's group through the table at 0x09A8, the byte
; by the room index); the save-variant test; a room change requested from a
; 5-byte warp_request; the start of screen transition 1; and the clean-up
; of the controlled side when a sequence restarts.
    .include "shared_names.inc"
    .bank 0

; A = the current room's flag byte, HL = its address. BC kept.
    .org $1956
func_1956:
    ld a, [room_index]
    .assert $ == $1959
; The same for room A of the current group.
func_1959:
    push bc
    ld b, a
    ld a, [map_group]
    call func_1963
    pop bc
    ret
    .assert $ == $1963

; The flag byte of room B in group A: HL = its address, A = it. BC, DE
; kept.
func_1963:
    ld hl, $09A8            ; room_flags_page_table
    rst $10
    ld h, [hl]
    ld l, b
    ld a, [hl]
    ret
    .assert $ == $196B

; A = save_variant_flag, Z when 0.
func_196b:
    ld a, [save_variant_flag]
    and a
    ret
    .assert $ == $1970

; The room change of the warp_request at HL, copied whole (warp_pending
; too). A = that byte, HL + 5, B = 0; DE kept.
func_1970:
    push de
    ld de, warp_request_record
    ld b, $05
    call func_0462
    pop de
    ret
    .assert $ == $197B

; Start screen transition 1 after a short item delay. A = 1.
func_197b:
    ld a, $08
    ld [item_use_delay], a
    ld a, $01
    ld [screen_transition], a
    ret
    .assert $ == $1986

; Clear the controlled side for a restart: the item-use records ended, the
; carried record let go, the player-side records of pages D6-DF zeroed
; (without their own deletion, so their count is reset here), then the
; character landed. DE kept.
func_1986:
    push de
    call func_2b57
    call func_2b8a
    xor a
    ld [spread_shot_count], a ; the side objects' count
    ld hl, player_side_records
.page:
    ld l, player_object
    ld b, object_record_size
    call func_044b
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    pop de
    jp func_29d3
    .assert $ == $19A5
