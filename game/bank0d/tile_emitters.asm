; Id 0x50: a scanner turns every room cell showing the tile in its y byte
; into an invisible emitter of aimed shots; neither kind is drawn or hit.
    .include "shared_names.inc"
    .bank $0D

    .org $6320
func_0d_6320:
    dec a
    cp 2
    ret c                   ; frozen
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6328
    .dw tile_emitter_first_frame, func_0d_6348, func_0d_6389, func_0d_6389
    .dw func_0d_6389, func_0d_6389, func_0d_6389, func_0d_6389
    .dw func_0d_638a, func_0d_6399
    .assert $ == $633C

; Bit 7 of sub_id makes an emitter.
tile_emitter_first_frame:
    ld h, d
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    rla
    sbc a, a
    and 7
    inc a                   ; 1, or 8 for an emitter
    ld [de], a
    ret
    .assert $ <= $6348
    .org $6348

; One emitter per matching cell, in index order, with delays 1, 2, 3, 0,
; 1, ... Out of records, the scan ends there and the scanner goes.
func_0d_6348:
    xor a
    ldh [hram_temp + 3], a
    ld e, hittable_object + obj_y
    ld a, [de]
    ld c, a
    ld hl, room_tile_map
    ld b, $B0
.scan:
    ld a, [hl+]
    cp c
    jr nz, .next
    push bc
    push hl
    ld c, l                 ; the cell + 1
    ld b, $50
    call tile_emitter_new
    jr nz, .done
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    or $80
    ld [hl+], a
    ldh a, [hram_temp + 3]
    inc a
    and 3
    ldh [hram_temp + 3], a
    ld [hl], a              ; param
    ld l, hittable_object + obj_y
    ld a, c
    dec a
    and $F0
    add a, 6
    ld [hl+], a
    inc l
    ld a, c
    swap a
    and $F0
    sub 8                   ; the column of the cell before, plus 8
    ld [hl], a
    pop hl
    pop bc
.next:
    dec b
    jr nz, .scan
.done:
    jr func_0d_63ba.delete
    .assert $ <= $6389
    .org $6389

func_0d_6389:
    ret
    .assert $ == $638A

func_0d_638a:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_param
    ld a, [hl]
    ld hl, emitter_first_delay_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ <= $6399
    .org $6399

; The count stands still while the controlled character is near.
func_0d_6399:
    call tile_emitter_removal
    ld c, $24
    call func_1f60
    ret c
    call count_down
    ret nz
    ld b, $31
    call new_linked_secondary
    call func_042f
    and 7
    add a, $C0
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $63B6

emitter_first_delay_table:
    .db $4E, $7E, $AE, $DE
    .assert $ == $63BA

; Emitters of scanner 0x01 go once no counted creature is left.
func_0d_63ba:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp $81
    ret nz
    ld a, [enemy_count]
    and a
    ret nz
.delete:
    jp func_2e28
    .assert $ == $63C8

; The scan's allocation: out of records, the words the scan pushed come
; off the stack before its end, which then deletes the scanner and returns
; to the runner.
    .org $7D60
tile_emitter_new:
    call new_hittable
    ret z
    pop hl                  ; the return into the scan
    add sp, 4               ; the cell pointer and the count
    jp hl
; An emitter that the removal test deleted runs no more of its frame.
tile_emitter_removal:
    call func_0d_63ba
    ld e, hittable_object + obj_enabled
    ld a, [de]
    and a
    ret nz
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D78
