; Stand-ins for the scene helpers of bank 3. The room changes store the
; room and clear what the real ones clear, but load no room: its data is
; not in a test image.
    .include "shared_names.inc"
    .bank 3

    .org $63D2
; Go to room C of map group B with area variant A: the records, the
; screen-transition block and CC77-CCFE cleared; LCD off.
func_03_63d2:
    ld [area_variant], a
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    call $02C1
    ld hl, player_airborne  ; CC77-CCFE
    ld b, $88
    call $044B
    jp $3525
    .assert $ <= $63EB

    .org $6434
; B object graphics slots from the first: [A][1], [A + 1][1], ...
func_03_6434:
    ld hl, object_gfx_slots
.slot:
    ld [hl+], a
    ld [hl], 1
    inc hl
    inc a
    dec b
    jr nz, .slot
    ret
    .assert $ <= $644C

    .org $644C
; The current room again with area variant A: LCD off, then display preset 2.
func_03_644c:
    ld [area_variant], a
    call $02C1
    ld a, 2
    jp $02EA
    .assert $ <= $645A

; The counts of the scene steps: NZ while a text box is open (645A) or a
; fade runs (6462), else screen_state - 1 with Z at 0.
    .org $645A
func_03_645a:
    ld a, [text_box_open]
    and a
    ret nz
    jp $2DA2
    .assert $ == $6462
func_03_6462:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp $2DA2
    .assert $ == $646A

; screen_state to scene_step cleared.
func_03_646a:
    ld hl, screen_state
    ld b, 16
    jp $044B
