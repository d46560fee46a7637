# cmake -DSOURCE=data/modules -DTARGET=build/bin/modules -P CopyDataTree.cmake
# Puts the shipped data tree beside the program in the build tree. The files that using the
# program changes (settings, profiles, macros: the same set a new user of an installation gets)
# are copied only while missing, so a rebuild keeps a developer's changes; the rest follows the
# source. Delete TARGET to start again from the shipped files.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
# The macro library is the user's as a whole: deleted macros stay deleted.
set(macros_present FALSE)
if(IS_DIRECTORY ${TARGET}/macro)
    set(macros_present TRUE)
endif()
foreach(file IN LISTS files)
    if(file MATCHES "^setting/(apConfig|p[0-9]+)\\.bin$")
        if(NOT EXISTS ${TARGET}/${file})
            file(COPY_FILE ${SOURCE}/${file} ${TARGET}/${file})
        endif()
    elseif(file MATCHES "^macro/")
        if(NOT macros_present)
            get_filename_component(dir ${TARGET}/${file} DIRECTORY)
            file(MAKE_DIRECTORY ${dir})
            file(COPY_FILE ${SOURCE}/${file} ${TARGET}/${file})
        endif()
    else()
        get_filename_component(dir ${TARGET}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(COPY_FILE ${SOURCE}/${file} ${TARGET}/${file} ONLY_IF_DIFFERENT)
    endif()
endforeach()
file(MAKE_DIRECTORY ${TARGET}/macro)
