# The install layout under the prefix:
#   bin/Zelta, bin/zeltactl                 the program and the protocol tool
#   lib/zelta/libZeltaIdleUI.so             the program's private library, found through its run
#                                           path $ORIGIN/../lib/zelta
#   lib/zelta/libZeltaCtl{Qt,Idle}.so       zeltactl's modules, loaded by path (cli/CMakeLists.txt)
#   share/zelta/Zelta.conf                  the machine-wide defaults that come with the program
#   share/applications/zelta.desktop        the menu entry
#   share/metainfo/org.zelta.Zelta.metainfo.xml   the AppStream description
#   share/icons/hicolor/NxN/apps/zelta.png  the application icon
#   share/doc/zelta/Zelta.html              the help page, pictures in Zelta-help/
#   share/man/man1/Zelta.1.gz, zeltactl.1.gz   the manuals of the program and the tool
# The Debian package adds what belongs to a package only (component "debian"): the conffile
# /etc/xdg/Zelta.conf, share/doc/zelta/copyright and changelog.gz.
set(ZELTA_HOMEPAGE "https://zelta.example.org" CACHE STRING "Home page address in the AppStream file")

if(TARGET Zelta)
    install(TARGETS Zelta RUNTIME DESTINATION bin)
endif()
if(TARGET zeltactl)
    install(TARGETS zeltactl RUNTIME DESTINATION bin)
endif()
if(TARGET ZeltaIdleUI)
    install(TARGETS ZeltaIdleUI LIBRARY DESTINATION lib/zelta NAMELINK_SKIP)
endif()

# The build tree has the install layout too, so the built program finds its defaults the same way;
# on Windows they lie in the program's own folder.
if(WIN32)
    set(shippedDefaults ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Zelta.conf)
else()
    set(shippedDefaults ${CMAKE_BINARY_DIR}/share/zelta/Zelta.conf)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/Zelta.conf ${shippedDefaults} COPYONLY)
install(FILES ${shippedDefaults} DESTINATION share/zelta)

set(metainfo ${CMAKE_BINARY_DIR}/share/metainfo/org.zelta.Zelta.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.zelta.Zelta.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION share/metainfo)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/zelta.desktop DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/zelta.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZELTA_HELP_PAGE} DESTINATION share/doc/zelta)
install(FILES ${ZELTA_HELP_PICTURES} DESTINATION share/doc/zelta/Zelta-help)

# Compressed the Debian way: best compression, no name or time stamp inside.
set(zeltaGzipped "")
function(zelta_gzip source output)
    add_custom_command(
        OUTPUT ${output}
        COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
    set(zeltaGzipped ${zeltaGzipped} ${output} PARENT_SCOPE)
endfunction()

set(manual ${CMAKE_BINARY_DIR}/share/man/man1/zeltactl.1.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/man/man1 ${CMAKE_BINARY_DIR}/share/doc/zelta)
zelta_gzip(${CMAKE_SOURCE_DIR}/docs/zeltactl.1 ${manual})
install(FILES ${manual} DESTINATION share/man/man1)
if(TARGET Zelta)
    set(manual ${CMAKE_BINARY_DIR}/share/man/man1/Zelta.1.gz)
    zelta_gzip(${CMAKE_SOURCE_DIR}/docs/Zelta.1 ${manual})
    install(FILES ${manual} DESTINATION share/man/man1)
endif()

set(changelog ${CMAKE_BINARY_DIR}/share/doc/zelta/changelog)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
zelta_gzip(${changelog} ${changelog}.gz)
add_custom_target(zelta_gzipped ALL DEPENDS ${zeltaGzipped})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/xdg/Zelta.conf DESTINATION /etc/xdg
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog}.gz DESTINATION share/doc/zelta
        COMPONENT debian EXCLUDE_FROM_ALL)

include(${CMAKE_SOURCE_DIR}/packaging/CPackSetup.cmake)
