# Includes name their folder from the top of the tree ("platform/Utf8.h"), yet a library sees only
# the folders of the libraries it links. Each library compiles against a folder of its own in the
# build tree, layers/<target>/, holding one link: to its own top-level folder. Linking a library
# brings its folder with it, so an include of a layer that is not linked, one that reaches up,
# finds no file and does not compile. The Qt libraries of a folder (platform/qt, reports/qt) share
# its link.
function(zelta_layer_includes target folder)
    set(view ${CMAKE_BINARY_DIR}/layers/${target})
    if(NOT IS_SYMLINK ${view}/${folder})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} RESULT failed SYMBOLIC)
        if(failed)
            # A Windows host without the right to make links: the whole tree, checked by the test
            # layers only.
            message(STATUS "No link ${view}/${folder} (${failed}); ${target} sees the whole tree")
            target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
            return()
        endif()
    endif()
    target_include_directories(${target} PUBLIC ${view})
endfunction()
