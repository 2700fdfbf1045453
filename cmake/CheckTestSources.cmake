# Fails the build when a test source goes round the test support. Run as:
# cmake -DSOURCE_DIR=... -P CheckTestSources.cmake
# - The data model is put back one way, the support's resetTestState: a test
#   or helper of its own that did it partly would let state of an earlier test
#   leak into the next. Only the test of those functions calls them itself.
# - Every test starts through the support's main (TONALYX_TEST_MAIN), whose
#   check makes a dead wire a failure; Qt's own mains would go round it.
set(tests ${SOURCE_DIR}/tests)
set(failures "")
file(GLOB_RECURSE files ${tests}/*.cpp ${tests}/*.h)
list(REMOVE_ITEM files ${tests}/support/teststate.cpp ${tests}/device/tst_initglobaldata.cpp)
foreach(file ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    file(STRINGS ${file} own_resets REGEX "(init|reset)GlobalData[ \t]*\\(")
    if(own_resets)
        string(APPEND failures "  ${rel}: reset the data model with resetTestState() (tests/support/teststate.h)\n")
    endif()
    if(rel MATCHES "^tests/.+/tst_[^/]*\\.cpp$")
        file(STRINGS ${file} qt_mains REGEX "QTEST_(GUILESS_|APPLESS_)?MAIN\\(")
        if(qt_mains)
            string(APPEND failures "  ${rel}: start the test with TONALYX_TEST_MAIN (tests/support/testmain.h)\n")
        endif()
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "A test source goes round the test support:\n${failures}")
endif()
