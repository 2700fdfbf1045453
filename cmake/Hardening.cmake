# The program a user runs and the package holds carries the distribution's
# hardening: the stack protector, fortified calls, PIE, relro and immediate
# binding, and control-flow protection where the compiler has it. The flags
# are dpkg-buildflags' with every hardening feature on, where it is installed,
# else the same set written out below. They apply to optimised builds only
# (_FORTIFY_SOURCE does nothing without optimisation) and not beside the
# sanitizers. A packager whose tooling passes its own flags turns this off
# (TONALYX_HARDENING=OFF) or builds with CMAKE_BUILD_TYPE=None, as debhelper
# does.
#
# dpkg-buildflags also maps the source folder to "." in every recorded path,
# so that a package's build is the same wherever the tree was unpacked. The
# package is made from a Release build (scripts/test.sh, cpack), which keeps
# the map; RelWithDebInfo is a developer's build to debug, which keeps the
# real paths, or a debugger run from any other folder would not find the
# sources.
option(TONALYX_HARDENING "Build optimised builds with the distribution's hardening flags" ON)

set(TONALYX_HARDENED_BUILD_TYPES Release RelWithDebInfo MinSizeRel)
if(NOT TONALYX_HARDENING OR TONALYX_SANITIZE OR NOT CMAKE_BUILD_TYPE IN_LIST TONALYX_HARDENED_BUILD_TYPES)
    return()
endif()

find_program(TONALYX_DPKG_BUILDFLAGS dpkg-buildflags)
if(TONALYX_DPKG_BUILDFLAGS)
    set(hardening_compile_flags)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder, so that the file prefix map it gives
        # writes the sources' paths relative to the tree.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${TONALYX_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL LDFLAGS)
            set(hardening_link_flags ${flags})
        else()
            list(APPEND hardening_compile_flags ${flags})
        endif()
    endforeach()
    # Optimisation and debug information are the build type's.
    list(FILTER hardening_compile_flags EXCLUDE REGEX "^-(O[0-3sgz]?|g[0-3]?)$")
    if(CMAKE_BUILD_TYPE STREQUAL RelWithDebInfo)
        list(FILTER hardening_compile_flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
    endif()
else()
    set(hardening_compile_flags -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
        -Werror=format-security)
    set(hardening_link_flags -Wl,-z,relro -Wl,-z,now)
endif()

include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fcf-protection TONALYX_HAVE_CF_PROTECTION)
if(TONALYX_HAVE_CF_PROTECTION AND NOT "-fcf-protection" IN_LIST hardening_compile_flags)
    list(APPEND hardening_compile_flags -fcf-protection)
endif()

# _FORTIFY_SOURCE takes effect only with optimisation; the C library's headers
# then say at which level.
include(CheckCXXSourceCompiles)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
list(JOIN hardening_compile_flags " " CMAKE_REQUIRED_FLAGS)
string(APPEND CMAKE_REQUIRED_FLAGS " ${CMAKE_CXX_FLAGS_${build_type}}")
check_cxx_source_compiles([[
#include <cstring>
#if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 2
#error _FORTIFY_SOURCE is not in effect
#endif
int main() { return 0; }
]] TONALYX_FORTIFY_IN_EFFECT_${build_type})
unset(CMAKE_REQUIRED_FLAGS)
if(NOT TONALYX_FORTIFY_IN_EFFECT_${build_type})
    message(FATAL_ERROR "_FORTIFY_SOURCE is not in effect with the ${CMAKE_BUILD_TYPE} flags")
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(${hardening_compile_flags})
add_link_options(${hardening_link_flags})
list(JOIN hardening_compile_flags " " compile_text)
list(JOIN hardening_link_flags " " link_text)
message(STATUS "Hardening: ${compile_text}; linked with ${link_text} and PIE")
