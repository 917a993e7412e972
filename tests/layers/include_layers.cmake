# Fails when a folder of src/ includes a folder above it in the layers, or a
# sub-folder of the picture library includes one above it there.
#
#   cmake -DSOURCE_DIR=... -DLAYERS="a;b;..." -DIMAGING_LAYERS="x;y;..." -P include_layers.cmake
#
# Both lists run from the bottom up, as the top CMakeLists.txt writes them. A
# folder may include its own files and those of every folder before it in
# its list; a folder missing from its list is a fault too, so that a new
# folder gets its place.

# Reports every include of `folder`'s files that names a folder ranked
# above it in `layers`; `prefix` is what an include names a folder with.
function(check_folder root prefix folder layers)
  list(FIND layers ${folder} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "${prefix}${folder} has no place in the layers")
    return()
  endif()
  file(GLOB_RECURSE files ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${prefix}[a-z_0-9]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"${prefix}([a-z_0-9]+)/.*$" "\\1" target "${line}")
      list(FIND layers ${target} targetRank)
      if(targetRank GREATER rank OR targetRank EQUAL -1)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        message(SEND_ERROR "${shown} includes ${prefix}${target}/, above ${prefix}${folder}")
      endif()
    endforeach()
  endforeach()
endfunction()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    check_folder(${SOURCE_DIR}/src "" ${folder} "${LAYERS}")
  endif()
endforeach()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src/imaging ${SOURCE_DIR}/src/imaging/*)
foreach(folder IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/imaging/${folder})
    check_folder(${SOURCE_DIR}/src/imaging "imaging/" ${folder} "${IMAGING_LAYERS}")
  endif()
endforeach()
