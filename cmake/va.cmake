# Small helpers shared by the folders' CMakeLists.

set(VA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# va_core_library(name SOURCES ... DEPS ...): a library of the std C++ core.
# It must not link Qt; the check below fails the configure step if it does.
function(va_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  foreach(dep IN LISTS A_DEPS)
    if(dep MATCHES "^Qt")
      message(FATAL_ERROR "core library ${name} must not link ${dep}")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# va_qt_library(name SOURCES ... DEPS ...): a library of the Qt layer.
function(va_qt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# va_test(name SOURCES ... DEPS ... [QT]): a GoogleTest executable registered with CTest.
# QT tests get a main that starts a QApplication on the offscreen platform.
function(va_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VA_WARNINGS})
  if(A_QT)
    target_link_libraries(${name} PRIVATE ${A_DEPS} va_test_qt_main GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             VA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The core's tests run with leak detection in the sanitizer build (the preset turns it
  # off for the Qt tests, whose library keeps memory to the end on purpose).
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(NOT A_QT)
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
endfunction()
