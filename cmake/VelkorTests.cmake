# velkor_add_tests(<target> SOURCES <files...> LIBS <libraries...> [GUI])
# One GoogleTest executable per folder. Tests are discovered when ctest runs,
# each has a timeout, and window tests run on the offscreen platform.
if(VELKOR_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(velkor_add_tests target)
  if(NOT VELKOR_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_GUI)
    set(main velkor_guitestmain)
  else()
    set(main velkor_testmain)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${main} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    VELKOR_TEST_DATA="${PROJECT_SOURCE_DIR}/testing/data")
  # LeakSanitizer is on by default with AddressSanitizer. One variable only:
  # the discovery script would split a list of them.
  set(properties TIMEOUT 120)
  if(ARG_GUI)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
