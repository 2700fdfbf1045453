# Fails the build when a file of a lower layer includes a header of a higher
# one. Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
#   device/              may include device/
#   <page>/model/        may include device/ and the page models
#   widgets/             may include device/, widgets/
#   app/ and the pages   may include every layer
cmake_policy(SET CMP0012 NEW)
set(page_folders tuning delay sources presets options)
set(all_folders device widgets app ${page_folders})
set(failures "")

# Adds to failures every include of a file under root that names a folder
# outside allowed; with models_allowed, any page's model/ folder is allowed too.
macro(check root allowed models_allowed)
    set(allowed_folders ${allowed})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${root}/*.cpp ${SOURCE_DIR}/${root}/*.h)
    foreach(f ${files})
        file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+/[^\"]*)\".*" "\\1" path "${line}")
            string(REGEX REPLACE "/.*" "" top "${path}")
            list(FIND all_folders ${top} known)
            list(FIND allowed_folders ${top} ok)
            if(${models_allowed} AND path MATCHES "^[a-z]+/model/")
                set(ok 0)
            endif()
            if(known GREATER -1 AND ok EQUAL -1)
                file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
                string(APPEND failures "  ${rel}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endmacro()

check(device "device" FALSE)
foreach(page ${page_folders})
    check(${page}/model "device" TRUE)
endforeach()
check(widgets "device;widgets" FALSE)
if(failures)
    message(FATAL_ERROR "A lower layer includes a higher one:\n${failures}")
endif()
