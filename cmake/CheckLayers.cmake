# Fails the build when a file includes a header it may not see. Run as:
# cmake -DSOURCE_DIR=... -P CheckLayers.cmake
#   device/              may include device/
#   <page>/model/        may include device/ and the page models
#   widgets/             may include device/, widgets/
#   <page>/              may include device/, widgets/, the page models and
#                        its own folder; home/ also the panels it holds
#                        (sources/, presets/, options/)
#   app/                 may include every layer
#   tests/device/        what device/ may include
#   tests/widgets/       what widgets/ may include
#   tests/<page>/        what its page may include, and of app/ only the shell
#                        services a page is shown with; end-to-end tests
#                        (tst_*endtoend*) build the whole application and may
#                        include anything, as tests/app/ may
# A form counts as part of the file that includes its ui_ header: the headers
# of the widgets it promotes are checked as that file's includes. A helper of
# tests/support counts as part of the test that includes it: the project
# headers its pair includes, directly or through other helpers, are checked as
# that test's includes, so a helper that needs a higher layer serves only the
# tests of that layer.
cmake_policy(SET CMP0012 NEW)
cmake_policy(SET CMP0057 NEW)
set(page_folders tuning delay sources presets options home)
set(all_folders device widgets app ${page_folders})
set(failures "")

# The project headers a file includes: its own include lines, then the
# promoted-widget headers of the forms it includes.
function(included_paths file out)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    set(paths "")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
        if(path MATCHES "^ui_(.+)\\.h$")
            set(form ${SOURCE_DIR}/forms/${CMAKE_MATCH_1}.ui)
            if(EXISTS ${form})
                file(STRINGS ${form} headers REGEX "<header>[^<]*</header>")
                foreach(header ${headers})
                    string(REGEX REPLACE ".*<header>([^<]*)</header>.*" "\\1" promoted "${header}")
                    list(APPEND paths "${promoted}")
                endforeach()
            endif()
        else()
            list(APPEND paths "${path}")
        endif()
    endforeach()
    set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# The project headers a helper of tests/support needs: those its header and
# its source include, and those of the helpers they include, each once.
function(support_needs helper out)
    set(needs "")
    set(seen ${helper})
    set(pending ${helper})
    while(pending)
        list(POP_FRONT pending current)
        string(REGEX REPLACE "\\.h$" "" stem "${current}")
        set(paths "")
        foreach(f ${SOURCE_DIR}/tests/support/${stem}.h ${SOURCE_DIR}/tests/support/${stem}.cpp)
            if(EXISTS ${f})
                included_paths(${f} own)
                list(APPEND paths ${own})
            endif()
        endforeach()
        foreach(path ${paths})
            if(path MATCHES "^[a-z]+/")
                list(APPEND needs "${path}")
            elseif(EXISTS ${SOURCE_DIR}/tests/support/${path} AND NOT path IN_LIST seen)
                list(APPEND seen "${path}")
                list(APPEND pending "${path}")
            endif()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES needs)
    set(${out} "${needs}" PARENT_SCOPE)
endfunction()

# The app/ headers a page's own test may include: a page tested alone is
# shown as the application shows it, but without the window.
set(shell_services app/skin.h app/qmsgbox.h app/setlanguage.h)

# Adds to failures every include of a file under root that names a folder (or,
# for single headers, a path) outside allowed; with models_allowed, any page's
# model/ folder is allowed too. What a support helper the file includes needs
# is checked as the file's own include, named with the helper.
macro(check root allowed models_allowed excluded)
    set(allowed_folders ${allowed})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${root}/*.cpp ${SOURCE_DIR}/${root}/*.h)
    foreach(f ${files})
        if(NOT "${excluded}" STREQUAL "" AND f MATCHES "${excluded}")
            continue()
        endif()
        included_paths(${f} paths)
        set(entries "")
        foreach(path ${paths})
            if(path MATCHES "^[a-z]+/")
                list(APPEND entries "${path}")
            elseif(EXISTS ${SOURCE_DIR}/tests/support/${path})
                if(NOT DEFINED needs_of_${path})
                    support_needs(${path} needs_of_${path})
                endif()
                foreach(need ${needs_of_${path}})
                    list(APPEND entries "${need}|${path}")
                endforeach()
            endif()
        endforeach()
        foreach(entry ${entries})
            set(path "${entry}")
            set(helper "")
            if(entry MATCHES "^([^|]*)\\|(.*)$")
                set(path "${CMAKE_MATCH_1}")
                set(helper "${CMAKE_MATCH_2}")
            endif()
            string(REGEX REPLACE "/.*" "" top "${path}")
            set(ok FALSE)
            if(NOT top IN_LIST all_folders OR top IN_LIST allowed_folders
                OR path IN_LIST allowed_folders)
                set(ok TRUE)
            elseif(${models_allowed} AND path MATCHES "^[a-z]+/model/")
                set(ok TRUE)
            endif()
            if(NOT ok)
                file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
                if(helper)
                    string(APPEND failures "  ${rel}: ${path} (through ${helper})\n")
                else()
                    string(APPEND failures "  ${rel}: ${path}\n")
                endif()
            endif()
        endforeach()
    endforeach()
endmacro()

check(device "device" FALSE "")
check(tests/device "device" FALSE "")
foreach(page ${page_folders})
    check(${page}/model "device" TRUE "")
endforeach()
check(widgets "device;widgets" FALSE "")
check(tests/widgets "device;widgets" FALSE "")
foreach(page ${page_folders})
    set(page_allowed device widgets ${page})
    if(page STREQUAL "home")
        list(APPEND page_allowed sources presets options)
    endif()
    check(${page} "${page_allowed}" TRUE "/${page}/model/")
    check(tests/${page} "${page_allowed};${shell_services}" TRUE "endtoend")
endforeach()
if(failures)
    message(FATAL_ERROR "A file includes what its layer may not see:\n${failures}")
endif()
