# Runs the module through the panel driver of the tests.
target_link_libraries(${name} PRIVATE panel_driver)
