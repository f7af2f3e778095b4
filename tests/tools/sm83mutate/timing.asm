; Waits and delays, never run: the runner itself names the mutants that
; only change how long they take.
    .bank 0
    .org $0400
timing_waits:
.frame:
    halt                    ; waits in a loop
    ldh a, [$85]
    and a
    jr z, .next
    jr .frame
.next:
    ld b, 5                 ; a delay's count
.delay:
    dec b
    jr nz, .delay
    ld de, $0123            ; a long delay's count
.long:
    dec de
    ld a, d
    or e
    jr nz, .long
    halt                    ; no loop
    ld [$C000], a
    ret
