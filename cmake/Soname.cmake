# The name the dynamic loader knows a shared library by (its DT_SONAME), for a library
# that is opened at run time rather than linked: "libstemmer.so.0d" for
# /usr/lib/x86_64-linux-gnu/libstemmer.so. A library without one is known by its file name.
#
#   orvalis_soname(<out_var> <library path>)
include_guard(GLOBAL)
find_program(ORVALIS_READELF NAMES ${CMAKE_READELF} readelf REQUIRED)

function(orvalis_soname out_var library)
    execute_process(COMMAND ${ORVALIS_READELF} -d ${library}
        OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "readelf could not read ${library}")
    endif()
    if(dynamic MATCHES "\\(SONAME\\)[^[]*\\[([^]]+)\\]")
        set(name "${CMAKE_MATCH_1}")
    else()
        get_filename_component(real ${library} REALPATH)
        get_filename_component(name ${real} NAME)
    endif()
    message(STATUS "${library} is loaded as ${name}")
    set(${out_var} "${name}" PARENT_SCOPE)
endfunction()
