; The warp check of every normal play frame: a warp tile of the room type
; under the first character, or a screen-edge exit that leads through a warp
; of the room's list, starts a warp (the destination from bank 0x04's
; lists); the play state machine then takes warp_pending once the player
; code raises it.
    .include "shared_names.inc"
    .bank 1

    .org $5F68
; The edge warp of the second character, while it is the controlled one.
func_01_5f68:
    ld a, [controlled_object_page]
    rrca
    ret nc
    ld a, [screen_transition]
    and 4
    ret z
    ld a, [first_character_record + obj_state]
    cp $0A
    ret z
    ld a, [text_box_open]
    and a
    ret nz
    .assert $ == $5F7E
    call func_01_60ca
    ret nc
    jr func_01_5fe8.bit4
    .assert $ == $5F84

func_01_5f84:
    ld a, [screen_transition]
    and a
    ret z
    .assert $ == $5F89
    call func_01_5f68
    ret c
    ld a, [player_airborne]
    and $7F
    ret nz
    ld a, [mount_state]
    and a
    ret nz
    ld a, [first_character_record + obj_state]
    cp $0A
    ret z
    ld a, [text_box_open]
    and a
    ret nz
    ld a, [warp_check_disable]
    and a
    ret nz
    ld a, [first_character_record + obj_y]
    add a, 4
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    call func_1435          ; the tile at B, C
    ldh [hram_temp + 2], a  ; the probe tile
    ld a, l
    ldh [hram_temp + 3], a  ; its cell
    ld a, [screen_transition]
    and 4
    jr nz, .guarded         ; an exit request passes the guard
    .assert $ == $5FC1
    call func_01_60ad
    ret nc
.guarded:
    ld a, $FF
    ld [warp_guard_cell], a
    ld a, [map_group]
    rst $00
    .dw func_01_5fde, func_01_5fde, func_01_5fde, func_01_5fde
    .dw func_01_5fde, func_01_5fde, func_01_5fe8, func_01_5fe8

; Groups 0-5: a tile warp, else an edge warp.
func_01_5fde:
    call func_01_603c
    ret c
    .assert $ == $5FE2
    call func_01_60ca
    ret nc
    jr func_01_5fe8.bit4

; Groups 6 and 7: edge warps only.
func_01_5fe8:
    call func_01_60ca
    ret nc
    ld b, $30
    jp .transition
.bit4:
    ld b, $10
.transition:
    ld a, [warp_transition]
    or b
    ld [warp_transition], a
; The warp starts: the exit request dropped, the world held, the player
; code asked for its warp state.
.start:
    xor a
    ld [screen_transition], a
    ld a, $1E
    ld [freeze_flags], a
    ld a, $0A
    ld [player_state_request], a
    ld a, 1
    ld [interaction_disable], a
    scf
    ret
    .assert $ == $600F

; Carry when the first character stands inside the warp cell: on a free
; cell both the y window (offset 4) and the x window, else the y window
; with offset 2.
func_01_600f:
    ldh a, [hram_temp + 3]
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    ld hl, first_character_record + obj_y
    and a
    jr nz, .y2
    ld b, 4
    push hl
    .assert $ == $601E
    call func_01_602a
    pop hl
    ret nc
    inc l
    inc l                   ; x
    ld a, [hl]
    jr func_01_602a.window
.y2:
    ld b, 2
    .assert $ == $602A
; Carry when (HL) + B has its low four bits in 4..13.
func_01_602a:
    ld a, [hl]
    add a, b
.window:
    and $0F
    sub 4
    cp 10
    ret
    .assert $ == $6033

    .org $603C

; The tile warp: the probe tile is a warp tile of the room type and the
; character stands on the ground far enough inside the cell.
func_01_603c:
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_z
    ld a, [hl]
    and a
    ret nz
    ld hl, cutscene_active
    ld a, [hl]
    and a
    ret nz
    ldh a, [hram_temp + 2]
    .assert $ == $604D
    call func_01_60e2
    ret nc
    cp 1
    jp z, .kind1
    ld a, [carry_state]
    and a
    ret nz
    .assert $ == $605B
    call func_01_6081
    jr c, tile_warp_beside
    .assert $ == $6060
    call func_01_600f
    ret nc
; The destination of the tile warp, then the start.
.warp:
    ld e, $04
    ld hl, $4662            ; func_04_4662
    call func_008a
    jr func_01_5fe8.start
; Kind 1 fires anywhere in the cell, carried objects and all, on the ground.
.kind1:
    ld a, [first_character_record + obj_z]
    and a
    ret nz
    call func_2b57          ; the item objects
    call func_2b8a          ; let go
    call func_2af0          ; the first character's contact state
    jr .warp
    .assert $ <= $6081

    .org $6081
; Carry (A = the kind) when the cell after or before the probe cell holds a
; warp tile; rows are not looked at.
func_01_6081:
    ldh a, [hram_temp + 3]
    inc a
    .assert $ == $6084
    call func_01_608b
    ret c
    ldh a, [hram_temp + 3]
    dec a
    .assert $ == $608B
func_01_608b:
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    jr func_01_60e2
    .assert $ == $6091

; A warp tile beside: the y window alone, offset 2 on a cell of collision
; 0x0C, else 4.
tile_warp_beside:
    ldh a, [hram_temp + 3]
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    ld hl, first_character_record + obj_y
    ld b, 2
    cp $0C
    jr z, .window
    ld b, 4
.window:
    call func_01_602a
    ret nc
    jp func_01_603c.warp
    .assert $ <= $60AD

    .org $60AD
; Carry when the check may go on: no arrival cell, or the probe cell is
; neither that cell nor, on a warp tile, the cell before it.
func_01_60ad:
    ld a, [warp_guard_cell]
    cp $FF
    jr z, .pass
    ld b, a
    ldh a, [hram_temp + 3]
    cp b
    ret z
    inc a
    cp b
    jr nz, .pass
    ldh a, [hram_temp + 2]
    jr .tile
.pass:
    scf
    ret
.tile:
    .assert $ == $60C3
    call func_01_60e2
    ccf
    ld a, 0
    ret
    .assert $ == $60CA

; The edge warp of the exit direction, from bank 0x04's lists: carry when a
; destination was stored (loader_scratch no longer 0xFF).
func_01_60ca:
    ld a, $FF
    ld [loader_scratch], a
    and a                   ; no carry comes back through the far call
    ld e, $04
    ld hl, $46A8            ; func_04_46a8
    call func_008a
    ld a, [loader_scratch]
    inc a
    ret z
    ld [interaction_disable], a ; 1
    scf
    ret
    .assert $ == $60E2

; Carry and A = the kind when tile A is a warp tile of the room type.
func_01_60e2:
    ld hl, warp_tile_lists
    jp func_1ddd
    .assert $ == $60E8

; By room_type, [tile][kind] pairs up to a tile of 0.
warp_tile_lists:
    .inside $6104               ; read as code by nothing
    .dw .type0, .type1, .type2, .type3, .type4, .type5
.type0:
    .db $E6, 0, $E7, 0, $E8, 0, $E9, 0, $EA, 0, $EB, 1, $ED, 0, $EE, 0, $EF, 0, 0
.type1:
    .db $E6, 0, $E7, 0, $E8, 0, $ED, 0, $EE, 0, $EF, 0, 0
.type2:
    .db $EA, 0, $EB, 0, $EC, 0, $ED, 0, $E8, 0, 0
.type3:
    .db $34, 0, $36, 0, $4F, 0, $44, 0, $45, 0, $46, 0, $47, 0, 0
.type4:
    .db $44, 0, $45, 0, $46, 0, $47, 0, $4F, 0, 0
.type5:
    .db 0
    .assert $ == $613A
