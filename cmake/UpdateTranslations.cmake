# Refreshes the translation catalogues from the sources and forms with
# lupdate. Run as:
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<tree> [-DCHECK_DIR=<folder>] -P UpdateTranslations.cmake
# Without CHECK_DIR the catalogues of resources/Language are rewritten in
# place. With it, copies are refreshed in that folder and the script fails
# when the refresh would change a catalogue, or when one holds a text
# without its translation (lrelease would ship lupdate's guesses).
#
# The same sources always give the same catalogues: no source locations (a
# moved line changes nothing), contexts and texts kept in the order the
# catalogues already have (a refresh touches only what changed), and texts
# that left the sources dropped.
set(folders device widgets app tuning delay sources presets options home forms)
file(GLOB catalogues ${SOURCE_DIR}/resources/Language/*.ts)
if(NOT catalogues)
    message(FATAL_ERROR "no catalogue in ${SOURCE_DIR}/resources/Language")
endif()

set(targets ${catalogues})
if(CHECK_DIR)
    file(REMOVE_RECURSE ${CHECK_DIR})
    file(MAKE_DIRECTORY ${CHECK_DIR})
    file(COPY ${catalogues} DESTINATION ${CHECK_DIR})
    set(targets "")
    foreach(ts ${catalogues})
        get_filename_component(name ${ts} NAME)
        list(APPEND targets ${CHECK_DIR}/${name})
    endforeach()
endif()

execute_process(
    COMMAND ${LUPDATE} -silent -no-sort -locations none -no-obsolete -I . ${folders} -ts ${targets}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed: ${result}")
endif()
if(NOT CHECK_DIR)
    return()
endif()

set(faults "")
foreach(ts ${catalogues})
    get_filename_component(name ${ts} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${CHECK_DIR}/${name}
        RESULT_VARIABLE differs)
    if(differs)
        list(APPEND faults "${name} is not what lupdate makes of the sources")
    endif()
    file(STRINGS ${CHECK_DIR}/${name} unfinished REGEX "type=\"unfinished\"")
    list(LENGTH unfinished count)
    if(count)
        list(APPEND faults "${name} has ${count} text(s) without a translation")
    endif()
endforeach()
if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "The catalogues need a refresh:\n  ${faults}\n"
        "Run: cmake --build <build folder> --target update-translations, then translate "
        "what it marks unfinished (diff against ${CHECK_DIR}).")
endif()
