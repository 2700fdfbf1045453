# Fails the build when a file of a lower layer includes a header of a higher
# one. Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
#   device  may include device
#   widgets may include device, widgets
#   app and the page folders may include every layer
set(layer_device device)
set(layer_widgets device widgets)
set(all_folders device widgets app tuning delay sources presets options)
set(failures "")
foreach(folder device widgets)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(f ${files})
        file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target "${line}")
            list(FIND all_folders ${target} known)
            list(FIND layer_${folder} ${target} allowed)
            if(known GREATER -1 AND allowed EQUAL -1)
                file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
                string(APPEND failures "  ${rel}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "A lower layer includes a higher one:\n${failures}")
endif()
