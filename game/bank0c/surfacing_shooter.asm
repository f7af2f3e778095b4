; Id 0x08: hidden until it finds a cell of tiles 0xFA-0xFD in view, then
; surfaces there, is hittable once up, shoots once at the aim point when its
; exposed animation marks a frame, and dives with a splash. Hits and
; knock-backs never interrupt the cycle, and hazard tiles do not touch it.
    .include "shared_names.inc"
    .bank $0C

    .org $450F
func_0c_450f:
    cp 2
    ret z                   ; frozen
    cp 3
    jp z, func_27ce         ; the defeat path
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .idle, .idle, .idle, .idle, .idle, .idle, .idle
    .dw .hidden, .looking, .surfacing, .exposed

; A pause between dives; DE still addresses state.
.hidden:
    call count_down
    ret nz
.first:
    ld a, 9
    ld [de], a
.idle:
    ret

; One try a frame: a random point of the view, 0-0x97 right, 0-0x7F down.
.looking:
    call func_042f          ; H = the new high state byte
    cp $98
    ret nc
    ld c, a
    ldh a, [camera_x]
    add a, c
    ld c, a
    ld a, h
    and $7F
    ld b, a
    ldh a, [camera_y]
    add a, b
    ld b, a
    call func_226c          ; carry on tiles 0xFA-0xFD, L = the cell
    ret nc
    ld c, l
    call func_2081          ; at the cell's centre, H = D
    ld l, hittable_object + obj_counter
    ld [hl], $30
    ld l, hittable_object + obj_state
    ld [hl], 10
    xor a
    call func_2772          ; animation 0
    jp func_1e30            ; draw_flags 0x83

.surfacing:
    call count_down
    jp nz, func_275f        ; animation tick
    ld a, 11
    ld [de], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, 1
    jp func_2772            ; animation 1, no tick this frame

; The animation's mark: 0 nothing, 0xFF the dive, anything else one shot.
.exposed:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    and a
    jr z, .tick
    inc a
    jr z, .dive
    ld [hl], 0
    ld b, $19
    call new_linked_secondary
    jr nz, .tick            ; no record free
    ld l, secondary_object + obj_sub_id
    ld [hl], 1              ; toward the aim point
.tick:
    jp func_275f

.dive:
    ld a, 8
    ld [de], a
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call func_042f          ; D and E kept
    and $1F
    add a, $18
    inc e
    inc e
    ld [de], a              ; counter
    ld b, $03
    call func_24af          ; the splash
    jp func_1e39            ; hidden
    .assert $ <= $45AB, "id 0x08 runs into id 0x09"
