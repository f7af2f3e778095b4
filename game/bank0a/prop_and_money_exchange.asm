; Id 0x97, the host's prop: it animates in place, sticks to the host's
; partner at the scene's first sign and is flung down at the second (its
; state dispatch at 57E4 has no translation); id 0x99, the character who
; gives or takes money once by its script and then only talks.
    .include "shared_names.inc"
    .bank $0A

scene_state equ room_vars + 16

    .org $57E4
prop_handler:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_0a_57ec, func_0a_57f5
    .assert $ == $57EC
func_0a_57ec:
    call func_239b          ; state 1
    call func_15e9
    jp func_1e30            ; draw_flags 0x83
    .assert $ == $57F5

func_0a_57f5:
    ld a, [scene_state]
    cp $FF
    jp z, func_3ad9         ; the collapse
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5801
    .dw .in_place, .following, .flung
; Still while the way out is open; follows at bit 1 of room_vars.
.in_place:
    ld a, [scene_state]
    cp 2
    ret z
    call func_25b8
    ld a, [room_vars]
    bit 1, a
    ret z
    call func_23a0          ; following
    call func_1e1e          ; draw_flags 0x81
    jp .follow
; Flung down at bit 3.
.following:
    ld a, [room_vars]
    bit 3, a
    jr z, .follow
    call func_23a0          ; flung
    ld e, scripted_object + obj_angle
    ld a, $10
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    ld bc, $FE80
    call func_2358
; 3 pixels below and 1 right of the record on the related page.
.follow:
    ld e, scripted_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, scripted_object
    ld bc, $0301
    jp func_2232
.flung:
    ld c, $20
    call func_1f04
    jp nz, func_1fdb
    .inside $584F
    jp func_3ad9
    .assert $ == $5850

; Always at (0x38, 0x80); its script runs for ever.
func_0a_5850:
    call func_23b9
    jr nz, .run
    inc a
    ld [de], a              ; state 1
    call func_15e9
    ld a, $1F
    call func_24f5          ; text group 0x1F
    call setup_sub_id_below_8 ; A = sub_id
    ld hl, exchange_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $38
    ld l, scripted_object + obj_x
    ld [hl], $80
.run:
    call func_250c
    jp func_2646
    .assert $ == $587B

; Gives for sub_ids 0-4, takes for 5-7.
exchange_script_table:
    .dw $7472, $7472, $7472, $7472, $7472, $7488, $7488, $7488
    .assert $ == $588B
