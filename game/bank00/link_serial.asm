; The low end of the link cable: the serial interrupt, which makes the
; connection handshake and then hands every received byte to the protocol
; in bank 15, and the routines that arm and stop transfers.
;
; The side that connects sends E0 on its own clock; a waiting side answers
; E1 on the other's clock. Each keeps the byte it received in link_active
; (FFB8), so link_active AND 0x81 is the SC value of its later transfers.
    .include "shared_names.inc"
    .bank 0

    .org $0C19
func_0c19:
    ldh a, [link_active]
    and a
    jr z, .idle
    ldh a, [$01]
    ldh [link_received_byte], a
    xor a
    ldh [$01], a
    inc a
    ldh [link_byte_received], a ; the protocol arms the next
    jr .exit
.idle:
    ldh a, [$01]
    cp $E1
    jr z, .connected
    cp $E0
    jr nz, .stray
.connected:
    ldh [link_active], a
    xor a
    ldh [$01], a
    jr .exit
.stray:
    ; Nobody answered, or noise: wait for a partner on its clock instead.
    ld a, $E1
    ldh [$01], a
    ld a, $80
    call func_0c46
.exit:
    pop af
    reti
    .assert $ == $0C46, "serial handler overruns func_0c46"

; Write SC = A, the clock source before the start bit.
func_0c46:
    push af
    and 1
    ldh [$02], a
    pop af
    ldh [$02], a
    ret

; Try to connect: send E0 on our own clock.
func_0c4f:
    xor a
    ldh [link_protocol_state], a
    ld a, $E0
    ldh [$01], a
    ld a, $81
    jr func_0c46

; Drop the connection; no transfer stays armed.
func_0c5a:
    xor a
    ldh [link_active], a
    ldh [$01], a
    jr func_0c46

; The protocol's idle and reset step; its RET is ours.
func_0c61:
    ld e, $15
    ld hl, $44AC
    jp func_008a

; One step of the link protocol.
func_0c69:
    push de
    ld e, $15
    ld hl, $4000
    call func_008a
    pop de
    ret
    .assert $ == $0C74, "link routines overrun the sound queue"
