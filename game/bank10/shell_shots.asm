; The attacks of hittable object 0x06, one id (0x43) with five kinds by
; sub_id: a shell that drops 22 pixels and bursts into six arcing fragments
; and a burst effect (0), a trap that shows itself on its 4th run, stands
; 180 runs and goes (1), a shot straight down that lets two side shots go
; at its start (2), a shell's fragment that ends where it lands (3), and
; the side shot (4). The status is never looked at: hits and health end
; nothing here.
    .include "shared_names.inc"

    .bank $10

; DE is left at the state for every kind.
    .org $7204
func_10_7204:
    call shell_kind_bound
    inc e
    inc e
    rst $00
    .dw shell_drop, shell_trap, shell_down_shot, shell_fragment, shell_side_shot
    .assert $ == $7214

; 12 runs after the set-up the shell bursts where it is, having moved 11
; times.
shell_drop:
    ld a, [de]
    and a
    jr z, shell_drop_setup
    call func_28bf
    call func_10_40a7
    jp nz, func_1fc6
    ; The table from its last byte to its first; a fragment with no free
    ; record is left out.
    ld b, 6
.burst:
    ld a, b
    add a, LOW(shell_burst_angles - 1)
    ld l, a
    ld h, HIGH(shell_burst_angles)
    ld c, [hl]
    call shell_make_fragment
    dec b
    jr nz, .burst
    call func_24ad
    jp func_3eba
    .assert $ == $7236

; C = the angle. B is kept for the burst's count.
shell_make_fragment:
    call func_3ea7
    ret nz
    .inside $723B
    ld [hl], $43
    inc l
    .inside $723E
    ld [hl], 3
    ld l, secondary_object + obj_angle
    ld [hl], c
    jp func_21fd
    .assert $ == $7245

shell_burst_angles:
    .db $03, $08, $0D, $13, $18, $1D
    .assert $ == $724B

; Whatever angle the maker gave, the shell falls straight down.
shell_drop_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_tile_base
    ld [hl], $06
    dec l
    ld a, $0A
    ld [hl-], a
    ld [hl], a
    ld l, secondary_object + obj_y
    ld a, [hl]
    add a, 6
    ld [hl], a
    ld l, secondary_object + obj_radius_y
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_counter
    ld [hl], $0C
    ld l, secondary_object + obj_angle
    ld [hl], $10
    ld b, $50
    jr shell_show
    .assert $ == $726F

shell_trap:
    ld a, [de]
    rst $00
    .dw shell_trap_setup, shell_trap_hidden, shell_trap_shown
    .assert $ == $7277

; Hidden and out of the collision pass for its first 4 runs.
shell_trap_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], 4
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_tile_base
    ld [hl], $06
    dec l
    ld a, $0A
    ld [hl-], a
    ld [hl], a
    ret
    .assert $ == $728C

; The speed it shows with is never used: a trap stands still.
shell_trap_hidden:
    call func_10_40a7
    ret nz
    inc a
    ld [de], a
    ld [hl], $B4
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld b, $3C
; B = the speed along the record's angle.
shell_show:
    call shell_set_velocity
    call func_1e1e
    ld a, $72
    jp func_0c74
    .assert $ == $72A5

shell_trap_shown:
    call func_10_40a7
    jp z, func_3eba
    jp func_28bf
    .assert $ == $72AE

shell_down_shot:
    ld a, [de]
    and a
    jr z, shell_down_shot_setup
; The flight of the downward shot and of its side shots.
shell_straight_flight:
    call func_10_407e
    jp z, func_3eba
    call func_1fc6
    jp func_28bf
    .assert $ == $72BE

; Waits, unseen and in place, until two records are free for the side
; shots, which then start where the shot is shown.
shell_down_shot_setup:
    ld b, 2
    call func_20b0
    ret nz
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_tile_base
    ld [hl], $06
    dec l
    ld a, $0A
    ld [hl-], a
    ld [hl], a
    ld l, secondary_object + obj_angle
    ld [hl], $10
    ld l, secondary_object + obj_y
    ld a, [hl]
    add a, 6
    ld [hl], a
    ld b, $3C
    call shell_show
    ld bc, $0213
    call shell_make_side_shot
    ld bc, $030D
    .assert $ == $72E9
; B = the param (its animation), C = the angle. The allocation is not
; tested: the caller has made sure of two free records.
shell_make_side_shot:
    .inside $72EA
    call func_3ea7
    ld [hl], $43
    inc l
    ld [hl], 4
    inc l
    ld [hl], b
    ld l, secondary_object + obj_angle
    ld [hl], c
    jp func_21fd
    .assert $ == $72F9

; Lands, and goes, about 39 pixels from the burst on its 26th run.
shell_fragment:
    ld a, [de]
    and a
    jr z, shell_fragment_setup
    call func_1fc6
    ld c, $12
    call func_1f04
    jp z, func_3eba
    jp func_28bf
    .assert $ == $730B

; func_2358 leaves H at this page.
shell_fragment_setup:
    ld bc, $FF20
    call func_2358
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_radius_y
    ld [hl], 5
    inc l
    ld [hl], 2
    ld b, $3C
    call shell_set_velocity
    call func_1e27
    ld a, 1
    jp func_28cf
    .assert $ == $7327

shell_side_shot:
    ld a, [de]
    and a
    jp nz, shell_straight_flight
    ld h, d
    ld l, e
    inc [hl]
    ld b, $3C
    call shell_set_velocity
    call func_1e27
    ld e, secondary_object + obj_param
    ld a, [de]
    jp func_28cf
    .assert $ == $733D

; B = the speed: the deltas along the angle become the velocity, y then x.
shell_set_velocity:
    ld e, secondary_object + obj_angle
    ld a, [de]
    ld c, a
    call func_1fff
    ld e, secondary_object + obj_speed
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $7352

; A = the kind, without bit 7, which RST 00 drops: a sub_id past the five
; drops this return, so the frame ends there, where the game ran the code
; after the table as its words.
    .org $7D00
shell_kind_bound:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 5
    ret c
    pop hl
    ret
    .assert $ <= $7D10
