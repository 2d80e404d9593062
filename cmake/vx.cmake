# One library target per folder. Sources are every *.cpp of the folder except
# *_test.cpp (GoogleTest, one test binary per folder), *_fuzz.cpp (libFuzzer
# targets; in ordinary builds a replay driver runs the saved corpus in
# fuzz/<name>/ as a test) and *_bench.cpp (Google Benchmark, VX_BENCH only).
#
#   vx_library(<target> [DEPS libs...] [TEST_DEPS libs...] [TEST_SELF lib] [LABELS labels...])
#
# TEST_SELF: what the test binary links instead of the library itself (a
# library linked whole must be linked the same way everywhere in one binary).
function(vx_library name)
  cmake_parse_arguments(A "" "TEST_SELF" "DEPS;TEST_DEPS;LABELS" ${ARGN})
  if(NOT A_TEST_SELF)
    set(A_TEST_SELF ${name})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_(test|fuzz|bench)\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests AND VX_TESTS)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${A_TEST_SELF} ${A_TEST_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
    set(labels ${A_LABELS})
    if(NOT labels)
      set(labels unit)
    endif()
    if("threads" IN_LIST labels)
      add_dependencies(threads_tests ${name}_tests)
    endif()
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120 LABELS "${labels}" ENVIRONMENT "OS2_DISPLAY=headless")
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(f ${fuzzers})
    get_filename_component(fname ${f} NAME_WE)
    if(VX_FUZZ)
      add_executable(${fname} ${f})
      target_compile_options(${fname} PRIVATE -fsanitize=fuzzer)
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${fname} PRIVATE ${name} ${A_TEST_DEPS})
    elseif(VX_TESTS)
      add_executable(${fname}_replay ${f} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay.cpp)
      target_link_libraries(${fname}_replay PRIVATE ${name} ${A_TEST_DEPS})
      add_test(NAME ${fname}.replay
        COMMAND ${fname}_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${fname})
      set_tests_properties(${fname}.replay PROPERTIES TIMEOUT 300 LABELS fuzz)
    endif()
  endforeach()

  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  if(benches AND VX_BENCH)
    foreach(b ${benches})
      get_filename_component(bname ${b} NAME_WE)
      add_executable(${bname} ${b})
      target_link_libraries(${bname} PRIVATE ${name} ${A_TEST_DEPS} benchmark::benchmark_main)
    endforeach()
  endif()
endfunction()
