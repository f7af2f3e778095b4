; The file menu's frame and the helpers its screens share; the menu frame
; ornaments; the numbered screen services, the play-frame hook that opens
; the subscreens from START and SELECT, and the runner that fades, saves and
; restores the play screen around each kind. The screens themselves, the
; status bar and the play-screen saves lie in listings of their own.
    .include "shared_names.inc"
    .bank 2

; One frame of the file menu: the frame counter, the ornaments (which map
; WRAM bank 4 for the whole frame), then the screen of screen_state.
    .org $40EE
func_02_40ee:
    ld hl, menu_frame_counter
    inc [hl]
    call func_02_4c97
    ld a, [screen_state]
    rst $00
    .assert $ == $40F9
menu_state_table:
    .dw func_02_4145        ; 0 start of the menu
    .dw func_02_4161        ; 1 file select
    .dw func_02_4470        ; 2 new file by name
    .dw func_02_42a4        ; 3 copy
    .dw func_02_4399        ; 4 erase
    .dw func_02_423d        ; 5 new-file menu
    .dw func_02_44e6        ; 6 new file by code
    .inside $4108
    .dw func_02_4ae9        ; 7 link-cable transfer
    .assert $ == $4109

; Main cursor on row A, the option cursor hidden.
func_02_4109:
    ld [menu_cursor], a
    ld a, $80
    ld [menu_option_cursor], a
    ret
    .assert $ == $4112

; The cursor layout of the screen now running.
func_02_4112:
    ld a, [screen_state]
    ld [menu_cursor_layout], a
    ret
    .assert $ == $4119

; Back to the file select.
func_02_4119:
    ld a, $01
    .assert $ == $411B
; Screen A from its first step; the entry mode cleared.
func_02_411b:
    ld hl, screen_state
    ld [hl+], a
    xor a
    ld [hl], a              ; screen_substate
    ld [entry_mode], a
    ret
    .assert $ == $4125

; The end of a set-up: LCD on with display preset 5, then the next step.
func_02_4125:
    ld a, $05
    call func_02ea
    .assert $ == $412A
func_02_412a:
    ld hl, screen_substate
    inc [hl]
    ret
    .assert $ == $412F

; B newly pressed: one step back, NZ (the screens use it from step 2 on,
; so the step never reaches 0); Z when B was not pressed.
func_02_412f:
    ld a, [joypad_pressed]
    and $02
    ret z
    .assert $ == $4135
func_02_4135:
    ld hl, screen_substate
    dec [hl]
    ret
    .assert $ == $413A

; HL = byte D of the summary record of slot A (413A) or E (413B).
func_02_413a:
    ld e, a
    .assert $ == $413B
func_02_413b:
    ld a, e
    add a, a
    add a, a
    add a, a
    add a, d
    ld hl, file_summary_table
    rst $10
    ret
    .assert $ == $4145

; The vertical cursor step over the four rows: Up wins over Down, the row
; wraps, sound 0x84 and the details redrawn; A = the step (0xFF or 1), NZ,
; no carry. Without a step: carry when A or START was pressed, else Z and
; no carry with A = 0.
    .org $4427
func_02_4427:
    ld a, [joypad_pressed]
    ld c, $FF
    bit 6, a
    jr nz, .step
    ld c, $01
    bit 7, a
    jr nz, .step
    and $09
    ret z
    scf
    ret
.step:
    ld hl, menu_cursor
    ld a, [hl]
    add a, c
    and $03
    push bc
    call func_02_446a
    call func_02_4a0a       ; the selected file's details
    pop bc
    ld a, c
    and a
    ret
    .assert $ == $444D

; The option cursor step: shown from now on; Left (0) wins over Right (1),
; a change sounds 0x84; no carry. Without either: carry when A or START was
; pressed.
func_02_444d:
    ld hl, menu_option_cursor
    res 7, [hl]
    ld a, [joypad_pressed]
    ld c, $00
    bit 5, a
    jr nz, .pick
    inc c
    bit 4, a
    jr nz, .pick
    and $09
    ret z
    scf
    ret
.pick:
    ld a, c
    cp [hl]
    ret z
    jr func_02_446a
    .assert $ == $446A

; [HL] = A with the cursor sound.
func_02_446a:
    ld [hl], a
    ld a, $84
    jp func_0c74
    .assert $ == $4470

; The menu frame ornaments: the shadow OAM cleared, WRAM bank 4 selected
; and left so, the 16 ornament sprites appended first.
    .org $4C97
func_02_4c97:
    call func_047b
    ld a, $04
    ldh [$70], a
    ld hl, ornament_sprite_list
    jp func_0d3a
    .assert $ == $4CA4

ornament_sprite_list:
    .db 16
    .db $23, $0A, $20, $05
    .db $23, $12, $22, $05
    .db $33, $06, $20, $05
    .db $33, $0E, $22, $05
    .db $0F, $07, $26, $05
    .db $3B, $16, $20, $25
    .db $3B, $0E, $22, $25
    .db $17, $0A, $24, $25
    .db $21, $96, $20, $05
    .db $21, $9E, $22, $05
    .db $17, $9B, $26, $65
    .db $14, $9D, $24, $05
    .db $31, $A2, $20, $25
    .db $31, $9A, $22, $25
    .db $39, $92, $20, $05
    .db $39, $9A, $22, $05
    .assert $ == $4CE5

; The zero byte that ends the last glyph string; run, it falls into the
; services' entry.
    .org $4ED7
func_02_4ed7:
    nop
    .assert $ == $4ED8
; Service H with its argument L in C.
screen_service:
    ld c, l
    ld a, h
    rst $00
    .assert $ == $4EDB
screen_service_table:
    .dw func_02_5127        ; 0 status-bar set-up
    .dw func_02_5173        ; 1 status-bar upkeep
    .dw func_02_4eed        ; 2 suspend the status bar
    .dw func_02_4f25        ; 3 resume it
    .dw func_02_5038        ; 4 save the play screen
    .dw func_02_5092        ; 5 restore it
    .dw func_02_4f2e        ; 6 open subscreen C
    .dw func_02_4f3d        ; 7 save the palettes
    .dw func_02_4f5c        ; 8 restore them
    .assert $ == $4EED

; Service 6: open subscreen kind C behind a fade to white; a kind past
; the runner's table opens nothing.
    .org $4F2E
func_02_4f2e:
    call subscreen_kind_known
    ld [hl], c
    inc l
    xor a
    ld [hl+], a             ; subscreen_state
    ld [hl+], a             ; the kind's first two variables
    ld [hl], a
    ld [text_box_open], a
    jp func_313b
    .assert $ == $4F3D

; The end of a subscreen: the runner waits for the fade to white.
    .org $4F7B
func_02_4f7b:
    ld hl, subscreen_state
    inc [hl]
    ld a, [subscreen_kind]
    cp $03
    ld a, $55
    call nz, func_0c74
    xor a
    ld [text_box_open], a
    jp func_313b
    .assert $ == $4F90

; The play-frame hook: the open subscreen's runner, or else the START and
; SELECT buttons and the low-health warning. Presses in frames that cannot
; open a subscreen are lost.
func_02_4f90:
    ld a, [subscreen_kind]
    and a
    jr nz, .runner
    ld a, [screen_transition]
    and $0E
    ret nz
    call func_1832
    ld a, [player_defeated]
    ld hl, player_item_busy
    or [hl]
    ret nz
    ld a, [joypad_pressed]
    and $0C
    jr z, .free
    ld a, [global_flags + 1]
    bit 2, a                ; game flag 0x0A
    jr nz, .free
    ld a, $5A
    jp func_0c74
.free:
    ld a, [cutscene_active]
    ld hl, interaction_disable
    or [hl]
    ret nz
    call low_health_warning
    ld a, [joypad_pressed]
    and $0C
    ret z
    ld c, $03               ; both: the save and continue screen
    cp $0C
    jr z, .open
    dec c                   ; SELECT: the map
    bit 2, a
    jr nz, .open
    dec c                   ; START: the inventory
.open:
    jp func_02_4f2e
    .assert $ == $4FDA

; The subscreen runner; objects are not drawn while it runs.
.runner:
    ld a, $FF
    ld [object_draw_skip], a
    ld a, [subscreen_state]
    rst $00
    .assert $ == $4FE3
subscreen_state_table:
    .dw subscreen_fade_out  ; 0
    .dw subscreen_run_kind  ; 1
    .dw subscreen_restore   ; 2
    .dw subscreen_fade_back ; 3
    .assert $ == $4FEB

; State 1: one frame of the kind's handler.
subscreen_run_kind:
    ld a, [subscreen_kind]
    .assert $ == $4FEE
func_02_4fee:
    rst $00
subscreen_kind_table:
    .dw func_02_72b1        ; 0 (never run)
    .dw func_02_54d8        ; 1 inventory
    .dw func_02_5ed8        ; 2 map
    .dw func_02_72b1        ; 3 save and continue
    .dw func_02_6c67        ; 4 value list and equip slots
    .dw func_02_5e03        ; 5 warp destinations
    .dw func_02_4531        ; 6 code subscreen
    .dw func_02_44a0        ; 7 second name
    .dw func_02_4ae2        ; 8 link-cable transfer
    .dw func_02_7572        ; 9 timed picture
    .dw func_02_73a5        ; 0x0A scrolling list
    .assert $ == $5005

; State 0: START and SELECT both held turn the inventory or the map into
; the save and continue screen until the fade to white has ended; then the
; play screen is saved and the kind runs its first frame at once.
subscreen_fade_out:
    ld a, [subscreen_kind]
    cp $03
    jr nc, .wait
    ld a, [joypad_held]
    and $0C
    cp $0C
    jr nz, .wait
    ld a, $03
    ld [subscreen_kind], a
.wait:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [subscreen_kind]
    cp $03
    ld a, $54
    call nz, func_0c74
    .assert $ == $5029
func_02_5029:
    ld a, $02               ; the reduced volume
    call func_0c89
    call func_02_5038       ; service 4
    ld a, $01
    ld [subscreen_state], a
    jr subscreen_run_kind
    .assert $ == $5038

; State 2: after the fade to white the play screen comes back and fades in;
; the item-use objects take the slots the inventory may have changed.
    .org $5083
subscreen_restore:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02_5092       ; service 5
    ld hl, subscreen_state
    inc [hl]
    jp func_2b5b
    .assert $ == $5092

; State 3: after the fade back the play frame runs again, at full volume.
    .org $50FC
subscreen_fade_back:
    ld a, [palette_fade_kind]
    and a
    ret nz
    xor a
    ld [object_draw_skip], a
    ld [subscreen_kind], a
    ld a, $03
    jp func_0c89
    .assert $ == $510D

; Sound 0x60 once every 64 frames while 4 x (health - 1) is below the
; maximum; never at health 0 nor in the ring-walk mode (id 1).
low_health_warning:
    ld a, [first_character_record + obj_id]
    dec a
    ret z
    ld a, [frame_tick]
    and $3F
    ret nz
    ld hl, player_health
    ld a, [hl+]
    dec a
    add a, a
    ret c
    add a, a
    cp [hl]                 ; player_health_max
    ld a, $60
    jp c, func_0c74
    ret
    .assert $ == $5127

; Service 6's kind, 0-0x0A, with HL on subscreen_kind (free room); else
; back to the service's caller.
    .org $7FA0
subscreen_kind_known:
    ld a, c
    cp $0B
    jr nc, .unknown
    ld hl, subscreen_kind
    ret
.unknown:
    pop hl
    ret
    .assert $ <= $7FB0
