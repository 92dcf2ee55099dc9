# Run by CTest (not by CMake): one test per scenario file under tests/scenarios, found as
# the tests start. The generated scenario_tests.cmake of the build folder sets the paths.
file(GLOB_RECURSE scenario_files "${scenarios}/*.scenario")
list(SORT scenario_files)
foreach(scenario ${scenario_files})
  file(RELATIVE_PATH name "${scenarios}" "${scenario}")
  set(run "${runs}/${name}")
  set(sound_option)
  if(sound)
    set(sound_option --sound "${sound}")
  endif()
  add_test("scenario/${name}" "${flightsim}" run "${scenario}" --module "${module}" --run-dir "${run}"
           --trace "${run}.trace.jsonl" ${sound_option})
endforeach()
