# Run by CPack after it made the package (CPACK_POST_BUILD_SCRIPTS).
# CPack adds a postinst and a postrm that run ldconfig whenever a shared library lies below
# /usr/lib, but the package's libraries are private to the program and zeltactl: /usr/lib/zelta/
# is no folder ldconfig looks at; the program finds its library through its run path, zeltactl
# loads its modules by path. Those two
# scripts are taken out again, and only when they do nothing else.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb -R ${deb} ${tree} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-deb -R ${deb} failed")
    endif()
    foreach(script postinst postrm)
        set(path ${tree}/DEBIAN/${script})
        if(EXISTS ${path})
            file(READ ${path} text)
            string(REGEX REPLACE "#![^\n]*\n|set -e\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n|[ \t]*ldconfig\n|fi\n|[ \t\n]" ""
                   rest "${text}")
            if(NOT rest STREQUAL "")
                message(FATAL_ERROR "${script} does more than run ldconfig:\n${text}")
            endif()
            file(REMOVE ${path})
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -b ${tree} ${deb} OUTPUT_QUIET RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-deb -b ${tree} failed")
    endif()
    file(REMOVE_RECURSE ${tree})
endforeach()
