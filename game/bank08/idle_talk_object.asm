; Ids 0x40 and 0x41 (one handler; they differ only in their graphics and
; animation data): fifteen talk and scene variants by sub_id in message
; group 0x3A. Flag 0x13 splits them into the ones before it and after it.
; Around the script an idle animation with random holds, solid contact and
; draw priority; local_3c, set by a script, puts it into a walking mode
; instead. Variant 8 also makes buttons of four floor spots.
    .include "shared_names.inc"
    .bank $08

    .org $6B1D
func_08_6b1d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6B21
    .dw object40_setup, object40_running

object40_setup:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $6B29
    .dw object40_setup_0, object40_setup_early, object40_setup_early, object40_setup_early
    .dw object40_setup_early, object40_setup_early, object40_setup_early, object40_setup_always
    .dw object40_setup_always, object40_setup_early, object40_setup_10, object40_setup_late
    .dw object40_setup_late, object40_setup_late, object40_setup_late
    .assert $ == $6B47

object40_setup_0:
    call object40_item_4a
    .assert $ == $6B4A
; Only before flag 0x13; the map byte under it cleared, the picture left.
object40_setup_early:
    ld a, $13
    call func_30c7
    jp nz, func_3ad9
    call func_1432
    ld [hl], 0
    .assert $ == $6B57
object40_setup_always:
    call object40_common_setup
    ld a, 4
    jr object40_setup_10.animation
    .assert $ == $6B5E

; After flag 0x13 and before flag 0x17.
object40_setup_late:
    ld a, $13
    call func_30c7
    jp z, func_3ad9
    ld a, $17
    call func_30c7
    jp nz, func_3ad9
    call object40_common_setup
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 13
    ld a, 4
    jr nz, object40_setup_10.animation
    ld a, 0
    jr object40_setup_10.animation
    .assert $ == $6B7E

; Gone once bit 6 of the room's flag byte is set.
object40_setup_10:
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call object40_common_setup
    ld a, 4
.animation:
    call func_25cb
    jp object40_tail
    .assert $ == $6B91

; The script's first frame runs here; its end shows only in the next one.
object40_common_setup:
    call func_15e9
    call func_239b
    ld a, $3A
    call func_24f5
    call object40_item_40
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld hl, object40_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_250c
    ret
    .assert $ == $6BB1

object40_running:
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    cp 8
    jr nz, .script
    call func_08_6c51
.script:
    call func_250c
    jr nc, object40_tail
    jp func_3ad9
    .assert $ == $6BC4

; In walking mode an entry of 9 frames at speed 0x28 (12 at 0x50) is cut
; to one, and the record is neither solid nor redrawn in priority. Else an
; entry in its last frame may be held 4 to 32 frames more.
object40_tail:
    call func_25b8
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    and a
    jr z, .idle
    ld e, scripted_object + obj_speed
    ld a, [de]
    ld b, 9
    cp $28
    jr z, .shorten
    ld b, 12
    cp $50
    ret nz
.shorten:
    ld e, scripted_object + obj_anim_counter
    ld a, [de]
    cp b
    ret nz
    ld a, 1
    ld [de], a
    ret
.idle:
    ld e, scripted_object + obj_anim_counter
    ld a, [de]
    dec a
    jr nz, .solid
    call func_042f
    and $1F
    ld hl, object40_holds
    rst $10
    ld a, [hl]
    and a
    jr z, .solid
    ld e, scripted_object + obj_anim_counter
    ld [de], a
.solid:
    call func_261d
    jp func_229b
    .assert $ <= $6C09

; The hold of an entry by a random number: 20 of 32 none.
    .org $6C09
object40_holds:
    .db $00, $00, $04, $04, $00, $00, $08, $08, $00, $00, $00, $00, $04, $04, $00, $00
    .db $00, $08, $08, $00, $00, $00, $10, $10, $00, $00, $00, $20, $20, $00, $00, $00
    .assert $ == $6C29

; local_3a = 1 with item 0x40 at 0x20 or more.
object40_item_40:
    ld a, $40
    call func_1717
    ld b, 0
    jr nc, .store
    cp $20
    jr c, .store
    inc b
.store:
    ld e, scripted_object + obj_local_3a
    ld a, b
    ld [de], a
    ret
    .assert $ == $6C3C

; local_3b: 0 without item 0x4A, 1 with it at 0, else 2.
object40_item_4a:
    ld a, $4A
    call func_1717
    ld b, 0
    jr nc, .store
    ld b, 1
    and a
    jr z, .store
    ld b, 2
.store:
    ld e, scripted_object + obj_local_3b
    ld a, b
    ld [de], a
    ret
    .assert $ == $6C51

; Up newly pressed on a spot pushes the button in the top row above it;
; letting go of Up, or leaving the spots, lets it up again, in the cell
; of the spot last stood on.
func_08_6c51:
    call func_08_6c8b
    jr nc, .off
    ld a, [player_input_pressed]
    bit 6, a
    jr z, .held
    ld b, 1
    ld a, $DB
    jr .change
.held:
    ld a, [player_input_held]
    bit 6, a
    ret nz
.off:
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    and a
    ret z
    ld b, 0
    ld a, $D9
.change:
    ld e, scripted_object + obj_local_3e
    push af
    ld a, b
    ld [de], a
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    add a, 5
    ld c, a
    pop af
    call func_3a52
    ld a, $70
    jp func_0c74
    .assert $ <= $6C8B

; Carry and local_3f = the spot when the first character stands within 4
; pixels up or down and 3 across of one.
    .org $6C8B
func_08_6c8b:
    ld hl, object40_spots
.row:
    ld a, [hl+]
    and a
    ret z
    ld b, a
    ld a, [first_character_record + obj_y]
    sub b
    add a, 4
    cp 9
    jr nc, .next
    ld b, [hl]
    ld a, [first_character_record + obj_x]
    sub b
    add a, 3
    cp 7
    jr nc, .next
    inc hl
    ld a, [hl]
    ld e, scripted_object + obj_local_3f
    ld [de], a
    scf
    ret
.next:
    inc hl
    inc hl
    jr .row
    .assert $ == $6CB2

object40_spots:
    .db $18, $58, 0
    .db $18, $68, 1
    .db $18, $78, 2
    .db $18, $88, 3
    .db $00
    .assert $ == $6CBF

; The script of each variant, bank 0x0B.
object40_scripts:
    .dw $5CEC, $5D85, $5D85, $5D85, $5D85, $5DBC, $5DBC, $5DDD
    .dw $5E4B, $5E74, $5E76, talk_object_scene_script, $5E97, $5EC9, $5EE5
    .assert $ == $6CDD

; Sub_id 11's scene goes on in a copy of its script from bank 0x14.
    .bank $0B
    .org $5E93
talk_object_scene_script:
    .db $83, $14, $30, $49  ; 14:4930
    .assert $ == $5E97
