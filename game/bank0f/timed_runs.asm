; Ids 0xCC and 0xCD, the characters of the timed runs. 0xCC watches the
; room: it counts how often a controlled-side record of id 0x06 turns up
; until the last tile 0xF8 is gone, and gives its verdict from that count.
; 0xCD is a character (sub-id 0), the timed run itself (sub-id 1, one at a
; time, the event timer moving every frame) or a one-shot script (sub-id 2).
    .include "shared_names.inc"
    .bank $0F

    .org $7D1D
func_0f_7d1d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7D21
run_watcher_states:
    .dw run_watcher_setup, run_watcher_watch
    .assert $ == $7D25

run_watcher_setup:
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    call func_239b
    ld a, $4C
    call func_24f5
    call func_1956
    and 3
    jr z, .other
    add a, a
    ld c, a
    ld b, 0
    ld hl, run_watcher_scripts
    add hl, bc
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr .script
.other:
    ld a, $5C
    call func_30c7
    ld hl, $7DAC
    jr nz, .script
    call func_1956
    ld hl, $7CC2
    bit 7, a
    jr z, .script
    ld hl, $7DB2
.script:
    call func_24fe
    call func_15e9
    call func_0f_7dc1
    call func_26ac
; The watch ends with the verdict; the hop goes on.
run_watcher_watch:
    call func_2686
    call func_250c
    call func_0f_7dac
    call func_23be
    ret nz
    call func_0f_7d95
    ld a, $F8
    call func_15ba
    ret z
    call func_23a0
    ld e, scripted_object + obj_local_38
    ld a, [de]
    cp 4
    ld a, 2
    jr nc, .verdict
    inc a
.verdict:
    ld e, scripted_object + obj_local_39
    ld [de], a
    ret
    .assert $ <= $7D95

    .org $7D95
; One more each time such a record appears: one that stays counts once.
func_0f_7d95:
    ld c, $06
    call func_2274
    ld e, scripted_object + obj_local_37
    jr z, .present
    xor a
    ld [de], a
    ret
.present:
    ld a, [de]
    and a
    ret nz
    inc a
    ld [de], a
    inc e
    ld a, [de]
    inc a
    ld [de], a
    ret
    .assert $ <= $7DAC

    .org $7DAC
; Hopping on the spot, a new hop on every landing.
func_0f_7dac:
    call func_1956
    rrca
    ret nc
    ld e, scripted_object + obj_local_39
    ld a, [de]
    cp 3
    ret nz
    ld c, $20
    call func_1f04
    ret nz
    jr func_0f_7dc1
    .assert $ <= $7DC1

    .org $7DC1
func_0f_7dc1:
    ld bc, $FF40
    jp func_2358
    .assert $ == $7DC7

; By bits 1-0 of the room's flag byte; the first word is never read.
run_watcher_scripts:
    .dw $7CC2, $7D00, $7D87, $7D00
    .assert $ == $7DCF

func_0f_7dcf:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7DD3
run_character_states:
    .dw run_character_setup, run_character_talk, run_character_run
    .assert $ == $7DD9

run_character_setup:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7DDD
run_character_kinds:
    .dw run_character_person, run_character_timed, run_character_once
    .assert $ == $7DE3

; Its set-up also frees the timed-run latch.
run_character_person:
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    call func_15e9
    call func_239b
    ld a, $4C
    call func_24f5
    ld a, $5D
    call func_30c7
    ld hl, $7E6C
    jr nz, .script
    ld a, 7
    ld b, $EA
    call func_1963
    bit 6, a
    jr z, .plain
    res 6, [hl]
    ld hl, $7E48
    jr .script
.plain:
    ld a, $53
    call func_30c7
    ld hl, $7DE2
    jr nz, .script
    ld hl, $7DB8
.script:
    call func_24fe
    xor a
    ld hl, timed_run_vars
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, 2
    call func_25cb
    jp func_2686

; One run at a time; the run's script frees the latch at its end.
run_character_timed:
    ld a, [timed_run_latch]
    and a
    jp nz, func_3ad9
    ld a, 1
    ld [timed_run_latch], a
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ld a, $2E
    call func_30d3
    ld a, $4C
    call func_24f5
    ld hl, $7E0F
    call func_24fe
    call func_1e4b
    jr run_character_run

run_character_talk:
    call func_250c
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    and a
    ret nz
    jp func_2686

run_character_once:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ld a, $4C
    call func_24f5
    ld hl, $7E6F
    call func_24fe
; The timer moves before the script, from the run's first frame on.
run_character_run:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    dec a
    jr nz, .script
    ld e, $0F
    ld hl, func_0f_79df
    call func_008a
.script:
    call func_250c
    ret nc
    jp func_3ad9
    .assert $ <= $7E89
