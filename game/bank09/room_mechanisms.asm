; Id 0x6B: a family of 39 small room mechanisms, one per sub_id, and the
; tails its members share: the room's item made once, the script run to its
; end, a wait count-down, the end of a scene and its sound.
    .include "shared_names.inc"
    .bank $09

    .org $60EE
func_09_60ee:
    call sub_id_in_27
    rst $00
    .assert $ == $60F2
room_mechanism_table:
    .dw func_09_6140, func_09_6161, func_09_6196, func_09_61e0, func_09_626e, func_09_62a2
    .dw func_09_62a8, func_09_62cf, func_09_6333, func_09_6345, func_09_6381, func_09_639e
    .dw func_09_63df, func_09_640d, func_09_6427, func_09_648b, func_09_6491, func_09_64bc
    .dw func_09_6518, func_09_6545, func_09_6559, func_09_657c, func_09_658c, func_09_65af
    .dw func_09_65f5, func_09_6608, func_09_660e, func_09_6614, func_09_6644, func_09_6653
    .dw func_09_6677, func_09_66aa, func_09_66b0, func_09_66b6, func_09_66e1, func_09_66ef
    .dw func_09_673e, func_09_674e, func_09_6776
    .assert $ == $6140

; The record's script for this frame; the record goes on the frame the
; script ends.
    .org $618F
func_09_618f:
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $6196

; The end of a scene: the room's music again (61C7 only), the player free,
; sounds 0xF1 and 0x4D, the record gone.
    .org $61C7
func_09_61c7:
    ld a, $FF
    ld [music_playing], a
    .assert $ == $61CC
.quiet:
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld a, $F1
    call func_0c74
    ld a, $4D
    call func_0c74
    jp func_3ad9
    .assert $ == $61E0

; Z when the wait is over: counter 0, or counted down to 0 now. HL = the
; counter, A = its value before.
    .org $621C
func_09_621c:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $6224

; Sound 0x4D, then the record goes.
    .org $633D
func_09_633d:
    ld a, $4D
    call func_0c74
    jp func_3ad9
    .assert $ == $6345

; The room's item (id 0x60, sub_id B, param C) unless the room says it was
; taken; the record goes either way, so an item that found no free record
; is not tried again.
    .org $6381
func_09_6381:
    ld bc, $2B00
    .assert $ == $6384
func_09_6384:
    call func_1956
    and $20
    jr nz, .gone
    call func_09_6391
.gone:
    jp func_3ad9
    .assert $ == $6391

; An id-0x60 record (sub_id B, param C) where this record stands. NZ made
; or not; HL = its speed field, or 0xE040 when none was free. BC kept.
func_09_6391:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    jp func_21fd
    .assert $ == $639E

; An id-0x60 record of sub_id 0x2D (param C, local_38 B | 0x40) where this
; record stands, then this record goes; with none free it stays and tries
; again next frame.
    .org $641D
func_09_641d:
    call func_2709
    ret nz
    call func_21fd
    jp func_3ad9
    .assert $ == $6427

    .org $53AE
; A = the record's sub_id when its jump table has a word for it (below C,
; counted without bit 7 as the RST 00 after it reads it; E = its field);
; any other sub_id does nothing, and the handler returns at once. For ids
; 0x6B, 0x6C, 0x6D and 0x87, whose placements make none past their tables.
; In free room: the dispatches' rooms are full.
sub_id_in_3:
    ld c, 3
    jr sub_id_in_table
sub_id_in_27:
    ld c, $27
sub_id_in_table:
    ld e, scripted_object + obj_sub_id
    jp sub_id_row_in_c
    .assert $ <= $53BB

    .org $692A
sub_id_row_in_c:
    ld a, [de]
    and $7F
    cp c
    ret c
    pop hl                  ; not back into the handler
    ret
    .assert $ <= $6931

    .org $7FF8
sub_id_in_2:
    ld c, 2
    jp sub_id_in_table
    .assert $ <= $8000
