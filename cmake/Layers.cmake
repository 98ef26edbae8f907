# dld_layer(NAME folder DEPS ...) makes one static library from every source file of a layer's
# folder (sub-folders included), so adding a component never means editing a build file.
function(dld_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  # Kept for the include check: a layer's sources may include only its own headers and those of
  # the layers it depends on, directly or through others.
  set_property(GLOBAL APPEND PROPERTY DLD_LAYERS ${name})
  set_property(GLOBAL PROPERTY DLD_LAYER_FOLDER_${name} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY DLD_LAYER_DEPS_${name} "${ARG_DEPS}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${excluded}")
  endforeach()
  if(NOT sources)
    # A layer with headers only so far still links like one with sources.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dld_test_suite(NAME DEPS ... [EXCLUDE REGEX...] [POSTGRES_CASES FILTER]) makes one GoogleTest
# program of the .cpp files of the current test folder (sub-folders included, but for those that
# EXCLUDE matches) and registers its cases with CTest. The cases that FILTER (a
# --gtest_filter pattern) matches talk to PostgreSQL: they get the throwaway server of the
# "postgres" fixture, which ctest starts before the first of them and stops after the last.
function(dld_test_suite name)
  cmake_parse_arguments(ARG "" "POSTGRES_CASES" "DEPS;LABELS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${excluded}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  if(NOT ARG_POSTGRES_CASES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
    return()
  endif()
  dld_postgres_fixture()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_POSTGRES_CASES}"
    PROPERTIES LABELS "${ARG_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_POSTGRES_CASES}"
    TEST_LIST ${name}_POSTGRES_CASES)
  # Set once the cases are known (the discovery's own PROPERTIES cannot carry a list of labels).
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_postgres.cmake)
  file(WRITE ${properties}
    "set_tests_properties(\${${name}_POSTGRES_CASES} PROPERTIES LABELS \"${ARG_LABELS};postgres\"\n"
    "  FIXTURES_REQUIRED postgres ENVIRONMENT DLD_TEST_PG_URL_FILE=${DLD_PG_FIXTURE_DIR}/url)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()

# The "postgres" fixture: a throwaway PostgreSQL server (scripts/pg-throwaway) in a folder of this
# build's own under /tmp (the server's user must reach it, and its socket path must stay short).
string(MD5 DLD_BUILD_KEY "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${DLD_BUILD_KEY}" 0 12 DLD_BUILD_KEY)
set(DLD_PG_FIXTURE_DIR "/tmp/dld-pg-fixture-${DLD_BUILD_KEY}")
function(dld_postgres_fixture)
  if(TEST PostgresServerStart)
    return()
  endif()
  add_test(NAME PostgresServerStart
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-throwaway start ${DLD_PG_FIXTURE_DIR})
  add_test(NAME PostgresServerStop
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-throwaway stop ${DLD_PG_FIXTURE_DIR})
  set_tests_properties(PostgresServerStart PROPERTIES FIXTURES_SETUP postgres LABELS postgres)
  set_tests_properties(PostgresServerStop PROPERTIES FIXTURES_CLEANUP postgres LABELS postgres)
endfunction()

# dld_add_child_folders() adds every child folder of the current folder that has a CMakeLists.txt.
function(dld_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# dld_add_layer_check() registers the CTest test "LayerIncludes", which fails when a layer's source
# includes a header of a layer it does not depend on (an upward include). The rules are the DEPS
# given to dld_layer, so the build's dependency list and the check never disagree.
function(dld_add_layer_check)
  get_property(layers GLOBAL PROPERTY DLD_LAYERS)
  set(rules "")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY DLD_LAYER_FOLDER_${layer})
    get_property(deps GLOBAL PROPERTY DLD_LAYER_DEPS_${layer})
    list(FILTER deps INCLUDE REGEX "^dld_")
    string(APPEND rules "set(FOLDER_${layer} \"${folder}\")\nset(DEPS_${layer} \"${deps}\")\n")
  endforeach()
  string(APPEND rules "set(LAYERS \"${layers}\")\n")
  file(WRITE ${CMAKE_BINARY_DIR}/layer-rules.cmake "${rules}")
  add_test(NAME LayerIncludes
           COMMAND ${CMAKE_COMMAND} -DRULES=${CMAKE_BINARY_DIR}/layer-rules.cmake
                   -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  set_tests_properties(LayerIncludes PROPERTIES LABELS layers)
endfunction()
