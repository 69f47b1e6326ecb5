# The install layout under the prefix:
#   bin/Zelta, bin/zeltactl                 the program and the protocol tool
#   lib/libZeltaIdleUI.so                   found by the program through its run path $ORIGIN/../lib
#   share/applications/zelta.desktop        the menu entry
#   share/icons/hicolor/NxN/apps/zelta.png  the application icon
#   share/doc/zelta/Zelta.html              the help page, pictures in Zelta-help/
#   share/man/man1/zeltactl.1               the manual of zeltactl
if(TARGET Zelta)
    install(TARGETS Zelta RUNTIME DESTINATION bin)
endif()
if(TARGET zeltactl)
    install(TARGETS zeltactl RUNTIME DESTINATION bin)
endif()
if(TARGET ZeltaIdleUI)
    install(TARGETS ZeltaIdleUI LIBRARY DESTINATION lib NAMELINK_SKIP)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/zelta.desktop DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/zelta.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZELTA_HELP_PAGE} DESTINATION share/doc/zelta)
install(FILES ${ZELTA_HELP_PICTURES} DESTINATION share/doc/zelta/Zelta-help)
install(FILES ${CMAKE_SOURCE_DIR}/docs/zeltactl.1 DESTINATION share/man/man1)

include(${CMAKE_SOURCE_DIR}/packaging/CPackSetup.cmake)
