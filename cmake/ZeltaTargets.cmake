# Every test runs once per time zone: one without daylight saving, one with it. POSIX zone strings
# need no zone database. Each run gets its own XDG folders from the test main.
set(ZELTA_TEST_ZONES "MSK-3" "CET-1CEST,M3.5.0,M10.5.0/3")
set(ZELTA_TEST_ZONE_NAMES "nodst" "dst")

function(zelta_register_test target)
    cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    foreach(i RANGE 1)
        list(GET ZELTA_TEST_ZONES ${i} zone)
        list(GET ZELTA_TEST_ZONE_NAMES ${i} zoneName)
        add_test(NAME ${target}.${zoneName} COMMAND ${target})
        set_tests_properties(${target}.${zoneName} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "TZ=${zone};QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=60000;${ARG_ENVIRONMENT}")
    endforeach()
endfunction()

# zelta_add_gtest(name SOURCES a.cpp b.cpp LIBS lib... [TIMEOUT s])
function(zelta_add_gtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zelta_testmain ${ARG_LIBS})
    zelta_register_test(${name} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()
