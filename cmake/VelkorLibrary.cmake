# velkor_add_library(<name> INTERFACE <class> SOURCES <files...> [LIBS <libraries...>])
# One deliverable library: a shared library built with hidden visibility that
# exports its one interface class (the sources mark it with the macro that
# <NAME>_BUILDING switches on) and nothing else, not even the standard
# library's template code it instantiates. The sources are compiled once, into
# the object library <name>_objects, which the library's tests link to reach
# its inner classes; the library adds the folder's librarytrace.cpp, whose
# static object traces the load and unload. Two tests come with it: that only
# the interface is exported, and that loading and unloading the library print
# "<name>.DLL Initializing!\n" and "<name>.DLL Terminating!\n".
function(velkor_add_library name)
  cmake_parse_arguments(ARG "" "INTERFACE" "SOURCES;LIBS" ${ARGN})
  set(objects ${name}_objects)
  add_library(${objects} OBJECT ${ARG_SOURCES})
  target_link_libraries(${objects} PUBLIC velkor_core ${ARG_LIBS})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${objects} PRIVATE ${upper}_BUILDING)
  target_compile_options(${objects} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)

  add_library(${name} SHARED librarytrace.cpp $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(${name} PUBLIC velkor_core ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)

  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  file(WRITE ${map}.in
"{
  global:
    extern \"C++\" {
      ${ARG_INTERFACE}::*;
      \"typeinfo for ${ARG_INTERFACE}\";
      \"typeinfo name for ${ARG_INTERFACE}\";
      \"vtable for ${ARG_INTERFACE}\";
    };
  local:
    *;
};
")
  configure_file(${map}.in ${map} COPYONLY)
  target_link_options(${name} PRIVATE -Wl,--version-script=${map})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})

  if(VELKOR_TESTS)
    add_test(NAME ${name}.ExportsOnlyItsInterface
             COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${name}>
                     -DINTERFACE=${ARG_INTERFACE}
                     -P ${PROJECT_SOURCE_DIR}/cmake/ExportsTest.cmake)
    add_test(NAME ${name}.TracesItsLoadAndUnload
             COMMAND velkor_librarytrace_test $<TARGET_FILE:${name}> ${name})
    set_tests_properties(${name}.ExportsOnlyItsInterface ${name}.TracesItsLoadAndUnload
                         PROPERTIES TIMEOUT 60)
  endif()
endfunction()
