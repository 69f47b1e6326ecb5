# Every test runs once per time zone: one without daylight saving, one with it. POSIX zone strings
# need no zone database. Each run gets its own XDG folders from the test main.
set(ZELTA_TEST_ZONES "MSK-3" "CET-1CEST,M3.5.0,M10.5.0/3")
set(ZELTA_TEST_ZONE_NAMES "nodst" "dst")

# Windows programs of a cross build run through Wine, in a prefix of their own under the build
# folder (./dev.sh creates it once), with Wine's own messages off and UTF-8 command lines.
set(ZELTA_WINE_ENVIRONMENT)
if(CMAKE_CROSSCOMPILING AND WIN32)
    set(ZELTA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix of the Windows tests")
    set(ZELTA_WINE_ENVIRONMENT "WINEPREFIX=${ZELTA_WINE_PREFIX}" "WINEDEBUG=-all" "LANG=C.UTF-8" "LC_ALL=C.UTF-8")
endif()

function(zelta_register_test target)
    cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT;ARGS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # The sanitizers make a test several times slower, and more on a busy machine.
    if(ZELTA_SANITIZE)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 5")
    endif()
    foreach(i RANGE 1)
        list(GET ZELTA_TEST_ZONES ${i} zone)
        list(GET ZELTA_TEST_ZONE_NAMES ${i} zoneName)
        add_test(NAME ${target}.${zoneName} COMMAND ${target} ${ARG_ARGS})
        set_tests_properties(${target}.${zoneName} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "TZ=${zone};QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=60000;${ZELTA_WINE_ENVIRONMENT};${ARG_ENVIRONMENT}")
    endforeach()
endfunction()

# zelta_add_gtest(name SOURCES a.cpp b.cpp LIBS lib... [TIMEOUT s] [ARGS arg...])
function(zelta_add_gtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;ARGS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zelta_testmain ${ARG_LIBS})
    zelta_register_test(${name} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT ${ARG_ENVIRONMENT} ARGS ${ARG_ARGS})
endfunction()
