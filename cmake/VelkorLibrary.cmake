# velkor_add_library(<name> INTERFACE <class> SOURCES <files...> [LIBS <libraries...>])
# One deliverable library: a shared library built with hidden visibility that
# exports its one interface class (the sources mark it with the macro that
# <NAME>_BUILDING switches on) and nothing else, not even the standard
# library's template code it instantiates. Two tests come with it: that only
# the interface is exported, and that loading and unloading it print its
# trace ("<name>.DLL Initializing!\n", "<name>.DLL Terminating!\n").
#
# The sources are compiled once, into the object library <name>_objects, of
# which the shared library is made; tests of the library's inner classes link
# <name>_objects.
function(velkor_add_library name)
  cmake_parse_arguments(ARG "" "INTERFACE" "SOURCES;LIBS" ${ARGN})
  string(TOUPPER ${name} upper)
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  target_link_libraries(${name}_objects PUBLIC velkor_core ${ARG_LIBS})
  target_compile_definitions(${name}_objects PRIVATE ${upper}_BUILDING)
  target_compile_options(${name}_objects PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC velkor_core ${ARG_LIBS})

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
