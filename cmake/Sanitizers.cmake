# The sanitizer build's defaults, linked into each of its executables: the leak suppressions of
# cmake/lsan.supp and libraries that stay loaded until the process ends (see the source made here).
if(GLOOMHALL_SANITIZE)
    file(READ ${CMAKE_SOURCE_DIR}/cmake/lsan.supp GLOOMHALL_LSAN_SUPPRESSIONS)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
        ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp @ONLY)
    add_library(sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp)
endif()

function(gloomhall_sanitizer_defaults target)
    if(GLOOMHALL_SANITIZE)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:sanitizer_defaults>)
    endif()
endfunction()
