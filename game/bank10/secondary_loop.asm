; The per-frame run of the secondary records (class 0xC0 of pages D0-DF):
; each enabled record gets its status code, then the handler of its id.
; While the game is frozen only the records that asked to keep running and
; those still waiting for their first frame are run.
    .include "shared_names.inc"

    .bank $10

; Restricted: a record runs when enabled bit 7 is set or its state is 0;
; collision results are left as they are.
    .org $61BE
secondary_loop_restricted:
    ld d, $D0
.page:
    ld a, d
    ldh [active_object_page], a
    ld e, secondary_object + obj_enabled
    ld a, [de]
    or a
    jr z, .next
    rla
    jr c, .run
    ld e, secondary_object + obj_state
    ld a, [de]
    or a
    jr nz, .next
.run:
    call func_10_620e
.next:
    inc d
    ld a, d
    cp $E0
    jr nz, .page
    ret
    .assert $ == $61DC

func_10_61dc:
    ld a, secondary_object
    ldh [active_object_class], a
    ld a, [screen_transition]
    cp $08
    jr z, secondary_loop_restricted
    ld a, [text_box_open]
    or a
    jr nz, secondary_loop_restricted
    ld a, [freeze_flags]
    and $88
    jr nz, secondary_loop_restricted
    .assert $ == $61F4

; Normal: every enabled record; a collision registered for it is taken as
; seen once its handler has run.
    ld d, $D0
.page:
    ld a, d
    ldh [active_object_page], a
    ld e, secondary_object + obj_enabled
    ld a, [de]
    or a
    jr z, .next
    call func_10_620e
    ld h, d
    ld l, secondary_object + obj_collision_result
    res 7, [hl]
.next:
    inc d
    ld a, d
    cp $E0
    jr nz, .page
    ret
    .assert $ == $620E

; The record of page D: its status into A and C with the flags of OR A,
; then its handler, entered with E = the id field and HL = its address.
; The doubling drops bit 7, so an id from 0x80 runs the handler of id -
; 0x80 as in the game; one whose low seven bits are past the table runs
; nothing, where the game jumped through the bytes after it. Below that
; bound the table's words share one page.
func_10_620e:
    call func_10_403b
    ld e, secondary_object + obj_id
    ld a, [de]
    add a, a
    cp 2 * $54
    ret nc
    add a, low(objectc0_handler_table)
    ld l, a
    ld h, high(objectc0_handler_table)
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    or a
    jp hl
    .assert $ == $6223

; The handler of each id 0x00-0x53.
objectc0_handler_table:
    .dw func_10_62cc, func_10_4113, func_10_4499, func_10_44de  ; 00-03
    .dw func_10_4524, func_10_4558, func_10_45a8, func_10_469a  ; 04-07
    .dw func_10_4700, func_10_477c, func_10_62cf, func_10_4833  ; 08-0B
    .dw func_10_48bb, func_10_641a, func_10_4918, func_10_49f5  ; 0C-0F
    .dw func_10_4a64, func_10_4b47, func_10_4c93, func_10_4cf4  ; 10-13
    .dw func_10_4d76, func_10_4d76, func_10_6457, func_10_4fbc  ; 14-17
    .dw func_10_5089, func_10_50d0, func_10_5124, func_10_51af  ; 18-1B
    .dw func_10_51f3, func_10_5249, func_10_52ff, func_10_53b6  ; 1C-1F
    .dw func_10_53df, func_10_53f8, func_10_549c, func_10_5541  ; 20-23
    .dw func_10_6523, func_10_65c8, func_10_6671, func_10_55b6  ; 24-27
    .dw func_10_5673, func_10_576b, func_10_57cf, func_10_6712  ; 28-2B
    .dw func_10_65ff, func_10_6733, func_10_6822, func_10_6867  ; 2C-2F
    .dw func_10_5959, func_10_50d0, func_10_687b, func_10_68f8  ; 30-33
    .dw func_10_62cb, func_10_62cb, func_10_62cb, func_10_62cb  ; 34-37
    .dw func_10_6955, func_10_69e9, func_10_6a5d, func_10_6c09  ; 38-3B
    .dw func_10_6c6b, chain_hazard_handler, func_10_6d15, body_10_6e7e  ; 3C-3F
    .dw func_10_7037, func_10_70aa, func_10_70f7, func_10_7204  ; 40-43
    .dw func_10_7352, func_10_73ee, func_10_7452, func_10_7532  ; 44-47
    .dw body_10_77a5, hanging_shot, body_10_796f, func_10_5995  ; 48-4B
    .dw func_10_5a54, func_10_5995, func_10_5aec, body_10_79ba  ; 4C-4F
    .dw func_10_5b46, func_10_5bcd, func_10_5cc2, func_10_5deb  ; 50-53
    .assert $ == $62CB
    .assert high($ - 1) == high(objectc0_handler_table)

; Ids 0x34-0x37 do nothing; they never leave state 0, so they are set up
; again every frame and run while the game is frozen.
func_10_62cb:
    ret

; Id 0x00 goes on its first run.
func_10_62cc:
    jp func_3eba
    .assert $ == $62CF
