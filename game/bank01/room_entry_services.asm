; Small services of the room loads: the room-entry object of map group 0,
; the room music request, the ground overlay variant, and the respawn
; presets that other banks reach by far call.
    .include "shared_names.inc"
    .bank 1

    .org $5C65
; A scripted object 0xE0 on entering a room of group 0, unless game flag
; 0x2F asks to skip it this once.
func_01_5c65:
    ld a, $2F
    call func_30c7
    jr z, .make
    ld a, $2F
    jp func_30d3            ; clear it
.make:
    ld a, [map_group]
    and a
    ret nz
    call func_3ac6          ; a free scripted record, HL = its id
    ret nz
    ld [hl], $E0
    ret
    .assert $ == $5C7D

; ---------------------------------------------------------------------------
    .org $5CC4
; The room's music, when game flag 0x0A allows room music at all; flag 0x0B
; plays music 0x28 as 0x27, even while room music requests are off.
func_01_5cc4:
    ld a, $0A
    call func_30c7
    ret z
    ld a, [room_music]
    cp $28
    jr nz, .music
    ld a, $0B
    call func_30c7
    ld a, $27
    jp nz, .request
.music:
    ld a, [music_playing]
    and a
    ret z                   ; room music requests are off
    ld a, [room_music]
.request:
    ld hl, music_playing
    cp [hl]
    ret z
    ld [hl], a
    jp func_0c74
    .assert $ == $5CEC

; The sprite layout drawn over records on the ground tiles: by the area
; variant in group 0 rooms that have an area.
func_01_5cec:
    ld a, [room_area_byte]
    inc a
    jr z, .index            ; no area: entry 0
    ld a, [area_variant]
.index:
    ld c, a
    ld a, [map_group]
    and a
    jr z, .group0
    ld c, 0
.group0:
    ld b, 0
    ld hl, ground_overlay_table
    add hl, bc
    ld a, [hl]
    ld [ground_overlay_variant], a
    ret
    .assert $ == $5D09

ground_overlay_table:
    .db $00, $00, $1B, $09

; ---------------------------------------------------------------------------
; Respawn preset C into respawn_record: a mask, then values for bytes 0-6,
; each stored where its mask bit (from bit 7 down) is set. DE is kept.
func_01_5d0d:
    ld a, c
    call func_01b7          ; BC = A x 8
    ld hl, respawn_preset_table
    add hl, bc
    ld a, [hl+]
    push de
    ld de, respawn_record
    ld c, a
.value:
    ld a, [hl+]
    sla c
    jr nc, .next
    ld [de], a
.next:
    inc de
    jr nz, .value           ; until the mask is used up
    pop de
    ret
    .assert $ == $5D26

respawn_preset_table:
    .db $FE, $00, $B6, $03, $02, $48, $78, $00
    .db $FE, $02, $5D, $00, $02, $68, $50, $00
    .db $DC, $00, $6F, $FF, $02, $58, $78, $FF
    .db $DC, $00, $C5, $FF, $02, $28, $48, $FF
    .assert $ == $5D46
