# The groups most images of game code are built from, so that an image names
# only what it adds. Changing a list changes every image that names it.
include_guard(GLOBAL)

# The home-bank kernel's listings and the game groups it calls.
set(QUENVALE_KERNEL_GAME
  startup scheduler vblank raster_effects link_serial sound_queue oam_dma utilities
  text_box palette_load graphics_load graphics_stream tilesets input_display
  room_map_wrappers object_drawing object_motion object_script_step hittable_objects
  room_records room_loading velocity_table ground_layouts game_threads hittable_runner
  object_animation position_helpers room_map_access collision_tests angles distance_tests
  object_moves object_block_list copy_search_helpers object_deletion counter_helpers
  draw_flag_setters carrying player_records contact_tests readiness_tests draw_push_bounce
  scripted_object_service scripted_spawners character_helpers room_flags text_box_checks
  object_gfx_services item_services input_playback screen_threads trampolines room_objects
  room_object_services fade_starters script_helpers palette_unpack CACHE INTERNAL "")

# Everything else the kernel reaches: stand-ins until a listing lands, then
# the listing (unless an image keeps the stand-in).
set(QUENVALE_KERNEL_STANDINS
  room_variables go_to_room layout_decoders metatile_expansion object_slots tile_changes
  tile_command_list frame_steps camera screen_transitions raster_waves room_start_resets
  fade_step colour_arithmetic play_states trail_follower section_grids room_property_mark
  menu_screens screen_states game_states scripted_screens wram7_operations palette_flash
  cutscenes column_copies room_map_rebuild room_area_lookup tile_animation
  tile_change_consumer carried_object tile_actions item_use second_character_steps
  character_sequences tile_in_front one_time_hints save_data side_objects collision_pass
  presence_lists hover_motion path_programs special_screen_mode special_screen_drawing
  secondary_loop
  secondary_spawners room_arrivals defeat_memory placement_loader link_step
  load_record_lists sound_driver palette_preparation text_box_engine object_appearance
  object_graphics_slots item_records CACHE INTERNAL "")

# Stand-ins the scenarios keep even where the listing exists: the game-state
# machine, the cutscenes and the tile-change consumer, the update loop of
# the secondary objects, the second character's handlers and the special
# screen mode's display rebuild, which stay no-ops, the appearance set-up,
# whose settings the scenarios give, and the item services, whose answers the
# scenarios set.
set(QUENVALE_KERNEL_KEEP_STANDINS
  secondary_loop second_character_steps character_sequences game_states cutscenes
  tile_change_consumer special_screen_drawing object_appearance item_records CACHE INTERNAL "")

# Bank 0x10: the secondary objects' helper block and the behaviours every
# image of them holds.
set(QUENVALE_SECONDARY_GAME
  secondary_helpers defeat_effects hit_toggles height_marker pressure_plates on_off_cells
  four_way_shot message_stone tile_changers straight_shots CACHE INTERNAL "")
