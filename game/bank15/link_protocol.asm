; The link cable: the byte layer (the step run once a frame while a link is
; up, framed blocks with a running sum, filler and time-out), and the
; exchange built on it, in five modes: the in-game profile swap (0-2), the
; answering side of the link screen (3) and its calling side (4).
;
; Everything here runs with WRAM bank 4 mapped. A block on the wire is a
; length byte L counting itself and the sum, L-2 payload bytes, and the sum
; of the first L-1 bytes. The serial interrupt (func_0c19) stores each byte
; and raises link_byte_received; the routines here take it.
    .include "shared_names.inc"
    .bank $15

; ---------------------------------------------------------------------------
; The link step: one pass of the protocol, then the next transfer. A slave
; re-arms whenever nothing runs; a master clocks every second such step,
; unless it holds the clock. After a stop, link_active AND 0x81 is 0 and
; nothing starts.
    .org $4000
func_15_4000:
    ldh a, [link_active]
    and a
    ret z
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    push de
    call func_15_4036
    pop de
    ldh a, [$02]
    bit 7, a
    jr nz, .done
    ldh a, [link_active]
    cp $E0
    jr z, .start            ; E0 AND 0x81 arms on the other's clock
    ld a, [link_hold_clock]
    and a
    jr nz, .done
    ld hl, link_clock_toggle
    ld a, [hl]
    xor 1
    ld [hl], a
    jr z, .done
    ldh a, [link_active]
.start:
    and $81
    call func_0c46
.done:
    pop af
    ldh [$70], a
    ret
    .assert $ == $4036

; The protocol, by mode and then by step.
func_15_4036:
    ldh a, [link_mode]
    rst $00
    .dw func_15_420d, func_15_420d, func_15_421e, func_15_4143, func_15_410e

; ---------------------------------------------------------------------------
; Send: once the last transfer is done, load the next byte of the block. The
; sum goes out in place of the block's last buffer byte; a length of 0
; sends nothing and holds the clock (A = 1, NZ). Else A = 0, Z.
func_15_4043:
    call func_15_41dc
    cp $80
    ret z
func_15_4049:
    ld a, [link_block_index]
    and a
    jr nz, .next
    ld a, [link_block_buffer]
    and a
    jr nz, .begin
    inc a
    ld [link_hold_clock], a
    ret
.begin:
    ld [link_bytes_left], a
    xor a
    ld [link_block_sum], a
.next:
    inc a
    ld [link_block_index], a
    dec a
    ld hl, link_block_buffer
    rst $10
    ld a, [link_bytes_left]
    dec a
    ld [link_bytes_left], a
    ld a, [hl]
    jr nz, .send
    xor a
    ld [link_block_busy], a
    ld a, [link_block_sum]
.send:
    ldh [$01], a
    ld hl, link_block_sum
    add a, [hl]
    ld [hl], a
    xor a
    ld [link_hold_clock], a
    ret
    .assert $ == $4087

; Step: hold the clock, taking any byte that comes, until the link screen
; writes the next step.
func_15_4087:
    ldh a, [link_byte_received]
    and a
    ret z
    ld a, 1
    ld [link_hold_clock], a
    xor a
    ldh [$01], a
    ldh [link_byte_received], a
    ret

; Step: wait for one transfer, then the next step; a time-out stops.
func_15_4096:
    call func_15_41dc
    cp $80
    jp z, func_0c5a
    .inside $40A0
    jp func_15_4269

; Step: wait for one transfer (or the time-out), then stop.
func_15_40a1:
    .inside $40A2
    call func_15_41dc
    jp func_0c5a

; ---------------------------------------------------------------------------
; Receive: take the byte of a completed transfer into the block. Before a
; block, 0x00 and 0xFF are filler: 256 of them in a row give 0x86, unless
; the wait is unlimited. The byte that ends the block is its sum, checked
; and not stored.
func_15_40a7:
    xor a
    ld [link_hold_clock], a
    call func_15_41dc
    cp $80
    ret z
    ld a, [link_block_index]
    and a
    jr nz, .byte
    ldh a, [link_received_byte]
    and a
    jr z, .filler
    cp $FF
    jr z, .filler
    ld [link_bytes_left], a
.byte:
    ld hl, link_bytes_left
    dec [hl]
    jr nz, .store
    ldh a, [link_received_byte]
    ld hl, link_block_sum
    cp [hl]
    jr z, .sum_right
    ld a, $81
    ldh [link_status], a
.sum_right:
    xor a
    ld [link_block_busy], a
    ld [link_idle_count], a
    ldh [$01], a
    ret
.store:
    ld a, [link_block_index]
    ld de, link_block_buffer
    call func_0068
    ldh a, [link_received_byte]
    ld [de], a
    ld hl, link_block_index
    inc [hl]
    ld hl, link_block_sum
    add a, [hl]
    ld [hl], a
    xor a
    ldh [$01], a
    ld [link_idle_count], a
    ret
.filler:
    ; The serial interrupt has cleared SB already.
    ld a, [link_wait_unlimited]
    and a
    ret nz
    ld hl, link_idle_count
    inc [hl]
    ret nz
    ld a, $86
    ldh [link_status], a
    xor a
    ld [link_block_busy], a
    ret
    .assert $ == $410E

; ---------------------------------------------------------------------------
; Mode 4, the calling side of the link screen: take the peer's three slots,
; hold while the player chooses, then send done or the choice and swap the
; exchange flags.
func_15_410e:
    ldh a, [link_step_index]
    rst $00
    .dw func_15_440d, func_15_4280, func_15_4411, func_15_4280
    .dw func_15_4415, func_15_4280, func_15_438e, func_15_4087
    .dw func_15_42ee, func_15_4305, func_15_438e, func_15_4370
    .dw func_15_43c5, func_15_4305, func_15_438e, func_15_4329
    .dw func_15_4280, func_15_4096, func_15_434d, func_15_4280
    .dw func_15_438e, func_15_43f5, func_15_4280, func_15_4096
    .dw func_15_437b

; Mode 3, the answering side: offer the three slots, then wait for the
; command without a time-out.
func_15_4143:
    ldh a, [link_step_index]
    rst $00
    .dw func_15_4176, func_15_4280, func_15_438e, func_15_4179
    .dw func_15_4280, func_15_438e, func_15_417d, func_15_4280
    .dw func_15_438e, func_15_43f5, func_15_4280, func_15_42a7
    .dw func_15_4280, func_15_40a1, func_15_4280, func_15_4096
    .dw func_15_42de, func_15_4280, func_15_438e, func_15_430e
    .dw func_15_43f5, func_15_4280, func_15_438e, func_15_437b

; Load slot 0, 1 or 2 and offer its profile; its load result goes in the
; block.
func_15_4176:
    xor a
    jr func_15_417d.load
func_15_4179:
    ld a, 1
    jr func_15_417d.load
func_15_417d:
    ld a, 2
.load:
    ldh [save_slot], a
    call func_09b8
    ldh [hram_temp + 1], a

; Next step, and the profile block of the loaded save goes out: the load
; result twice, the health maximum twice, the defeat count, two profile
; bytes, the whole profile and the marker. The byte after it, never sent,
; is the slot plus the sum.
func_15_4186:
    call func_15_4269
    ld hl, link_block_buffer
    ld a, $21
    ld [hl+], a
    ld c, a
    ldh a, [hram_temp + 1]
    ld [hl+], a
    ld [hl+], a
    add a, a
    add a, c
    ld c, a
    ld a, [player_health_max]
    ld [hl+], a
    ld [hl+], a
    add a, a
    add a, c
    ld c, a
    ld a, [player_defeat_count]
    ld [hl+], a
    add a, c
    ld c, a
    ld a, [player_defeat_count + 1]
    ld [hl+], a
    add a, c
    ld c, a
    ld a, [profile_variant_low]
    ld [hl+], a
    add a, c
    ld c, a
    ld a, [profile_variant_high]
    sla a
    ld b, a
    ld a, [profile_link_flag]
    or b
    ld [hl+], a
    add a, c
    ld c, a
    ld de, save_profile
    ld b, $16
.profile:
    ld a, [de]
    inc de
    ld [hl+], a
    add a, c
    ld c, a
    dec b
    jr nz, .profile
    ld a, $A0
    ld [hl+], a
    add a, c
    ld c, a
    ldh a, [save_slot]
    add a, c
    ld [hl], a
    ld a, 1
    ld [link_block_busy], a
    jp func_15_4049
    .assert $ == $41DC

; ---------------------------------------------------------------------------
; Wait for a completed transfer: A = 0 when one came (the time-out starts
; again), A = 0x80 on the time-out. While nothing came, the caller ends
; here: its return address is dropped.
func_15_41dc:
    ldh a, [link_byte_received]
    and a
    jr nz, .received
    ld a, [link_wait_unlimited]
    and a
    jr nz, .end_caller
    ld hl, link_timeout
    call func_0237
    jr z, .timed_out
.end_caller:
    pop af
    ret
.timed_out:
    xor a
    ld [link_block_busy], a
    .inside $41F6
    ld a, $80
    ldh [link_status], a
    ret
.received:
    ld [link_block_busy], a
    xor a
    ldh [link_byte_received], a
    ldh [link_status], a
    .assert $ == $4202

; The time-out again: 180 link steps. A = 0.
func_15_4202:
    ld a, $B4
    ld [link_timeout], a
    ld a, $00
    ld [link_timeout + 1], a
    ret

; Modes 0 and 1: the in-game exchange, sending first.
func_15_420d:
    ldh a, [link_step_index]
    rst $00
    .dw func_15_4186, func_15_4280, func_15_438e, func_15_4293
    .dw func_15_4280, func_15_4096, func_15_422f

; Mode 2: the in-game exchange, receiving first.
func_15_421e:
    ldh a, [link_step_index]
    rst $00
    .dw func_15_4293, func_15_4280, func_15_4096, func_15_4186
    .dw func_15_4280, func_15_438e, func_15_422f

; The end of the in-game exchange: stop, and unless the peer is this very
; save (0x84), the result both sides reach from the two profiles, in place
; of the peer's first profile byte.
func_15_422f:
    call func_0c5a
    call func_15_44ec
    jr nz, .result
    ld a, $84
    jr .status
.result:
    ld a, [link_peer_data]
    ld hl, save_profile
    add a, [hl]
    and $7F
    ld b, a
    ld a, [link_peer_data + 1]
    inc hl
    add a, [hl]
    and $07
    ld c, a
    ld hl, link_result_table
    ld a, b
    and $7C
    jr z, .tier
    inc hl
    ld a, b
    and $60
    jr z, .tier
    inc hl
.tier:
    ld a, [hl]
    rst $10
    ld a, c
    rst $10
    ld a, [hl]
    ld [link_peer_data], a
    .inside $4265
    ld a, $00
.status:
    ldh [link_status], a
    ret

; Next step, with a fresh block state.
func_15_4269:
    ldh a, [link_step_index]
    inc a
    ldh [link_step_index], a
.fresh:
    xor a
    ld [link_block_index], a
    ldh [link_status], a
    ld [link_block_sum], a
    ld [link_idle_count], a
    inc a
    ld [link_block_busy], a
    jr func_15_4202

; Step: send the rest of the block; once sent, the next step, or after a
; negative answer back to the receive step before.
func_15_4280:
    call func_15_4043
    call func_15_44d7
    ld a, [link_retry_count]
func_15_4289:
    and a
    jp z, func_15_4269
    ld hl, link_step_index
    dec [hl]
    jr func_15_4269.fresh

; Modes 0-2: take the peer's profile block and keep its identity bytes.
func_15_4293:
    call func_15_40a7
    call func_15_44d7
    ld hl, link_peer_data
    ld de, link_block_buffer + 9
    ld b, 7
    call func_045b
    jp func_15_43f5

; Mode 3: the command block. Until it begins there is no time-out. Its sum
; is not looked at: done, a slot, or a negative answer for any other code;
; a slot of 3 or more stops without an answer.
func_15_42a7:
    xor a
    ld [link_wait_unlimited], a
    ld a, [link_block_index]
    and a
    jr nz, .receive
    inc a
    ld [link_wait_unlimited], a
.receive:
    call func_15_40a7
    ld a, [link_block_busy]
    and a
    ret nz
    ld a, [link_block_buffer + 1]
    cp $C0
    jp z, func_15_43f5
    cp $B0
    jp nz, func_15_43e0
    ld a, [link_block_buffer + 2]
    ldh [save_slot], a
    cp 3
    jp nc, func_0c5a
    call func_09b8
    ld a, $0D
    ldh [link_step_index], a
    jp func_15_43f5

; Mode 3: this save's exchange flags go out.
func_15_42de:
    call func_15_4269
    ld hl, link_peer_data
    ld de, exchange_flags
    ld b, 8
    call func_045b
    jr func_15_434d.block

; Mode 4: the done block.
func_15_42ee:
    call func_15_4269
    ld hl, link_block_buffer
    ld a, $03
    ld [hl+], a
    ld a, $C0
    ld [hl+], a
    ld a, $C3
    ld [hl], a
    ld a, 1
    ld [link_block_busy], a
    jp func_15_4049

; Step: send the rest of the block, then the next step.
func_15_4305:
    call func_15_4043
    call func_15_44d7
    jp func_15_4269

; Mode 3: the merged flags; a block with a wrong sum is not kept.
func_15_430e:
    call func_15_40a7
    call func_15_44d7
    ldh a, [link_status]
    cp $81
    jp z, func_15_4269
    ld hl, link_peer_data
    ld de, link_block_buffer + 1
    ld b, 8
    call func_045b
    jp func_15_4269

; Mode 4: the peer's flags ORed into ours and kept for sending back.
func_15_4329:
    call func_15_40a7
    call func_15_44d7
    ld hl, link_block_buffer + 1
    ld de, exchange_flags
    ld b, 8
.merge:
    ld a, [de]
    or [hl]
    ld [hl], a
    inc hl
    inc de
    dec b
    jr nz, .merge
    ld hl, link_peer_data
    ld de, link_block_buffer + 1
    ld b, 8
    call func_045b
    jp func_15_43f5

; Mode 4: the merged flags go out.
func_15_434d:
    .inside $434E
    call func_15_4269
.block:
    ld hl, link_block_buffer
    ld a, $0A
    ld [hl+], a
    ld c, a
    ld de, link_peer_data
    ld b, 8
.flags:
    ld a, [de]
    inc de
    ld [hl+], a
    add a, c
    ld c, a
    dec b
    jr nz, .flags
    ld a, c
    ld [link_block_buffer + 9], a
    ld a, 1
    ld [link_block_busy], a
    jp func_15_4049
    .assert func_15_434d.block == $4350

; Step: wait for one transfer (or the time-out), then stop.
func_15_4370:
    call func_15_41dc
    cp $80
    jp z, func_0c5a
    jp func_0c5a

; The end of the flag exchange: stop, take the merged flags and save.
func_15_437b:
    call func_0c5a
    ldh [link_status], a
    ld hl, exchange_flags
    ld de, link_peer_data
    ld b, 8
    call func_045b
    jp func_09b4

; Step: the other side's answer; the step after it runs at once.
func_15_438e:
    call func_15_439a
    call func_15_44d7
    call func_15_4269
    .inside $4398
    jp func_15_4036

; A bad answer stops at once (no answer to an answer). 0xB1 sends the block
; again from its start: the send step before this one runs next.
func_15_439a:
    call func_15_40a7
    ld a, [link_block_busy]
    and a
    ret nz
    ldh a, [link_status]
    and a
    jr nz, .stop
    ld a, [link_block_buffer + 1]
    cp $B1
    jr z, .again
    cp $B0
    ret z
    ld a, $82
    ldh [link_status], a
    ret
.again:
    xor a
    ld [link_retry_count], a
    ldh a, [link_step_index]
    dec a
    dec a
    ldh [link_step_index], a
    ret
.stop:
    pop af
    jp func_0c5a

; Mode 4: the slot chosen on the link screen.
func_15_43c5:
    call func_15_4269
    ld hl, link_block_buffer
    ld a, $04
    ld [hl+], a
    ld a, $B0
    ld [hl+], a
    ld a, [menu_cursor]
    ld [hl+], a
    add a, $B4
    ld [hl], a
    ld a, 1
    ld [link_block_busy], a
    jp func_15_4049

; A negative answer; the fifth in a row ends the link instead.
func_15_43e0:
    ld hl, link_answer_negative
    ld a, [link_retry_count]
    inc a
    ld [link_retry_count], a
    cp 5
    jr c, func_15_43f5.start
    ld a, $80
    ldh [link_status], a
    jp func_0c5a

; A positive answer. Either goes out from the next step on.
func_15_43f5:
    xor a
    ld [link_retry_count], a
    .inside $43FB
    ld hl, link_answer_positive
.start:
    call func_15_4269
    ld a, [hl]
    ld b, a
    ld de, link_block_buffer
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    jp func_15_4049

; Mode 4: slot 0, 1 or 2 of the peer: its summary, its name fields and its
; profile are kept; a slot the screen may not take gets bit 7 in its summary
; and no name fields. From a running game the slot must be this very save
; with some progress; from the file menus it must carry the marker 0xA1.
; Every slot is answered positively.
func_15_440d:
    ld a, 0
    jr func_15_4415.slot
func_15_4411:
    ld a, 1
    jr func_15_4415.slot
func_15_4415:
    .inside $4416
    ld a, 2
.slot:
    ldh [hram_temp + 1], a
    call func_15_40a7
    call func_15_44d7
    ldh a, [hram_temp + 1]
    add a, a
    add a, a
    add a, a
    ld hl, file_summary_table
    rst $10
    ld de, link_block_buffer + 1
    ld b, 8
    call func_045b
    ld hl, file_name_table
    ld de, 6
    call .nth
    ld de, link_block_buffer + 11
    ld b, 6
    call func_045b
    ld hl, link_peer_data
    ld de, 22
    call .nth
    ld de, link_block_buffer + 9
    ld b, 22
    call func_045b
    ld a, [subscreen_kind]
    cp 8
    jr nz, .from_menus
    ld de, link_block_buffer + 9
    call func_15_44ef
    jr nz, .not_usable
    ld hl, link_block_buffer + 27
    ld a, [hl+]
    or [hl]
    inc hl
    or [hl]
    jr nz, .answer
    jr .not_usable
.from_menus:
    ld a, [link_block_buffer + 31]
    cp $A1
    jr nz, .not_usable
    ld a, [link_block_buffer + 29]
    and a
    jr nz, .answer
.not_usable:
    ldh a, [hram_temp + 1]
    add a, a
    add a, a
    add a, a
    ld hl, file_summary_table
    rst $10
    set 7, [hl]
    ld hl, file_name_table
    ld de, 6
    call .nth
    ld b, 6
    call func_044b
.answer:
    jp func_15_43f5
; HL += DE times the slot being received.
.nth:
    ldh a, [hram_temp + 1]
    and a
    ret z
.times:
    add hl, de
    dec a
    jr nz, .times
    ret
    .assert $ <= $44AC

; ---------------------------------------------------------------------------
; The idle reset: the protocol back to its start, and the answer armed on
; the other side's clock. link_active, the buffers and the clock hold stay.
    .org $44AC
func_15_44ac:
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ld hl, link_cleared_byte
    ld b, 7
    xor a
.clear:
    ld [hl+], a
    dec b
    jr nz, .clear
    xor a
    ldh [link_mode], a
    ldh [link_step_index], a
    ldh [link_status], a
    call func_15_4202
    ld a, $E1
    ldh [$01], a
    ld a, $80
    ld [link_block_busy], a
    call func_0c46
    pop af
    ldh [$70], a
    ret
    .assert $ == $44D7

; After a send or a receive: Z when the block is done and right. A busy
; block ends the step; a wrong sum draws a negative answer and the step goes
; on; any other failure stops the link and ends the step.
func_15_44d7:
    ld a, [link_block_busy]
    and a
    jr nz, .end_step
    ldh a, [link_status]
    and a
    ret z
    cp $81
    jp z, func_15_43e0
    call func_0c5a
.end_step:
    .inside $44EA
    jp func_15_41dc.end_caller

; Z when the 7 bytes at DE (from 44EC: the peer's kept identity) equal
; save_profile's first 7.
func_15_44ec:
    ld de, link_peer_data
func_15_44ef:
    ld hl, save_profile
    ld b, 7
.compare:
    ld a, [de]
    cp [hl]
    ret nz
    inc de
    inc l
    dec b
    .inside $44FB
    jr nz, .compare
    ret
    .assert $ == $44FD

; The answer blocks (their sums are sent as computed), and the result of the
; in-game exchange: per tier, the offset from its own byte to its list.
link_answer_positive:
    .db $03, $B0, $B3
link_answer_negative:
    .db $03, $B1, $B4
link_result_table:
    .db $03, $0A, $11
    .db $0F, $2E, $2E, $30, $31, $32, $0F, $1D
    .db $3B, $14, $24, $24, $3A, $3B, $12, $3C
    .db $0A, $1A, $1B, $1E, $1F, $20, $0A, $39
    .assert $ == $451E
