# The renderer benchmark draws the module's gauges (linked statically) with the generated artwork.
target_link_libraries(render_bench PRIVATE host_render gauge_module)
target_include_directories(render_bench PRIVATE ${CMAKE_SOURCE_DIR}/tools)
if(FLIGHTDECK_HOST_TOOLS)
  add_dependencies(render_bench artwork)
endif()
