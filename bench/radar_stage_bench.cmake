# The radar stage against the host's FSUIPC window on the emulated back end.
target_link_libraries(${name} PRIVATE gauge_module host_fsuipc)
target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
