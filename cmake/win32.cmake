# Win32 build: xaru.exe (GUI subsystem, small), the Win32 unit tests and the end-to-end helper programs.
add_compile_options(-Wall -Wextra -ffunction-sections -fdata-sections)
# Link-time optimisation: the stub links as one unit. The library's objects also carry ordinary code,
# which the tests and helper programs link (-fno-lto) beside objects built with exceptions.
# Arguments pushed rather than stored into a frame reserved up front (smaller calls); that needs the
# stack probes off, which the stub's whole stack committed at start makes safe for any frame size.
# Functions called once stay out of line: inlining them into the long entry routines grows both.
# Data aligned as the ABI asks rather than large arrays to 32 bytes: no padding between the texts.
# No analysis of addressable globals: it wrongly makes a written global read-only once the optimiser
# sees that atexit does nothing (startup/entry_win32.cpp).
set(STUB_FLAGS -flto -ffat-lto-objects -Os -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -fno-threadsafe-statics -fno-ident -mno-accumulate-outgoing-args -mno-stack-arg-probe
    -fno-inline-functions-called-once -malign-data=abi -fno-ipa-reference-addressable)
# One link-time partition: GCC 12's partitioned link stops with an internal error on this tree.
# No C runtime start-up (startup/entry_win32.cpp is the entry): none of its argument parsing, TLS,
# pseudo-relocation, exception-filter and exit-list code, nor its imports.
set(STUB_LINK ${STUB_FLAGS} -flto=auto -flto-partition=one -static -static-libgcc -static-libstdc++ -Wl,--gc-sections -s
    -nostartfiles -Wl,-e,_XaruStart -Xlinker --stack=0x200000,0x200000
    # Small file alignment: the builder itself puts the payload's raw data at a 4 KiB boundary so the
    # loader can map a large payload section instead of copying it; the header room is checked below.
    -Wl,--file-alignment,0x200 -Wl,--section-alignment,0x1000
    # Loaded at its preferred base, never relocated: no base relocations to carry.
    -Wl,--disable-dynamicbase -Wl,--disable-reloc-section)

add_library(xarstub STATIC ${STUB_SOURCES})
# The compiler calls its run-time routines only after link-time optimisation has run, so ours must be
# ordinary code for the linker to find them before libgcc's.
set_source_files_properties(${CMAKE_SOURCE_DIR}/core/compiler_runtime_win32.cpp PROPERTIES COMPILE_OPTIONS -fno-lto)
target_include_directories(xarstub PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(xarstub PRIVATE ${STUB_FLAGS})
target_compile_definitions(xarstub PUBLIC WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0501 WINVER=0x0501)
target_link_libraries(xarstub PUBLIC comctl32 ole32 oleaut32 uuid shell32 advapi32 version gdi32 user32 kernel32)

file(GLOB STUB_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
# windres reports no dependencies: the files the templates pull in are named here, so a changed
# manifest or icon rebuilds the stub.
file(GLOB STUB_RESOURCE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.manifest
     ${CMAKE_SOURCE_DIR}/resources/*.ico ${CMAKE_SOURCE_DIR}/resources/*.h)
set_source_files_properties(${STUB_RESOURCES} PROPERTIES OBJECT_DEPENDS "${STUB_RESOURCE_INPUTS}")
if(EXISTS ${CMAKE_SOURCE_DIR}/startup/entry_win32.cpp)
  add_executable(xaru WIN32 ${CMAKE_SOURCE_DIR}/startup/entry_win32.cpp ${STUB_RESOURCES})
  target_compile_options(xaru PRIVATE ${STUB_FLAGS})
  target_link_libraries(xaru PRIVATE xarstub)
  target_link_options(xaru PRIVATE ${STUB_LINK})
  add_custom_command(TARGET xaru POST_BUILD VERBATIM COMMAND ${CMAKE_COMMAND}
                     -DSTUB=$<TARGET_FILE:xaru> -P ${CMAKE_SOURCE_DIR}/cmake/check_section_room.cmake)
endif()

# Unit tests of the Win32 layer, run under wine (one prefix per build folder, see scripts/wine-run.sh).
file(GLOB WIN32_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp)
file(GLOB WIN32_TEST_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.rc)
if(WIN32_TEST_SOURCES)
  add_executable(win32_tests ${WIN32_TEST_SOURCES} ${WIN32_TEST_RESOURCES})
  target_link_libraries(win32_tests PRIVATE xarstub gtest_main)
  target_link_options(win32_tests PRIVATE -fno-lto -static -static-libgcc -static-libstdc++)
  gtest_discover_tests(win32_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "XARU_BUILD=${CMAKE_BINARY_DIR}")
endif()

# End-to-end: helper programs (tests/e2e/*_win32.cpp, one exe each) and scenario scripts (tests/e2e/*.sh).
file(GLOB E2E_PROGRAMS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_win32.cpp)
list(FILTER E2E_PROGRAMS EXCLUDE REGEX "_dll_win32\\.cpp$")
foreach(source ${E2E_PROGRAMS})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_win32$" "" name ${name})
  add_executable(${name} ${source})
  # A harness runs the installer's own code, with its dialog templates, outside the installer.
  if(name MATCHES "_harness$")
    target_sources(${name} PRIVATE ${STUB_RESOURCES})
    target_compile_options(${name} PRIVATE ${STUB_FLAGS})
    target_link_libraries(${name} PRIVATE xarstub)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ole32 oleaut32 uuid shell32 user32 gdi32 advapi32 kernel32)
  target_link_options(${name} PRIVATE -fno-lto -static -static-libgcc -static-libstdc++)
endforeach()
# Libraries the scenarios install as COM servers (tests/e2e/*_dll_win32.cpp, <name>.dll each); the
# entry points keep their plain names, as a server's are looked up.
file(GLOB E2E_LIBRARIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_dll_win32.cpp)
foreach(source ${E2E_LIBRARIES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_dll_win32$" "" name ${name})
  add_library(${name} SHARED ${source})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE advapi32 kernel32)
  target_link_options(${name} PRIVATE -fno-lto -static-libgcc -Wl,--kill-at)
endforeach()
# A type library for the registration tests, from its IDL.
find_program(WIDL NAMES i686-w64-mingw32-widl widl REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/test_library.tlb
                   COMMAND ${WIDL} --win32 -t -o ${CMAKE_BINARY_DIR}/test_library.tlb
                           ${CMAKE_SOURCE_DIR}/tests/e2e/test_library.idl
                   DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_library.idl VERBATIM)
add_custom_target(test_library ALL DEPENDS ${CMAKE_BINARY_DIR}/test_library.tlb)
file(GLOB E2E_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.sh)
list(FILTER E2E_SCENARIOS EXCLUDE REGEX "/lib[^/]*\\.sh$")
foreach(scenario ${E2E_SCENARIOS})
  get_filename_component(name ${scenario} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${scenario})
  set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "XARU_BUILD=${CMAKE_BINARY_DIR};XARU_SOURCE=${CMAKE_SOURCE_DIR};XARBUILD=${XARBUILD}")
endforeach()
