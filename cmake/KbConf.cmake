# Shared helpers for the project's CMake files.

# Our own code builds with every warning as an error.
function(kb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The layers, bottom first: a library may link only libraries of a lower layer, so the
# folder tree is the dependency graph. Each folder holds exactly one library.
set(KB_LAYERS
  "src/records src/threads"
  "src/platform src/state"
  "src/device src/files"
  "src/keyboard src/doctor emulator"
  "emulator/testbed"
  "src/control"
  "src/ui/toolkit"
  "src/ui/controls"
  "src/ui/panel src/ui/macro"
  "src/app")

function(kb_layer_of folder out)
  set(rank 0)
  foreach(layer IN LISTS KB_LAYERS)
    string(REPLACE " " ";" folders "${layer}")
    if(folder IN_LIST folders)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  message(FATAL_ERROR "${folder} is in no layer of KB_LAYERS (cmake/KbConf.cmake)")
endfunction()

# kb_library(name SOURCES ... [LIBS ...]) — the static library of the current folder.
function(kb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(owner GLOBAL PROPERTY KB_LIBRARY_OF_${folder})
  if(owner)
    message(FATAL_ERROR "${folder} holds two libraries, ${owner} and ${name}: one library per folder")
  endif()
  kb_layer_of(${folder} layer)
  set_property(GLOBAL PROPERTY KB_LIBRARY_OF_${folder} ${name})
  set_property(GLOBAL APPEND PROPERTY KB_LIBRARIES ${name})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES KB_FOLDER ${folder} KB_LAYER ${layer})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  kb_warnings(${name})
endfunction()

# The layer folder that an include path ("state/ShapeBase.h", "emulator/KeyboardModel.h")
# points into, or "" when it is none of ours.
function(kb_folder_of_include path out)
  set(best "")
  foreach(layer IN LISTS KB_LAYERS)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      string(REGEX REPLACE "^src/" "" rooted "${folder}")
      string(LENGTH "${folder}" length)
      string(LENGTH "${best}" bestLength)
      if((path MATCHES "^${rooted}/[^/]+$" OR path MATCHES "^${folder}/[^/]+$") AND length GREATER bestLength)
        set(best ${folder})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Fails when a source of `library` includes a header of another folder in the same or a
# higher layer.
function(kb_check_includes library folder layer)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" path "${line}")
      kb_folder_of_include("${path}" target)
      if(target AND NOT target STREQUAL folder)
        kb_layer_of(${target} targetLayer)
        if(NOT targetLayer LESS layer)
          message(FATAL_ERROR "${source} includes ${path} (${target}), which is not in a lower layer")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Fails when `library` links one of our libraries of the same or a higher layer.
function(kb_check_links library folder layer libraries)
  get_target_property(links ${library} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link IN_LIST libraries)
      get_target_property(linkLayer ${link} KB_LAYER)
      get_target_property(linkFolder ${link} KB_FOLDER)
      if(NOT linkLayer LESS layer)
        message(FATAL_ERROR "${library} (${folder}) links ${link} (${linkFolder}), "
                            "which is not in a lower layer")
      endif()
    endif()
  endforeach()
endfunction()

# Fails the configuration when any library includes or links upward.
function(kb_check_layers)
  get_property(libraries GLOBAL PROPERTY KB_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(layer ${library} KB_LAYER)
    get_target_property(folder ${library} KB_FOLDER)
    kb_check_includes(${library} ${folder} ${layer})
    kb_check_links(${library} ${folder} ${layer} "${libraries}")
  endforeach()
endfunction()

# kb_test(name SOURCES ... [LIBS ...] [LABELS ...] [WRAPPER cmd...] [ENV k=v...])
# One GoogleTest binary, run by CTest as one test. Label "tsan" puts it into the
# ThreadSanitizer run. Every test binary fails a test that skips itself.
function(kb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;WRAPPER;ENV" ${ARGN})
  if(NOT TARGET kb_skip_is_failure)
    add_library(kb_skip_is_failure OBJECT ${PROJECT_SOURCE_DIR}/tests/support/SkipIsFailure.cpp)
    target_link_libraries(kb_skip_is_failure PRIVATE GTest::gtest)
    kb_warnings(kb_skip_is_failure)
  endif()
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:kb_skip_is_failure>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kb_threads GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  kb_warnings(${name})
  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()

# kb_bench(name SOURCES ... [LIBS ...]) — a Google Benchmark program (not a test).
function(kb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  kb_warnings(${name})
endfunction()

# kb_timed_bench(name SOURCES ... [LIBS ...]) — a benchmark that is a plain timed program
# printing its own figures (for measurements Google Benchmark's loop does not fit).
function(kb_timed_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  kb_warnings(${name})
endfunction()
