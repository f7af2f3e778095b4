; Stand-in for the save-data services of cartridge RAM: no save data is
; touched; what a service returns is a setting of the stand-in
; (func_07_4000.result), and BC, DE and HL come back as 0x4009.
    .bank 7

    .org $4000
; Save-data service C for save_slot: A = the result.
func_07_4000:
    ld hl, .result
    ld a, [hl]
    ld b, h
    ld c, l
    ld d, h
    ld e, l
    ret
.result:
    .db 0
    .assert func_07_4000.result == $4009
    .assert $ <= $400A
