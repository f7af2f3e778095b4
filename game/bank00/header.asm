; The cartridge entry point.
;
; PLACEHOLDER: the home-bank kernel's listings replace this. Until then the
; reference image only parks the CPU here, so the program starts, shows a
; blank screen and runs its translated code without any game data.
    .bank 0
    .org $0100
gb_main:
    nop
    jp entry_placeholder

    .org $0150
entry_placeholder:
    di
.park:
    halt                    ; nothing is enabled, so this waits for good
    jr .park
