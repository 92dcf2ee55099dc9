# Draws panel windows of the emulated simulator (the module loaded by path) with the
# generated artwork.
target_link_libraries(panel_window_bench PRIVATE host_demo)
if(FLIGHTDECK_HOST_TOOLS)
  add_dependencies(panel_window_bench artwork)
endif()
