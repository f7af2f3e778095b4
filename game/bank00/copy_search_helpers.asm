; Where records are and who they are: on the screen, inside the room, over
; the ground tiles of the room type or the tiles 0xFA-0xFD; one record
; placed at another's position (pixel bytes only); records found by id. A
; record named by HL is the one of page H at class offset L AND 0xC0.
    .include "shared_names.inc"
    .bank 0

; Carry when the current record lies within -7..135 of camera_y and
; -7..167 of camera_x (B, C = the camera). HL kept.
    .org $2142
func_2142:
    ldh a, [camera_y]
    ld b, a
    ldh a, [camera_x]
    ld c, a
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    sub b
    add a, $07
    cp $8F
    ret nc
    inc e
    inc e
    ld a, [de]
    sub c
    add a, $07
    cp $AF
    ret
    .assert $ == $215D

; Carry when the current record lies inside room_bounds; HL = the limit
; tested last.
func_215d:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld hl, room_bounds
    ld a, [de]
    cp [hl]
    ret nc
    inc e
    inc e
    inc hl
    ld a, [de]
    cp [hl]
    ret
    .assert $ == $216E

; The controlled character becomes the current record (and stays it), and
; its ground tile is looked up: carry and A = the tile's value when listed.
; Id 0x0C has none: Z, A = 0. BC, HL kept; D = its page, E = the tile.
    .org $21B4
func_21b4:
    ld a, [controlled_object_page]
    ld d, a
    ldh [active_object_page], a
    xor a
    ldh [active_object_class], a
    ld e, obj_id
    ld a, [de]
    sub $0C
    ret z
    push bc
    push hl
    call func_21d4
    pop hl
    pop bc
    ret
    .assert $ == $21CB

; The record at HL takes the current record's y, x and z.
    .org $21FD
func_21fd:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    .assert $ == $2202
; The record at HL takes y, x and z from DE, DE + 2 and DE + 4 (E alone
; advances). HL = that record + 0x10, A = z; BC kept.
func_2202:
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ld a, [de]
    ld [hl+], a
    inc e
    inc e
    inc l
    ld a, [de]
    ld [hl+], a
    inc e
    inc e
    inc l
    ld a, [de]
    ld [hl+], a
    ret
    .assert $ == $2215

; The record at HL takes the current record's y + B, x + C and z.
func_2215:
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    add a, b
    ld [hl+], a
    inc e
    inc e
    inc l
    ld a, [de]
    add a, c
    ld [hl+], a
    inc e
    inc e
    inc l
    ld a, [de]
    ld [hl+], a
    ret
    .assert $ == $222F

; The current record takes the position of the record at HL.
func_222f:
    ld bc, $0000
    .assert $ == $2232
; The current record takes the y + B, x + C and z of the record at HL. HL
; = that record + 0x0F, E = class + 0x0F, A = z.
func_2232:
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [hl+]
    add a, b
    ld [de], a
    inc l
    inc e
    inc e
    ld a, [hl+]
    add a, c
    ld [de], a
    inc l
    inc e
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $224C, "the copy runs into the tile break"

; Carry when the room tile under the current record is 0xFA-0xFD: A = tile
; - 0xFA, B = y, C = x, HL = its cell.
    .org $2264
func_2264:
    call func_1432
    sub $FA
    cp $04
    ret
    .assert $ == $226C

; The same at (B, C).
func_226c:
    call func_1435
    sub $FA
    cp $04
    ret
    .assert $ == $2274

; The first class-0x00 record of pages D6-DF with id C: Z, HL = its id
; field. None: NZ, A = H = 0xE0. Free records match id 0.
func_2274:
    ld h, high(player_side_records)
.page:
    ld l, obj_id
    ld a, [hl]
    cp c
    ret z
    .assert $ == $227B
; The next such record after page H.
func_227b:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, func_2274.page
    or a
    ret
    .assert $ == $2283

; The first record of the current class with id C from page D0 (the caller
; itself counts): Z, HL = its id field. None: NZ, A = H = 0xE0.
func_2283:
    ldh a, [active_object_page]
    and $F0
    ld h, a
    ldh a, [active_object_class]
    inc a
    ld l, a
.page:
    ld a, [hl]
    cp c
    ret z
    .assert $ == $228F
; The next such record after page H.
func_228f:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, func_2283.page
    or a
    ret
    .assert $ == $2297
