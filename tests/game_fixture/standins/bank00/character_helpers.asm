; Stand-ins for the character helpers: the timed effect's countdown and its
; test, the id request and the turn toward the input.
    .include "shared_names.inc"
    .bank 0

; Z when event_countdown is 0; A = its high byte (bit 7 the pulse).
    .org $2B2F
func_2b2f:
    ld hl, event_countdown
    ld a, [hl+]
    or [hl]
    ld a, [hl]
    ret
    .assert $ <= $2B36

; The timed effect's countdown: left as it stands.
    .org $2B04
func_2b04:
    ret

; The id of the record D000 becomes A in the next frame: player_id_request
; = A OR 0x80 (the clearing of sub_id to sub_state is left out).
    .org $2A16
func_2a16:
    or $80
    ld [player_id_request], a
    ret
    .assert $ <= $2A20

; Turning D000 toward the input: its direction is left as it is.
    .org $2AAB
func_2aab:
    ret
