; Id 0x47: a burst (sub_id bit 7) that waits for room and breaks into four
; or six shots of the same id; a shot (sub_id 0) that homes on the player
; for its first second and is gone when it leaves the room; sub_ids 1-3
; do nothing after their first frame.
    .include "shared_names.inc"
    .bank $0D

    .org $6FA5
func_0d_6fa5:
    jr z, .run
    cp 3
    jp z, func_27ca
    cp 5
    jp z, knockback_step_set2
    ret
.run:
    call shot_burst_state
    jr nc, .kind
    rst $00
    .assert $ == $6FB8
    .dw func_0d_6fd2, func_0d_6fdc, func_0d_7028, func_0d_7028
    .dw func_0d_7028, func_0d_7021, func_0d_7028, func_0d_7028
.kind:
    ld a, b
    rst $00
    .assert $ == $6FCA
    .dw func_0d_7029, func_0d_7063, func_0d_706a, func_0d_7071
    .assert $ == $6FD2

func_0d_6fd2:
    bit 7, b
    ld a, $46
    jp z, start_visible
    ld a, 1
    ld [de], a
    .assert $ == $6FDC
; All the shots or none: the check repeats every frame until they fit.
func_0d_6fdc:
    ld hl, shot_burst_angles
    ld c, 4
    bit 0, b
    jr z, .room
    ld l, low(shot_burst_angles_six)
    ld c, 6
.room:
    push hl
    ld b, c
    call func_20b5
    pop hl
    ret nz
    ld a, c
    ldh [hram_temp + 1], a
.shot:
    push hl
    ld b, $47
    call new_hittable
    ld [hl], a
    call func_21fd
    ; Drawn where the burst was, but on the ground.
    dec l
    ld [hl], 0
    ld l, hittable_object + obj_y
    add a, [hl]
    ld [hl], a
    ld l, hittable_object + obj_angle
    pop bc
    ld a, [bc]
    inc bc
    ld [hl], a
    ld h, b
    ld l, c
    ldh a, [hram_temp + 1]
    dec a
    ldh [hram_temp + 1], a
    jr nz, .shot
    jp func_2e28
    .assert $ <= $7017
    .org $7017
shot_burst_angles:
    .db $04, $0C, $14, $1C
    .assert $ == $701B
shot_burst_angles_six:
    .db $00, $05, $0B, $10, $15, $1B
    .assert $ == $7021

func_0d_7021:
    call launched_frame
    ret c
    jp func_2e28
    .assert $ == $7028
func_0d_7028:
    ret

func_0d_7029:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $702D
    .dw func_0d_7031, func_0d_7045
    .assert $ == $7031

func_0d_7031:
    call step_state
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], 4
    inc l
    ld [hl], $3C
    call func_0d_7089
    jp func_1e27
    .assert $ == $7045

; A turn every fourth frame while the homing time lasts.
func_0d_7045:
    call count_down2
    jr z, .fly
    call count_down
    jr nz, .fly
    ld [hl], 4
    call func_1e52
    call func_1f92
    call func_0d_7089
.fly:
    call func_1fdb
    call func_0d_7078
    jp func_275f
    .assert $ == $7063

func_0d_7063:
    ld a, [de]
    sub 8
    rst $00
    .dw .idle
.idle:
    ret
    .assert $ == $706A
func_0d_706a:
    ld a, [de]
    sub 8
    rst $00
    .dw .idle
.idle:
    ret
    .assert $ == $7071
func_0d_7071:
    ld a, [de]
    sub 8
    rst $00
    .dw .idle
.idle:
    ret
    .assert $ == $7078

; Unsigned, so a shot that wrapped past the top or left edge is gone too;
; the caller's frame ends here.
func_0d_7078:
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $B8
    jr nc, .gone
    ld e, hittable_object + obj_x
    ld a, [de]
    cp $F8
    ret c
.gone:
    pop hl
    jp func_2e28
    .assert $ == $7089

; Eight directions, each also the number of its animation.
func_0d_7089:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl-]
    add a, 2
    and $1C
    rrca
    rrca
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $7099

; The kind jump has rows for sub_ids 0-3 alone (RST 00 drops bit 7): from
; state 8 on, any other sub_id runs nothing, where it would jump through
; the bytes after the table.
    .org $7E20
shot_burst_state:
    call sub_id_and_state
    ret c
    ld a, b
    and $7F
    cp 4
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7E30
