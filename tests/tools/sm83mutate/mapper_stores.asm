; Stores to the mapper's registers, at the edges of their ranges, and their
; neighbours that are no such store. The runner lists them; the register
; test runs them once, so that its binary holds a test that reads them alone.
    .bank 0
    .org $0300
mapper_stores:
    ld [$2222], a           ; ROM bank low, both ways
    ld [$0000], a           ; RAM enable; one down is IE
    ld [$1FFF], a           ; RAM enable; one up is ROM bank low
    ld [$2FFF], a           ; ROM bank low; one up is ROM bank high
    ld [$3000], a           ; ROM bank high; one down is ROM bank low
    ld [$4000], a           ; RAM bank; one down is ROM bank high
    ld [$5FFF], a           ; RAM bank; one up is no register
    ld [$C000], a           ; work RAM
    ld a, [$2222]           ; a read of ROM
    ld hl, $2222            ; a value
    ret
