# Fails when a folder of src/ includes a folder above it in the layers, or a
# sub-folder of the picture library includes one above it there, and when a
# folder's library does not link exactly the folders it includes.
#
#   cmake -DSOURCE_DIR=... -DLAYERS="a;b;..." -DIMAGING_LAYERS="x;y;..." -P include_layers.cmake
#
# Both lists run from the bottom up, as the top CMakeLists.txt writes them. A
# folder may include its own files and those of every folder before it in
# its list; a folder missing from its list is a fault too, so that a new
# folder gets its place.

cmake_minimum_required(VERSION 3.25)

# Reports every include of `folder`'s files that names a folder ranked
# above it in `layers`; `prefix` is what an include names a folder with.
# Sets `included` to the other folders it includes.
function(check_folder root prefix folder layers)
  set(found "")
  list(FIND layers ${folder} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "${prefix}${folder} has no place in the layers")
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
      if(NOT target STREQUAL folder)
        list(APPEND found ${target})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(included "${found}" PARENT_SCOPE)
endfunction()

# The library a folder's CMakeLists.txt builds (`target`) and the libraries
# it links (`links`).
function(read_library folder)
  file(READ ${SOURCE_DIR}/src/${folder}/CMakeLists.txt text)
  if(text MATCHES "mq_add_window_library\\(([a-z_]+)([^)]*)\\)")
    set(name ${CMAKE_MATCH_1})
    set(linked "${CMAKE_MATCH_2}")
  elseif(text MATCHES "add_library\\(([a-z_]+) STATIC")
    set(name ${CMAKE_MATCH_1})
    set(linked "")
    if(text MATCHES "target_link_libraries\\(${name} PUBLIC([^)]*)\\)")
      set(linked "${CMAKE_MATCH_1}")
    endif()
  endif()
  string(STRIP "${linked}" linked)
  string(REGEX REPLACE "[ \t\n]+" ";" linked "${linked}")
  set(target ${name} PARENT_SCOPE)
  set(links "${linked}" PARENT_SCOPE)
endfunction()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
set(folders "")
foreach(folder IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    check_folder(${SOURCE_DIR}/src "" ${folder} "${LAYERS}")
    set(includes_${folder} "${included}")
    read_library(${folder})
    set(target_${folder} ${target})
    set(links_${folder} "${links}")
    list(APPEND folders ${folder})
  endif()
endforeach()

# Each library links exactly the libraries of the folders its files include.
foreach(folder IN LISTS folders)
  set(expected "")
  foreach(other IN LISTS includes_${folder})
    list(APPEND expected ${target_${other}})
  endforeach()
  set(actual "")
  foreach(other IN LISTS folders)
    if(target_${other} IN_LIST links_${folder})
      list(APPEND actual ${target_${other}})
    endif()
  endforeach()
  list(SORT expected)
  list(SORT actual)
  if(NOT expected STREQUAL actual)
    message(SEND_ERROR "src/${folder}/CMakeLists.txt links \"${actual}\" but its files include \"${expected}\"")
  endif()
endforeach()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src/imaging ${SOURCE_DIR}/src/imaging/*)
foreach(folder IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/imaging/${folder})
    check_folder(${SOURCE_DIR}/src/imaging "imaging/" ${folder} "${IMAGING_LAYERS}")
  endif()
endforeach()
