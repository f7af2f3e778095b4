; Id 0xB8: one figure that stands in another room at each stage of the
; game's progress. Each room's record has its own sub_id and stays only
; when the stage matches it; a staying record runs the script of its
; sub_id and, unless the script says otherwise, faces the character and is
; solid.
    .include "shared_names.inc"
    .bank $0A

    .org $73A6
func_0a_73a6:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, .running
.setup:
    call func_196b          ; save_variant_flag
    jp z, func_3ad9
    call func_0a_740a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    jr nz, .stage
    ld a, $13               ; sub_id 3 stays until game flag 0x13
    call func_30c7
    jp nz, func_3ad9
    jr .stays
.stage:
    ld hl, progress_talker_stage_table
    rst $10
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    cp [hl]
    jp nz, func_3ad9        ; not this room's stage
.stays:
    call func_15e9
    call func_239b          ; state 1
    call setup_sub_id_below_5 ; A = sub_id
    ld hl, progress_talker_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld a, $3A               ; the figure's text group
    call func_24f5
    call func_1e15          ; draw_flags 0x80
    ld a, 2
    call func_25cb
    jp func_25b8
    .assert $ == $73F6

; The stage each sub_id stays at; sub_id 3's byte is never read.
progress_talker_stage_table:
    .db $00, $01, $02, $00, $03
    .assert $ == $73FB

; local_3f, which only the script writes, keeps it from turning and from
; being solid.
func_0a_73a6.running:
    call func_250c
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    and a
    jp nz, func_25b8
    jp func_2646
    .assert $ <= $740A

    .org $740A
; local_3e = 3 with game flag 0x13, else 2 for item 0x40 at 0x10 or more,
; 1 at 0x04 or more, 0 below or not owned.
func_0a_740a:
    ld a, $13
    call func_30c7
    ld a, 3
    jr nz, .stage
    ld a, $40
    call func_1717          ; carry when owned, A = its value
    jr c, .owned
    xor a
.owned:
    cp $10
    ld b, 2
    jr nc, .found
    cp $04
    ld b, 1
    jr nc, .found
    ld b, 0
.found:
    ld a, b
.stage:
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ret
    .assert $ <= $7432

    .org $7432
; The script of each sub_id (bank 0x0B).
progress_talker_script_table:
    .dw $7A41, $7A51, $7A61, $7A71, $7A7F
    .assert $ == $743C
