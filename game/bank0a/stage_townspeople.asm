; Ids 0x8A, 0x8B and 0x8D, townspeople of one progress stage each (their
; sub_id): a record stays only when the stage is its own and then runs its
; script by id and stage. Id 0x8F hands over a reward once item 0x40's
; bits number five.
    .include "shared_names.inc"
    .bank $0A

    .org $4BDA
func_0a_4bda:
    call func_23b9
    jr nz, .run
    inc a
    ld [de], a              ; state 1
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $8D
    jr nz, .stage
    ld a, $40
    call func_1717          ; item 0x40's bits
    jp nc, func_3ad9
    call func_01ea          ; the highest bit
    cp 2
    jp c, func_3ad9         ; below 4
.stage:
    call func_3e3e          ; B = the stage
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    jp nz, func_3ad9        ; another stage's record
    ld c, a
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $8B
    jr nz, .show
    dec c
    jr nz, .show
    ld a, $16
    call func_30c7          ; game flag 0x16
    ld a, [room_index]
    jr z, .flag_clear
    cp $5D
    jr .in_room
.flag_clear:
    cp $B6
.in_room:
    jp nz, func_3ad9
.show:
    call func_15e9
    ld e, scripted_object + obj_angle
    ld a, 4
    ld [de], a
    ld e, scripted_object + obj_id
    ld a, [de]
    ld hl, townspeople_scripts_8a
    cp $8A
    jr z, .table
    ld hl, townspeople_scripts_8b
    cp $8B
    jr z, .table
    ld hl, townspeople_scripts_8d
.table:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
.run:
    call func_250c
    jp func_2686
    .assert $ <= $4C4C

    .org $4C4C
; Bank-0x0B scripts by sub_id.
townspeople_scripts_8a:
    .dw $72A9, $72B4, $72B7, $72BA, $72BD
townspeople_scripts_8b:
    .dw $72C0, $72CC, $72E3, $72E6, $72E9
townspeople_scripts_8d:
    .db low($72EC)
.entry_0_high:
    .db high($72EC)
    .dw $7316, $7316, $7319, townsperson_still_script
    .assert .entry_0_high == $4C61
    .assert $ == $4C6A

    .org $4F58
func_0a_4f58:
    call func_23b9
    jr nz, .run
    inc a
    ld [de], a              ; state 1
    call func_15e9
    ld a, $36
    call func_24f5          ; text group 0x36
    ld hl, $731D            ; 0B:731D, the reward
    call func_24fe
    call func_0a_4f81
    ld a, 2
    call func_25cb
.run:
    call func_250c
    jp func_2646
    .assert $ <= $4F7F

    .org $4F81
; local_38 = 1 when item 0x40's bits number five or more.
func_0a_4f81:
    ld a, [item_40_bits]
    call func_0176
    cp 5
    ccf
    ld a, 0
    rla
    ld e, scripted_object + obj_local_38
    ld [de], a
    ret
    .assert $ == $4F91

; Id 0x8D's stage 4 ends at once: it stands there and cannot be talked to.
    .bank $0B
    .org $731C
townsperson_still_script:
    .db $00
    .assert $ == $731D
