; Stand-in for the object-script command dispatch. Commands 0x83, 0xE0 and
; 0xE1 go to their home-bank routines as the command table sends them,
; with the command byte's address pushed; every other byte is a command of
; its byte alone (no jumps, no operands): 0x01-0x7F end the frame, 0x80-0xFC
; go on in this frame.
    .bank $0B

    .org $4000
; The command A at HL.
func_0b_4000:
    cp $83
    jr z, .copy
    cp $E0
    jr z, .call
    cp $E1
    jr z, .call_with
    inc hl
    cp $80
    ccf
    ret
.copy:
    push hl
    jp $258F                ; func_258f
.call:
    push hl
    jp $254A                ; func_254a
.call_with:
    push hl
    jp $2550                ; func_2550
