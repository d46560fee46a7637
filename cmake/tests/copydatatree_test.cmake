# cmake -DSCRIPT=CopyDataTree.cmake -DWORK=<empty dir> -P copydatatree_test.cmake
# A rebuild keeps what using the program changed in the build tree's data and brings the rest
# up to date with the source.
set(src ${WORK}/src)
set(dst ${WORK}/bin/modules)
file(REMOVE_RECURSE ${WORK}/src ${WORK}/bin)
file(WRITE ${src}/setting/apConfig.bin "shipped options\n")
file(WRITE ${src}/setting/p1.bin "shipped profile\n")
file(WRITE ${src}/setting/HWDef.bin "layout 1\n")
file(WRITE ${src}/macro/a.bin "macro a\n")
file(WRITE ${src}/macro/b.bin "macro b\n")
file(WRITE ${src}/img/skin1/k.png "picture 1\n")

function(copy_tree)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${src} -DTARGET=${dst} -P ${SCRIPT} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "copying failed: ${rc}")
    endif()
endfunction()

function(expect file content)
    file(READ ${file} actual)
    if(NOT actual STREQUAL content)
        message(FATAL_ERROR "${file}: expected '${content}', found '${actual}'")
    endif()
endfunction()

copy_tree()
expect(${dst}/setting/apConfig.bin "shipped options\n")
expect(${dst}/macro/b.bin "macro b\n")
expect(${dst}/img/skin1/k.png "picture 1\n")

# The developer uses the program; the source changes; the project is built again.
file(WRITE ${dst}/setting/apConfig.bin "my options\n")
file(WRITE ${dst}/setting/p1.bin "my profile\n")
file(REMOVE ${dst}/macro/a.bin)
file(WRITE ${src}/setting/HWDef.bin "layout 2\n")
file(WRITE ${src}/img/skin1/k.png "picture 2\n")
file(WRITE ${src}/setting/p2.bin "new profile\n")
copy_tree()
expect(${dst}/setting/apConfig.bin "my options\n")
expect(${dst}/setting/p1.bin "my profile\n")
expect(${dst}/setting/p2.bin "new profile\n")
expect(${dst}/setting/HWDef.bin "layout 2\n")
expect(${dst}/img/skin1/k.png "picture 2\n")
if(EXISTS ${dst}/macro/a.bin)
    message(FATAL_ERROR "a deleted macro came back")
endif()

# Deleting the tree starts again from the shipped files.
file(REMOVE_RECURSE ${dst})
copy_tree()
expect(${dst}/setting/apConfig.bin "shipped options\n")
expect(${dst}/macro/a.bin "macro a\n")
