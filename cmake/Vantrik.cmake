# Build-wide settings and the helpers every folder uses.

set(VANTRIK_WINDOWS ${WIN32})
set(VANTRIK_SANITIZE "" CACHE STRING "Host sanitizers: empty, 'address,undefined' or 'thread'")

if(VANTRIK_WINDOWS)
  enable_language(RC)
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX STRICT)
  if(MINGW)
    # A static program runs under Wine or on Windows with no MinGW DLLs beside it.
    add_link_options(-static -static-libgcc -static-libstdc++)
  endif()
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra)
elseif(MSVC)
  add_compile_options(/W4)
endif()
if(VANTRIK_SANITIZE AND NOT VANTRIK_WINDOWS)
  add_compile_options(-fsanitize=${VANTRIK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VANTRIK_SANITIZE})
endif()

# GoogleTest from Debian's source package, built here for whichever target this build is for.
macro(vantrik_add_googletest)
  set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(VANTRIK_WINDOWS)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# vantrik_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1 l2] [TIMEOUT s] [DESKTOP])
# One runner per test folder; under the cross build ctest starts it through Wine. DESKTOP marks a
# runner that uses the shared screen, focus or mouse: such runners never run at the same time.
function(vantrik_add_test name)
  cmake_parse_arguments(T "DESKTOP" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(T_DESKTOP)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(vantrik_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Puts the support library (VantrikSupport.dll) beside a program that imports it, where Windows
# looks for it when the program starts.
function(vantrik_copy_support_dll target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:support> $<TARGET_FILE_DIR:${target}>)
endfunction()
