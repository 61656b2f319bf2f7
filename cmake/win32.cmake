# Win32 build: xaru.exe (GUI subsystem, small), the Win32 unit tests and the end-to-end helper programs.
add_compile_options(-Wall -Wextra -ffunction-sections -fdata-sections)
# Optimised for size even where that is slower (-Oz: such as small constants pushed and popped rather
# than moved), 860 bytes smaller than -Os; the unpacker alone is built for speed (below).
# Link-time optimisation: the stub links as one unit. The library's objects also carry ordinary code,
# which the tests and helper programs link (-fno-lto) beside objects built with exceptions.
# Arguments pushed rather than stored into a frame reserved up front (smaller calls); that needs the
# stack probes off, which the stub's whole stack committed at start makes safe for any frame size.
# The stack kept at the 4-byte alignment Windows itself guarantees rather than 16 bytes: no padding
# around every call's pushed arguments (the stub uses no SSE, which is what wants more). No frame
# pointer, which this compiler keeps by default for 32-bit Windows: one register more, no set-up.
# Each function takes its incoming stack as 8-byte aligned, which it need not be: no function
# realigns the stack (and needs a frame pointer) for its 64-bit values, 680 bytes fewer and the
# unpacker a quarter faster. x86 reads and writes misaligned integers and x87 values correctly;
# only SSE's aligned moves would fault, and the stub is built without SSE.
# Functions called once stay out of line: inlining them into the long entry routines grows both.
# The instruction choices of the i386 tuning (short forms, pushes), and live ranges shrunk before
# register allocation.
# Data aligned as the ABI asks rather than large arrays to 32 bytes: no padding between the texts.
# No analysis of addressable globals: it wrongly makes a written global read-only once the optimiser
# sees that atexit does nothing (startup/entry_win32.cpp).
set(STUB_FLAGS -flto -ffat-lto-objects -Oz -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -fno-threadsafe-statics -fno-ident -mno-accumulate-outgoing-args -mno-stack-arg-probe
    -mpreferred-stack-boundary=2 -mincoming-stack-boundary=3 -mno-sse -fomit-frame-pointer -fno-inline-functions-called-once -mtune=i386
    -flive-range-shrinkage -malign-data=abi -fno-ipa-reference-addressable)
# Passes that trade bytes for speed, off for all but the unpacker (below): no early inlining (the
# inliner that runs before the whole program is seen) and no partial inlining (a function's first
# test copied into every caller); no expressions hoisted or moved out of loops (partial redundancy
# elimination, code hoisting, loop invariants: each copy and saved value costs bytes); no
# shrink-wrapping (register saves moved past early exits) and no strength reduction of repeated
# address sums. About 2 KiB of code; the stub's other loops wait on the disk, and the unpacker is
# as fast under wine as before (bench/hash-stub-speed.sh).
set(STUB_SIZE_FLAGS -fno-early-inlining -fno-partial-inlining -fno-tree-pre -fno-code-hoisting
    -fno-move-loop-invariants -fno-tree-loop-im -fno-shrink-wrap -fno-tree-slsr)
list(APPEND STUB_FLAGS ${STUB_SIZE_FLAGS})
# One link-time partition: GCC 12's partitioned link stops with an internal error on this tree.
# No C runtime start-up (startup/entry_win32.cpp is the entry): none of its argument parsing, TLS,
# pseudo-relocation, exception-filter and exit-list code, nor its imports.
set(STUB_LINK ${STUB_FLAGS} -flto=auto -flto-partition=one -static -static-libgcc -static-libstdc++ -Wl,--gc-sections -s
    -nostartfiles -Wl,-e,_XaruStart -Xlinker --stack=0x200000,0x200000
    # Small file alignment: the builder itself puts the payload's raw data at a 4 KiB boundary so the
    # loader can map a large payload section instead of copying it; the header room is checked below.
    -Wl,--file-alignment,0x200 -Wl,--section-alignment,0x1000
    # Loaded at its preferred base, never relocated: no base relocations to carry.
    -Wl,--disable-dynamicbase -Wl,--disable-reloc-section
    # The constants in the code's section (cmake/stub.ld).
    -Wl,-T,${CMAKE_SOURCE_DIR}/cmake/stub.ld)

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
  set_target_properties(xaru PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/stub.ld)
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
# Building and installing 2 GiB stored unpacked and 1 GiB packed takes about two minutes alone,
# more beside the other scenarios.
set_tests_properties(e2e.product_at_limits PROPERTIES TIMEOUT 900)
# The token decoder (both unpacking paths) is optimised for speed: it runs beside the file loop,
# which waits for it when it falls behind (-O2 unpacks about 1.5 times as fast as -Os under wine,
# for 1 KiB of stub). The stub's size-only passes are back on for it. Its instructions are chosen
# for today's processors rather than the i386: 5-10% faster under wine (bench/unpack-stub-speed.sh).
# Without the padding that aligns jumps and loops for them, which costs 400 bytes and no speed.
string(REPLACE "-fno-" "-f" UNPACK_SPEED_FLAGS "${STUB_SIZE_FLAGS}")
list(APPEND UNPACK_SPEED_FLAGS -mtune=generic -mstringop-strategy=rep_byte -falign-functions=1 -falign-jumps=1 -falign-loops=1 -falign-labels=1)
set_source_files_properties(${CMAKE_SOURCE_DIR}/archive/ring_unpack.cpp
                            PROPERTIES COMPILE_OPTIONS "-O2;${UNPACK_SPEED_FLAGS}")

# xarbuild.exe, the builder as a Windows console program: the builder's portable code with its Win32
# halves (builder/*_win32.cpp), over the stub's portable code with its C-library halves (*_host.cpp),
# all ordinary C++ with exceptions rather than the stub's size settings. toml++ is used header-only,
# from the host's headers alone (a folder holding just them, so no other host header is seen).
set(CONSOLE_STUB_SOURCES)
foreach(module core process archive)
  file(GLOB module_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${module}/*.cpp)
  list(APPEND CONSOLE_STUB_SOURCES ${module_sources})
endforeach()
# The clock is the one system half both programs take from Win32 (localtime_r has no Win32 twin).
list(FILTER CONSOLE_STUB_SOURCES EXCLUDE REGEX "_win32\\.cpp$|/core/date_time_host\\.cpp$")
list(APPEND CONSOLE_STUB_SOURCES ${CMAKE_SOURCE_DIR}/core/date_time_win32.cpp)
file(GLOB CONSOLE_BUILDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/builder/*.cpp)
list(FILTER CONSOLE_BUILDER_SOURCES EXCLUDE REGEX "_host\\.cpp$|/builder/main\\.cpp$")
set(TOML_HEADERS ${CMAKE_BINARY_DIR}/toml-headers)
file(MAKE_DIRECTORY ${TOML_HEADERS})
file(CREATE_LINK /usr/include/toml++ ${TOML_HEADERS}/toml++ SYMBOLIC)
add_library(xarconsole STATIC ${CONSOLE_STUB_SOURCES})
target_include_directories(xarconsole PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(xarconsole PUBLIC WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0501 WINVER=0x0501)
add_library(xarbuilder_console STATIC ${CONSOLE_BUILDER_SOURCES})
target_include_directories(xarbuilder_console PUBLIC ${TOML_HEADERS})
target_compile_definitions(xarbuilder_console PRIVATE XARU_VERSION="${PROJECT_VERSION}")
target_link_libraries(xarbuilder_console PUBLIC xarconsole)
add_executable(xarbuild ${CMAKE_SOURCE_DIR}/builder/main.cpp ${CMAKE_SOURCE_DIR}/builder/xarbuild.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/builder/xarbuild.rc PROPERTIES
                            OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/builder/xarbuild.manifest)
target_link_libraries(xarbuild PRIVATE xarbuilder_console)
# Large address aware: on a 64-bit system the builder then has 4 GiB of address space instead of 2
# (it holds the product's file data in memory).
target_link_options(xarbuild PRIVATE -fno-lto -static -static-libgcc -static-libstdc++ -s
                    -Wl,--large-address-aware)
# The host tests of the builder's system halves, run here against their Win32 halves under wine.
add_executable(builder_system_tests ${CMAKE_SOURCE_DIR}/tests/host/builder_system_test.cpp)
target_link_libraries(builder_system_tests PRIVATE xarbuilder_console gtest_main)
target_link_options(builder_system_tests PRIVATE -fno-lto -static -static-libgcc -static-libstdc++)
gtest_discover_tests(builder_system_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
