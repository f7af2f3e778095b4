; The handler that fourteen script-driven characters share: its first frame
; decides by id, sub_id, flags and the game's progress whether the record
; may exist, then starts the script its id and sub_id choose; later frames
; run it and keep the record facing the controlled character.
    .include "shared_names.inc"
    .bank $08

    .org $56B5
func_08_56b5:
    call state_below_2
    rst $00
    .dw func_08_56bd, func_08_57ab
    .assert $ <= $56BD

; The first frame. A sub_id with bit 7 set goes whole into param.
    .org $56BD
func_08_56bd:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    bit 7, a
    jr z, .presence
    inc e
    ld [de], a
    dec e
    and $7F
    ld [de], a
.presence:
    call func_08_57b9
    jr nz, .tier
    jp nc, func_3ad9
    jr .level           ; E is at sub_id after the list search
.tier:
    call func_08_5866
    jr nz, .graphics
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    jp nz, func_3ad9
.level:
    ld a, b
    ld [de], a
.graphics:
    call func_15e9
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $24
    jr nz, .script
    inc e
    ld a, [de]
    ld b, a
    call func_08_5777
    jp z, func_3ad9
.script:
    ld e, scripted_object + obj_id
    ld a, [de]
    sub $24
    ld c, a
    ld hl, script_table_by_id
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld a, c
    cp $38 - $24
    jr z, func_08_574e
    cp $2C - $24
    jr z, func_08_5732
    cp $33 - $24
    jr z, .twice
    cp $36 - $24
    jr nz, func_08_5723
.twice:
    call func_08_572c
    .assert $ <= $5723

; Every first frame that keeps its record ends here.
    .org $5723
func_08_5723:
    ld e, scripted_object + obj_local_38
    xor a
    ld [de], a
    inc e
    ld [de], a
    jp func_2686
    .assert $ == $572C

; The script twice.
func_08_572c:
    call func_250c
    jp func_250c
    .assert $ == $5732

; Id 0x2C: a secondary object 0x06 at (0x38, 0x68) until the room's flag
; bit 6 is set; none when no record is free.
func_08_5732:
    call func_1956
    bit 6, a
    jr nz, .done
    call func_3ea7
    jr nz, .done
    ld [hl], $06
    ld a, l
    add a, obj_y - obj_id
    ld l, a
    ld [hl], $38
    inc l
    inc l
    ld [hl], $68
.done:
    jp func_08_5723
    .assert $ <= $574E

; Id 0x38's first variant keeps the text entry of its room's section, group
; 0x33; no section (0 or 0xFF) reads the first byte, sections past the
; table read what follows it.
    .org $574E
func_08_574e:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .done
    ld a, [room_section]
    dec a
    bit 7, a
    jr z, .index
    xor a
.index:
    ld hl, section_text_entries
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_32
    ld [de], a
    inc e
    ld a, $33
    ld [de], a
.done:
    jp func_08_5723
    .assert $ <= $576C

    .org $576C
section_text_entries:
    .db $00, $00, $00, $01, $00, $00, $00, $00, $00, $00, $02
    .assert $ == $5777

; Id 0x24 by the save variant and game flags (B = sub_id): Z when it must
; go.
func_08_5777:
    ld a, [save_variant_flag]
    and a
    jr nz, .variant
    ld a, $28
    call func_30c7
    jr z, .not_3
; Only sub_id 3 stays.
    ld a, b
    cp 3
    jr z, .stay
    xor a
    ret
.stay:
    inc a
    ret
; Every sub_id but 3 stays.
.not_3:
    ld a, b
    cp 3
    ret
.variant:
    ld a, $1E
    call func_30c7
    jr z, .not_3
    ld a, $1F
    call func_30c7
    jr nz, .not_3
    xor a
    ret
    .assert $ <= $57A1

; Every later frame: the script, then the turn toward the controlled
; character unless param's bit 7 forbids it.
    .org $57AB
func_08_57ab:
    call func_250c
    ld e, scripted_object + obj_param
    ld a, [de]
    bit 7, a
    jp nz, func_2686
    jp func_2646
    .assert $ == $57B9

; A word per id 0x24-0x3F, each the list of the id's scripts by sub_id;
; the ids other handlers serve point at the first list.
    .org $594A
script_table_by_id:
    .dw .id_24, .id_24, .id_24, .id_24, .id_24, .id_29, .id_24, .id_24  ; 24-2B
    .dw .id_2c, .id_2d, .id_24, .id_2f, .id_24, .id_24, .id_24, .id_33  ; 2C-33
    .dw .id_24, .id_24, .id_36, .id_37, .id_38, .id_39, .id_24, .id_24  ; 34-3B
    .dw .id_3c, .id_3d, .id_24, .id_3f                                  ; 3C-3F
    .assert $ == $5982
.id_24:
    .dw $4FC8, $4FC8, $4FC8, $4FE4
.id_29:
    .dw $5041
.id_2c:
    .dw $5072
.id_2d:
    .dw $50A8, $50AB, $50AB, $50AB, $50AE, $50B1, $50B4, $50B4, $50B7, $50AB, $50BA
.id_2f:
    .dw $50BD
.id_33:
    .dw $5102, $5108, $510B, $5111, $5108, $5108
.id_36:
    .dw $5114, $512A, $5146, $514B, $5150
.id_37:
    .dw $5155, $5155, $5158, $515E, $5161, $5164, $5167, $5167, $516A, $515B, $516D, $5170
.id_38:
    .dw $5176
.id_39:
    .dw $517E, $5181, $5184, $5187, $5184
.id_3c:
    .dw $518A, $518A, $518D, $518D, $51A4, $51A7, $51AA, $51AA, $51AD, $518D, $51B0
.id_3d:
    .dw $51B3, $51C4, $51C9, $51CE, $51D8, $51DD, $51E2, $51E2, $51E7, $51D3, $51EC
.id_3f:
    .dw $51F1
    .assert $ == $5A0E
