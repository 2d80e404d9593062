# One library target per folder. Sources are every *.cpp of the folder except
# *_test.cpp (GoogleTest, one test binary per folder), *_fuzz.cpp (libFuzzer
# targets; in ordinary builds a replay driver runs the saved corpus in
# fuzz/<name>/ as a test) and *_bench.cpp (Google Benchmark, VX_BENCH only).
#
#   vx_library(<target> [DEPS libs...] [TEST_DEPS libs...] [TEST_SELF lib] [LABELS label])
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
    # One label: the discovered tests' PROPERTIES would split a list into
    # property names, and the tests would lose their label.
    list(LENGTH labels nlabels)
    if(nlabels GREATER 1)
      message(FATAL_ERROR "${name}: give one test label, not ${labels}")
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

# Compiles a resource script at build time (the vxrc tool of os2/res) and links the
# result into the target as its module 0. The script sees the API headers (os2/os2.h
# and what it includes) without including them; #include and RCINCLUDE look in the
# script's folder, then INCLUDE_DIRS, the project root and os2/ (for <os2.h>). The
# headers and images it reads are dependencies: editing one recompiles it.
#
#   vx_add_resources(<target> <script.rc> [INCLUDE_DIRS dirs...])
function(vx_add_resources target script)
  cmake_parse_arguments(A "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(abs ${script} ABSOLUTE)
  get_filename_component(name ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_resources.cpp)
  set(args)
  foreach(d ${A_INCLUDE_DIRS} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/os2)
    get_filename_component(d ${d} ABSOLUTE)
    list(APPEND args -I ${d})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND vxrc ${args} --prelude ${PROJECT_SOURCE_DIR}/os2/os2.h -o ${out} --depfile ${out}.d ${abs}
    DEPENDS vxrc ${abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE os2_res)
endfunction()

# Compiles a message source at build time (the vxmsgc tool of os2/dos; the form
# of a source is described in os2/dos/msgsource.h) into a message file that the
# target needs at run time. The file goes to OUTPUT (default: <name>.msg beside
# the target's build files) and is rebuilt with the target when the source
# changes.
#
#   vx_add_messages(<target> <source.txt> [OUTPUT <file.msg>])
function(vx_add_messages target source)
  cmake_parse_arguments(A "" "OUTPUT" "" ${ARGN})
  get_filename_component(abs ${source} ABSOLUTE)
  get_filename_component(name ${source} NAME_WE)
  set(out ${A_OUTPUT})
  if(NOT out)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.msg)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND vxmsgc -o ${out} ${abs}
    DEPENDS vxmsgc ${abs}
    COMMENT "Compiling messages ${source}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
