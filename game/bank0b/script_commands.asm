; The object-script interpreter: the step that runs one script item, the
; command table, and the handlers of the flow and wait commands. A handler
; is entered with D = the own record's page and its command's address on
; the stack; it returns HL = the next item and carry = go on in this frame.
    .include "shared_names.inc"
    .bank $0B

; script_step: one item, A = its first byte at HL, sorted in the bank's
; tail first. A command goes through the table, which the RST doubles in
; eight bits (its add leaves carry set only for 0xFC).
    .org $4000
func_0b_4000:
    bit 7, a
    jp script_step_sort
.command: push hl
    and $7F
    rst $00
    .assert $ == $4009
script_command_table:
    .dw func_0b_4186        ; 80 set the state
    .dw func_0b_4197        ; 81 set the sub-state
    .dw func_0b_419d        ; 82 (no command: the jump item's routine)
    .dw func_258f           ; 83 run a copy in RAM
    .dw func_0b_41a2        ; 84 make a scripted object
    .dw func_0b_41ca        ; 85 make a creature
    .dw func_0b_411c        ; 86 the input subscreen or a bank-03 service
    .dw func_0b_41f8        ; 87 jump table on a RAM byte
    .dw func_0b_4203        ; 88 set the position
    .dw func_0b_4213        ; 89 set the angle
    .dw func_0b_4280        ; 8A face the player
    .dw func_0b_421a        ; 8B set the speed
    .dw func_0b_422c        ; 8C start a move
    .dw func_0b_4236        ; 8D set the radii
    .dw func_0b_4240        ; 8E set a field
    .dw func_0b_425e        ; 8F start an animation
    .dw func_0b_42fd        ; 90 compare x with the player's
    .dw func_0b_4319        ; 91 write RAM
    .dw func_0b_43fc        ; 92 OR into RAM
    .dw func_0b_4252        ; 93 a random field
    .dw func_0b_4247        ; 94 add to a field
    .dw func_0b_4221        ; 95 set speed_z
    .dw func_0b_4290        ; 96 turn
    .dw func_0b_42a0        ; 97 the talking loop
    .dw func_0b_42c1        ; 98 show a text
    .dw func_0b_42ed        ; 99 wait for the text box to close
    .dw func_0b_42e2        ; 9A show a text with a choice
    .dw func_0b_43c7        ; 9B join the talk list
    .dw func_0b_43de        ; 9C keep a text number
    .dw func_0b_43d1        ; 9D show the kept text
    .dw func_0b_44e4        ; 9E wait to be talked to
    .dw func_0b_42cc        ; 9F show a text by the save variant
    .dw func_0b_432b, func_0b_432b, func_0b_432b, func_0b_432b ; A0-A7 wait for a room_vars bit
    .dw func_0b_432b, func_0b_432b, func_0b_432b, func_0b_432b
    .dw func_0b_433d, func_0b_433d, func_0b_433d, func_0b_433d ; A8-AF toggle a room_vars bit
    .dw func_0b_433d, func_0b_433d, func_0b_433d, func_0b_433d
    .dw func_0b_43a7        ; B0 branch on a room flag
    .dw func_0b_43bb        ; B1 set room flag bits
    .dw func_0b_4103        ; B2
    .dw func_0b_435d        ; B3 branch on bits of page 0xC6
    .dw func_0b_44ca        ; B4 write a byte of page 0xC6
    .dw func_0b_4562        ; B5 branch on a game flag
    .dw func_0b_4573        ; B6 set or clear a game flag
    .dw func_0b_4103        ; B7
    .dw func_0b_4168        ; B8 freeze 0x91
    .dw func_0b_4170        ; B9 unfreeze
    .dw func_0b_4173        ; BA freeze 0x11
    .dw func_0b_414c        ; BB begin a cutscene
    .dw func_0b_4162        ; BC end it
    .dw func_0b_4147        ; BD begin one frozen
    .dw func_0b_415e        ; BE end it unfrozen
    .dw func_0b_4103        ; BF
    .dw func_0b_447e        ; C0 call
    .dw func_0b_448e        ; C1 return
    .dw func_0b_4103        ; C2
    .dw func_0b_449b        ; C3 branch on the text choice
    .dw func_0b_44a6        ; C4 random jump
    .dw func_0b_4103        ; C5
    .dw func_0b_44b2        ; C6 jump table on a field
    .dw func_0b_44bb        ; C7 branch on RAM bits
    .dw func_0b_4446        ; C8 branch on item 0x41's value
    .dw func_0b_4351        ; C9 branch when no enemy is left
    .dw func_0b_437b        ; CA branch unless a page-0xD0 byte is v
    .dw func_0b_4391        ; CB branch on a RAM byte
    .dw func_0b_43a0        ; CC branch on a field
    .dw func_0b_4105, func_0b_4109, func_0b_410d ; CD-CF end on a room flag
    .dw func_0b_44da        ; D0 wait for contact
    .dw func_0b_4323        ; D1 wait for the fade
    .dw func_0b_44f2        ; D2 wait for no enemies
    .dw func_0b_44fa        ; D3 wait for a flag bit
    .dw func_0b_450e        ; D4 wait for a field
    .dw func_0b_451d        ; D5 wait for a RAM byte
    .dw func_0b_4552        ; D6 wait for the player apart
    .dw func_0b_42f5        ; D7 wait n frames
    .dw func_0b_4463        ; D8 wait for the move
    .dw func_0b_452e        ; D9 wait for the health shown
    .dw func_0b_453e        ; DA wait for the counter shown
    .dw func_0b_44d3        ; DB wait for overlap
    .dw func_0b_4103        ; DC
    .dw func_0b_4408, func_0b_4408 ; DD DE make object 0x60 here or at the player
    .dw func_0b_4435        ; DF branch on an item
    .dw func_254a           ; E0 call into bank 0x15
    .dw func_2550           ; E1 the same with a parameter
    .dw func_0b_455c        ; E2 make the vanishing effect here
    .dw func_0b_436c        ; E3 a sound
    .dw func_0b_43e9        ; E4 music
    .dw func_0b_445c        ; E5 the freeze flags
    .dw func_0b_41dc        ; E6 make a creature here
    .dw func_0b_446b        ; E7 change a cell's tile
    .dw func_0b_4477        ; E8 change the own cell's tile
    .dw func_0b_4375        ; E9 keep the player's position
    .dw func_0b_4312        ; EA shake the screen
    .dw func_0b_458a        ; EB rejoin the talk list
    .dw func_0b_459e, func_0b_45b1, func_0b_45b5, func_0b_45b9 ; EC-EF walk up, right, down, left
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd ; F0-FC wait by the table
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd
    .dw func_0b_45bd
    .assert $ == $4103

; The codes with no command: the script stays on the byte for good.
func_0b_4103:
    pop hl
    ret
    .assert $ == $4105

; End the script when a bit of the room's flag byte is set (0x20, 0x40,
; 0x80): on to the lone end byte, which the run loop reads at once.
func_0b_4105:
    ld b, $20
    jr func_0b_410d.test
    .assert $ == $4109
func_0b_4109:
    ld b, $40
    jr func_0b_410d.test
    .assert $ == $410D
func_0b_410d:
    ld b, $80
    .assert $ == $410F
.test:
    call func_1956
    pop hl
    inc hl
    and b
    scf
    ret z
    ld hl, script_end
    ret
    .assert $ <= $411C

; Give the controlled character its protection: invincible for 0x80
; frames, no knockback. Registers and flags kept but A.
    .org $4177
func_0b_4177:
    push hl
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_invincible_counter
    ld [hl], $80
    ld l, player_object + obj_knockback_counter
    ld [hl], $00
    pop hl
    ret
    .assert $ == $4186

; 80 v: state = v, or one more for 0xFF; 81 the same for the sub-state.
; Both end the frame.
func_0b_4186:
    ld e, scripted_object + obj_state
    pop hl
    inc hl
    .assert $ == $418A
.store:
    ld a, [hl+]
    cp $FF
    jr nz, .value
    ld a, [de]
    inc a
.value:
    ld [de], a
    and a
    ret
    .assert $ <= $4197

    .org $4197
func_0b_4197:
    ld e, scripted_object + obj_sub_state
    pop hl
    inc hl
    jr func_0b_4186.store
    .assert $ == $419D

; A jump item: its two bytes are the target, high byte first; on in this
; frame.
func_0b_419d:
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    scf
    ret
    .assert $ == $41A2

; 87 address, table: on at the entry the byte at address picks, next
; frame.
    .org $41F8
func_0b_41f8:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    rst $18
    jp func_2582
    .assert $ == $4203

; 99: stay while a text box is open.
    .org $42ED
func_0b_42ed:
    pop hl
    ld a, [text_box_open]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $42F5

; D7 n: wait n frames. The table waits F0-FC store their count here too.
func_0b_42f5:
    pop hl
    inc hl
    ld a, [hl+]
    .assert $ == $42F8
.store:
    ld e, scripted_object + obj_counter
    ld [de], a
    and a
    ret
    .assert $ == $42FD

; D1: stay while a fade runs.
    .org $4323
func_0b_4323:
    pop hl
    ld a, [palette_fade_kind]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $432B

; A0-A7: stay until bit (code AND 7) of room_vars is set, then end the
; frame.
func_0b_432b:
    pop hl
    ld a, [hl]
    and $07
    push hl
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld a, [room_vars]
    and [hl]
    pop hl
    ret z
    inc hl
    ret
    .assert $ <= $433D

; 9B: join the talk list by the talk byte; stay while the list is full.
    .org $43C7
func_0b_43c7:
    ld e, scripted_object + obj_local_31
    call func_1af2
    pop hl
    ret nc
    inc hl
    ret
    .assert $ <= $43D1

; C0 address: a one-level call that saves the return address in
; local_35/36 and goes there; C1 comes back. Both end the frame.
    .org $447E
func_0b_447e:
    pop hl
    inc hl
    ld b, h
    ld c, l
    inc bc
    inc bc
    ld e, scripted_object + obj_local_35
    ld a, c
    ld [de], a
    inc e
    ld a, b
    ld [de], a
    jp func_2582
    .assert $ == $448E

func_0b_448e:
    pop hl
    ld h, d
    ld l, scripted_object + obj_local_35
    jp func_2582
    .assert $ <= $449B

; C4 a, b: on at a or b by one random bit, in this frame.
    .org $44A6
func_0b_44a6:
    pop hl
    inc hl
    call func_041a
    and $01
    add a, a
    rst $10
    jp func_257f
    .assert $ == $44B2

; C6 field, table: on at the entry the own-page byte picks, next frame.
func_0b_44b2:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    rst $18
    jp func_2582
    .assert $ == $44BB

; DB: stay until the controlled character overlaps the record; D0 the
; same with the height test, and never while it is off the ground. Both
; protect it once met.
    .org $44D3
func_0b_44d3:
    call func_1c35
    jr func_0b_44da.met
    .assert $ <= $44DA

    .org $44DA
func_0b_44da:
    call func_1bfb
    jr .met
    .assert $ == $44DF
.met:
    pop hl
    ret nc
    jr func_0b_44e4.protect
    .assert $ <= $44E4

; 9E: stay until the talk byte is set; clear it and protect, on in this
; frame.
    .org $44E4
func_0b_44e4:
    pop hl
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
.protect:
    call func_0b_4177
    inc hl
    scf
    ret
    .assert $ == $44F2

; D2: stay while creatures are left.
func_0b_44f2:
    pop hl
    ld a, [enemy_count]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $44FA

; D3 bit, address: stay until the bit of that bit set is set, then on in
; this frame.
func_0b_44fa:
    pop hl
    push hl
    inc hl
    ld a, [hl+]
    ld c, [hl]
    inc hl
    ld b, [hl]
    ld h, b
    ld l, c
    call func_0205
    pop hl
    ret z
    inc hl
    jp func_258a
    .assert $ <= $450E

; D4 field, v: stay until the own-page byte equals v, then end the frame.
    .org $450E
func_0b_450e:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    xor [hl]
    inc hl
    ret z
    dec hl
    dec hl
    dec hl
    ret
    .assert $ <= $451D

; D5 address, v: stay until the byte there equals v, then end the frame.
    .org $451D
func_0b_451d:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    xor [hl]
    inc hl
    ret z
    dec hl
    dec hl
    dec hl
    dec hl
    ret
    .assert $ <= $452E

; D9: stay until the status bar shows the health, then on in this frame.
    .org $452E
func_0b_452e:
    ld hl, player_health
    ld a, [hud_health_shown]
    xor [hl]
    pop hl
    ret nz
    inc hl
    scf
    ret
    .assert $ <= $453E

; DA: the same for the money counter, low byte, then high byte.
    .org $453E
func_0b_453e:
    ld hl, money_bcd
    ld a, [hud_counter_shown]
    xor [hl]
    jr nz, .compared
    inc hl
    ld a, [hud_counter_shown + 1]
    xor [hl]
.compared:
    pop hl
    ret nz
    inc hl
    scf
    ret
    .assert $ <= $4552

; D6: stay while the controlled character overlaps the record; end the
; frame once apart.
    .org $4552
func_0b_4552:
    call func_1c35
    pop hl
    ccf
    ret nc
    inc hl
    ccf
    ret
    .assert $ <= $455C

; D8: stay while the scripted move runs.
    .org $4463
func_0b_4463:
    pop hl
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $446B

; EB: radii 6, out of the talk list and in again; stay while it is full.
    .org $458A
func_0b_458a:
    ld a, $06
    call func_248d
    ld e, scripted_object + obj_local_31
    call func_1b07
    call func_1af2
    pop hl
    ret nc
    inc hl
    ret
    .assert $ <= $459E

; F0-FC: wait the frames the table gives for code AND 0x0F.
    .org $45BD
func_0b_45bd:
    pop hl
    ld a, [hl+]
    and $0F
    ld bc, script_wait_table
    add a, c
    ld c, a
    ld a, [bc]
    jp func_0b_42f5.store
    .assert $ <= $45CB

    .org $45CB
script_wait_table:
    .db $01, $04, $08, $0A, $0F, $14, $1E, $28, $3C, $5A, $78, $B4, $F0
    .assert $ == $45D8

; The lone end byte that the room-flag ends continue at.
script_end:
    .db $00
; The talking loop 97 sends a script to: back in the talk list, then wait
; to be talked to and show the kept text, again and again.
script_talk_loop:
    .db $EB, $9E, $9D, $45, $DA

; 88 y, x: the position; the fractions and z stay. Ends the frame.
    .org $4203
func_0b_4203:
    pop hl
    inc hl
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_x
    ld a, [hl+]
    ld [de], a
    and a
    ret
    .assert $ <= $4213

; 89 a and 8B s: the angle and the speed; both end the frame with the
; carry the table jump left.
    .org $4213
func_0b_4213:
    pop hl
    inc hl
    ld e, scripted_object + obj_angle
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $421A

func_0b_421a:
    pop hl
    inc hl
    ld e, scripted_object + obj_speed
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $4221

; 95 low, high: speed_z; on in this frame.
func_0b_4221:
    pop hl
    inc hl
    ld e, scripted_object + obj_speed_z
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    scf
    ret
    .assert $ == $422C

; 8C n: counter2 = n once the last move is done; stays till then.
func_0b_422c:
    pop hl
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret nz
    inc hl
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $4236

; 8D ry, rx: the contact radii.
func_0b_4236:
    pop hl
    inc hl
    ld e, scripted_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $4240

; 8E f, v: own-page byte f = v.
func_0b_4240:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $4247

; 94 f, v: own-page byte f + v; on in this frame.
func_0b_4247:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    scf
    ret
    .assert $ <= $4252

; 93 f, mask: own-page byte f = a random byte AND mask.
    .org $4252
func_0b_4252:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    call func_041a
    and [hl]
    inc hl
    ld e, c
    ld [de], a
    ret
    .assert $ == $425E

; 8F a: start animation a; 0xFF the direction of the angle, 0xFE f the
; own-page byte f. Bank 0x0B back after it; ends the frame.
func_0b_425e:
    pop hl
    inc hl
    ld a, [hl+]
    cp $FE
    jr c, .start
    jr z, .field
    ld e, scripted_object + obj_angle
    call func_26a3
    jr .start
.field:
    ld e, [hl]
    inc hl
    ld a, [de]
.start:
    push hl
    call func_25cb
    ld a, $0B
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop hl
    and a
    ret
    .assert $ <= $4280

; 8A: the animation of the direction toward the controlled character; the
; angle stays. On in this frame.
    .org $4280
func_0b_4280:
    pop hl
    inc hl
    push hl
    call func_1e52
    call func_26a4
    call func_25cb
    pop hl
    scf
    ret
    .assert $ <= $4290

; 96 a: the angle and the animation of its direction; on in this frame.
    .org $4290
func_0b_4290:
    pop hl
    inc hl
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    push hl
    call func_26a4
    call func_25cb
    pop hl
    scf
    ret
    .assert $ == $42A0

; 97 text: keep the number and go into the talking loop next frame.
func_0b_42a0:
    pop hl
    inc hl
    call func_0b_42b0
    ld e, scripted_object + obj_local_32
    ld a, c
    ld [de], a
    inc e
    ld a, b
    ld [de], a
    ld hl, script_talk_loop
    ret
    .assert $ == $42B0

; A text number at HL: B = group, C = entry, HL after it. With local_30
; set, the group is local_33 and only the entry is read. Carry clear.
func_0b_42b0:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    and a
    ld e, scripted_object + obj_local_33
    ld a, [de]
    jr nz, .group
    ld a, [hl+]
.group:
    ld b, a
    ld c, [hl]
    inc hl
    ret
    .assert $ <= $42C1

; 98 text: open the box; the frame ends.
    .org $42C1
func_0b_42c1:
    pop hl
    inc hl
    call func_0b_42b0
    push hl
    call func_184b
    jr func_0b_42cc.opened
    .assert $ == $42CC

; 9F group, entry0, entry1: open group:entry0, or entry1 in the other save
; variant; the frame ends.
func_0b_42cc:
    pop hl
    inc hl
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    call func_196b
    jr z, .first
    ld c, [hl]
.first:
    inc hl
    push hl
    call func_184b
.opened:
    pop hl
    and a
    ret
    .assert $ <= $42E2

; 9A text: the same through the opener that lets the script run again at
; the player's choice.
    .org $42E2
func_0b_42e2:
    pop hl
    inc hl
    call func_0b_42b0
    push hl
    call func_1847
    jr func_0b_42cc.opened
    .assert $ == $42ED

; E9: keep the controlled character's position and direction.
    .org $4375
func_0b_4375:
    call func_1108
    pop hl
    inc hl
    ret
    .assert $ == $437B

; 9D: open the kept text; the frame ends.
    .org $43D1
func_0b_43d1:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld c, [hl]
    inc l
    ld b, [hl]
    call func_184b
    pop hl
    inc hl
    and a
    ret
    .assert $ == $43DE

; 9C entry, group: keep a text number; on in this frame.
func_0b_43de:
    pop hl
    inc hl
    ld e, scripted_object + obj_local_32
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    scf
    ret
    .assert $ == $43E9

; EC-EF n: walk up, right, down or left for n frames: the angle, the
; animation of its direction and counter2.
    .org $459E
func_0b_459e:
    ld a, $00
    .assert $ == $45A0
.walk:
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a4
    call func_25cb
    pop hl
    inc hl
    ld a, [hl+]
    ld e, scripted_object + obj_counter2
    ld [de], a
    and a
    ret
    .assert $ == $45B1

func_0b_45b1:
    ld a, $08
    jr func_0b_459e.walk
    .assert $ == $45B5
func_0b_45b5:
    ld a, $10
    jr func_0b_459e.walk
    .assert $ == $45B9
func_0b_45b9:
    ld a, $18
    jr func_0b_459e.walk
    .assert $ == $45BD

; 90 f: own-page byte f = 1 when the record's x is below the x of 0xD000,
; else 0; on in this frame.
    .org $42FD
func_0b_42fd:
    pop hl
    inc hl
    ld a, [first_character_record + obj_x]
    ld c, a
    ld e, scripted_object + obj_x
    ld a, [de]
    cp c
    ld a, $00
    rla
    ld e, [hl]
    ld [de], a
    inc hl
    scf
    ret
    .assert $ <= $4312

; The branches. Each reads its operands up to the target; a skip passes the
; target by (func_258a on, func_258b with the carry as it is), a branch takes
; it (func_257f on, func_2582 ending the frame).

; C9 target: branch once no enemy is left; both end the frame.
    .org $4351
func_0b_4351:
    pop hl
    inc hl
    ld a, [enemy_count]
    and a
    jp z, func_2582
    inc hl
    inc hl
    ret
    .assert $ == $435D

; B3 o, mask, target: branch when byte 0xC600 + o has a bit of mask; both
; end the frame.
func_0b_435d:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, high(save_profile)
    ld a, [bc]
    and [hl]
    jp z, func_258b
    inc hl
    jp func_2582
    .assert $ == $436C

; CA f, v, target: branch when byte 0xD000 + f is not v; both end the frame.
    .org $437B
func_0b_437b:
    pop hl
    inc hl
    ld c, [hl]
    ld b, high(first_character_record)
    inc hl
    ld a, [bc]
    cp [hl]
    inc hl
    jp nz, func_2582
    inc hl
    inc hl
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ <= $4391

; CB address, v, target: branch when the byte there is v; CC f, v, target
; the same for an own-page byte, C3 v, target for the text choice. All go
; on.
    .org $4391
func_0b_4391:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    .assert $ == $4398
.compare:
    cp [hl]
    jp nz, func_258a
    inc hl
    jp func_257f
    .assert $ == $43A0

func_0b_43a0:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    jr func_0b_4391.compare
    .assert $ == $43A7

; B0 mask, target: branch when the room's flag byte has a bit of mask; both
; go on.
func_0b_43a7:
    pop hl
    inc hl
    push hl
    call func_1956
    pop hl
    and [hl]
    jp z, func_258a
    inc hl
    jp func_257f
    .assert $ <= $43BB

; DF i, target: branch when item i is owned; what the query returns goes
; to room_vars + 1 either way. Both end the frame.
    .org $4435
func_0b_4435:
    pop hl
    inc hl
    ld a, [hl]
    call func_1717
    ld [room_vars + 1], a
    jp nc, func_258b
    inc hl
    jp func_2582
    .assert $ <= $4446

; C8 v, target: with item 0x41 owned and its value v - 1, branch (the frame
; ends); else skip, on in this frame only when v - 1 is below the value.
    .org $4446
func_0b_4446:
    pop hl
    inc hl
    ld a, $41
    call func_1717
    jr nc, .skip
    ld b, a
    ld a, [hl]
    dec a
    cp b
    jr nz, .skip
    inc hl
    jp func_2582
.skip:
    jp func_258b
    .assert $ == $445C

; C3 v, target: branch when the text choice is v; both go on.
    .org $449B
func_0b_449b:
    pop hl
    inc hl
    ld a, [text_choice_result]
    jp func_0b_4391.compare
    .assert $ <= $44A6

; C7 address, mask, target: branch (on in this frame) when the byte there
; has a bit of mask; a skip ends the frame.
    .org $44BB
func_0b_44bb:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    and [hl]
    jp z, func_258b
    inc hl
    jp func_257f
    .assert $ == $44CA

; B5 n, target: branch when game flag n is set; both go on.
    .org $4562
func_0b_4562:
    pop hl
    inc hl
    ld a, [hl]
    push hl
    call func_30c7
    pop hl
    jp z, func_258a
    inc hl
    jp func_257f
    .assert $ <= $4573

; 86 v: 0xFF, or bits 4-5 of v 1 or 2, open the input subscreen with
; request v OR 0x80; otherwise keep v in item_scratch for bank 0x03's
; service 0 with argument 3. The frame ends.
    .org $411C
func_0b_411c:
    pop hl
    inc hl
    ld a, [hl+]
    push hl
    ld b, a
    inc a
    jr z, .request
    dec a
    swap a
    and $03
    dec a
    cp $02
    jr c, .request
    ld a, b
    ld [item_scratch], a
    ld bc, $0003
    call func_19f4
    jr .done
.request:
    ld a, b
    or $80
    call func_1a0a
.done:
    pop hl
    and a
    ret
; The way on for the cutscene ends: the next item in this frame.
.go_on:
    pop hl
    inc hl
    scf
    ret
    .assert $ == $4147

; BD: freeze 0x81, then as BB.
func_0b_4147:
    ld a, $81
    ld [freeze_flags], a
    .assert $ == $414C
; BB: a cutscene: item-use objects gone, the carried object let go, the
; controlled character protected; on in this frame.
func_0b_414c:
    ld a, $80
    ld [cutscene_active], a
    call func_2b57
    call func_2b8a
    pop hl
    call func_0b_4177
    inc hl
    scf
    ret
    .assert $ == $415E

; BE: unfrozen, then as BC: the cutscene over; on in this frame.
func_0b_415e:
    xor a
    ld [freeze_flags], a
    .assert $ == $4162
func_0b_4162:
    xor a
    ld [cutscene_active], a
    jr func_0b_411c.go_on
    .assert $ == $4168

; B8, B9, BA: freeze_flags 0x91, 0 or 0x11; the frame ends.
func_0b_4168:
    ld a, $91
.store:
    ld [freeze_flags], a
    pop hl
    inc hl
    ret
    .assert $ == $4170
func_0b_4170:
    xor a
    jr func_0b_4168.store
    .assert $ == $4173
func_0b_4173:
    ld a, $11
    jr func_0b_4168.store
    .assert $ == $4177

; EA n: n frames of horizontal shake; the frame ends.
    .org $4312
func_0b_4312:
    pop hl
    inc hl
    ld a, [hl+]
    ld [screen_shake_timers + 1], a
    ret
    .assert $ == $4319

; 91 address, v: the byte there = v; on in this frame.
func_0b_4319:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [hl+]
    ld [bc], a
    scf
    ret
    .assert $ <= $4323

; A8-AF: toggle bit (code AND 7) of room_vars; the frame ends.
    .org $433D
func_0b_433d:
    pop hl
    ld a, [hl+]
    and $07
    push hl
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld a, [room_vars]
    xor [hl]
    ld [room_vars], a
    pop hl
    ret
    .assert $ <= $4351

; E3 id: queue a sound; the frame ends.
    .org $436C
func_0b_436c:
    pop hl
    inc hl
    ld a, [hl+]
    push hl
    call func_0c74
    pop hl
    ret
    .assert $ == $4375

; B1 bits: OR them into the room's flag byte; the frame ends.
    .org $43BB
func_0b_43bb:
    call func_1956
    pop bc
    inc bc
    ld a, [bc]
    or [hl]
    ld [hl], a
    ld h, b
    ld l, c
    inc hl
    ret
    .assert $ == $43C7

; E4 id: music id, 0xFF the room's own; playing and queued. The frame ends.
    .org $43E9
func_0b_43e9:
    pop hl
    inc hl
    ld a, [hl+]
    cp $FF
    jr nz, .id
    ld a, [room_music]
.id:
    ld [music_playing], a
    push hl
    call func_0c74
    pop hl
    ret
    .assert $ == $43FC

; 92 address, bits: OR them into the byte there; on in this frame.
func_0b_43fc:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    or [hl]
    ld [bc], a
    inc hl
    scf
    ret
    .assert $ == $4408

; E5 v: freeze_flags = v; the frame ends.
    .org $445C
func_0b_445c:
    pop hl
    inc hl
    ld a, [hl+]
    ld [freeze_flags], a
    ret
    .assert $ <= $4463

; E7 cell, tile and E8 tile: queue the tile change of the cell (E8: the
; own record's); on in this frame whether or not the ring had room.
    .org $446B
func_0b_446b:
    pop hl
    inc hl
    ld c, [hl]
    .assert $ == $446E
.tile:
    inc hl
    ld a, [hl+]
    push hl
    call func_3a52
    pop hl
    scf
    ret
    .assert $ == $4477

func_0b_4477:
    call func_2054
    pop hl
    ld c, a
    jr func_0b_446b.tile
    .assert $ == $447E

; B4 o, v: byte 0xC600 + o = v; the frame ends.
    .org $44CA
func_0b_44ca:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, high(save_profile)
    ld a, [hl+]
    ld [bc], a
    ret
    .assert $ <= $44D3

; B6 n: set game flag n, or with bit 7 clear flag n AND 0x7F; on in this
; frame.
    .org $4573
func_0b_4573:
    pop hl
    inc hl
    ld a, [hl+]
    push hl
    bit 7, a
    jr nz, .clear
    call func_30cd
    jr .done
.clear:
    and $7F
    call func_30d3
.done:
    pop hl
    scf
    ret
    .assert $ <= $458A

; The spawns: each ends the frame, a record found or not.

; 84 id, sub_id, y, x: a scripted record with them.
    .org $41A2
func_0b_41a2:
    pop hl
    inc hl
    call func_0b_41b7
    push hl
    call func_3ac6
    jr nz, .done
    ld a, scripted_object + obj_y
    call func_0b_41c0
    .assert $ == $41B2
; Where every spawn ends: D back, the script position taken back.
.done:
    ldh a, [active_object_page]
    ld d, a
    pop hl
    ret
    .assert $ == $41B7

; B, C, D, E = the four bytes at HL.
func_0b_41b7:
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    ld d, [hl]
    inc hl
    ld e, [hl]
    inc hl
    ret
    .assert $ == $41C0

; The new record at HL (its id byte): id B, sub_id C, and with A = the low
; byte of its y, y D and x E.
func_0b_41c0:
    ld [hl], b
    inc hl
    ld [hl], c
    ld l, a
    ld [hl], d
    inc l
    inc l
    ld [hl], e
    ret
    .assert $ <= $41CA

; 85 id, sub_id, y, x: a creature with them (counted in enemy_count).
    .org $41CA
func_0b_41ca:
    pop hl
    inc hl
    call func_0b_41b7
    push hl
.make:
    call func_2e08
    jr nz, func_0b_41a2.done
    ld a, hittable_object + obj_y
    call func_0b_41c0
    jr func_0b_41a2.done
    .assert $ == $41DC

; E6 id, sub_id: a creature at the own position.
func_0b_41dc:
    pop hl
    inc hl
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    push hl
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    inc l
    inc l
    ld e, [hl]
    ld d, a
    jr func_0b_41ca.make
    .assert $ <= $41F8

; DD sub_id, param: object 0x60 at the own y, x and z; DE the same at the
; record 0xD000, the own counter 3 (only when a record was free).
    .org $4408
func_0b_4408:
    pop hl
    ld e, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    push hl
    call func_3ac6
    jp nz, func_0b_41a2.done
    ld [hl], $60
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    bit 0, e
    jr z, .at_player
    call func_21fd
    jp func_0b_41a2.done
.at_player:
    ld e, scripted_object + obj_counter
    ld a, $03
    ld [de], a
    ld de, first_character_record + obj_y
    call func_2202
    jp func_0b_41a2.done
    .assert $ <= $4435

; E2: the vanishing effect (id 0x05) at the own position.
    .org $455C
func_0b_455c:
    call func_24ad
    pop hl
    inc hl
    ret
    .assert $ == $4562

; The step's sorting, in the bank's free room after the game's scripts: a
; jump item as before; 0x82, whose entry is the jump item's routine, and
; 0xFD-0xFF, past the table, stay on their byte for good as the codes with
; no command do, instead of returning into the script's bytes or jumping
; through the code after the table.
    .org $7F6D
script_step_sort:
    jp z, func_0b_419d
    cp $82
    ret z
    cp $FD
    jp c, func_0b_4000.command ; through the table
    ret
    .assert $ == $7F79

; The bank ends in padding.
    .ds $87, $0B
