function(quenmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
    # Records are forward-declared as class or struct alike; only another platform's ABI minds.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-mismatched-tags>)
endfunction()

# Automoc does not notice a header that a glob adds to an existing target: when the list
# of sources changed since the last configure, drop the target's autogen stamp.
function(quenmora_autogen_refresh target sources)
  string(SHA1 _hash "${sources}")
  set(_var QUENMORA_SOURCES_HASH_${target})
  if(NOT "${_hash}" STREQUAL "${${_var}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    set(${_var} ${_hash} CACHE INTERNAL "")
  endif()
endfunction()

# Unity build: the .cpp files of one folder are compiled together, in batches of at most
# QUENMORA_UNITY_BATCH files per translation unit, so the heavy headers (Qt, QCoro, the JSON
# library) are parsed and their templates instantiated once per batch instead of once per file.
# A file added to a folder joins that folder's batches. Names local to a .cpp file (anonymous
# namespace, static) share a unit with the folder's other files: keep them unique in the folder.
# A file that must stay on its own sets SKIP_UNITY_BUILD_INCLUSION.
option(QUENMORA_UNITY_BUILD "Compile each folder's sources in batches (unity build)" ON)
set(QUENMORA_UNITY_BATCH 8 CACHE STRING "Most .cpp files of one folder in one unity unit")
function(quenmora_unity_build target sources)
  if(NOT QUENMORA_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns about a file-local type used in a coroutine frame of another file of the batch.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set(folders "")
  foreach(f IN LISTS sources)
    if(NOT IS_ABSOLUTE ${f})
      set(f ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endif()
    get_source_file_property(skip ${f} SKIP_UNITY_BUILD_INCLUSION)
    if(f MATCHES "\\.cpp$" AND NOT skip)
      get_filename_component(d ${f} DIRECTORY)
      file(RELATIVE_PATH d ${CMAKE_CURRENT_SOURCE_DIR} ${d})
      string(MAKE_C_IDENTIFIER "dir_${d}" id)
      list(APPEND folders ${id})
      list(APPEND _files_${id} ${f})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(id IN LISTS folders)
    set(files ${_files_${id}})
    list(SORT files)
    list(LENGTH files n)
    # Equal batches: 35 files at 8 at most make 5 batches of 7.
    math(EXPR batches "(${n} + ${QUENMORA_UNITY_BATCH} - 1) / ${QUENMORA_UNITY_BATCH}")
    math(EXPR size "(${n} + ${batches} - 1) / ${batches}")
    set(i 0)
    foreach(f IN LISTS files)
      math(EXPR b "${i} / ${size}")
      set_source_files_properties(${f} PROPERTIES UNITY_GROUP "${id}_${b}")
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
endfunction()

# moc reads every header its include path reaches, and most of its time went on the C++ and C
# library's headers (some 60 % of the autogen steps, which every unit of a target waits for).
# What it generates needs only our headers and Qt's macros: the targets' moc is run through a
# wrapper that leaves the compiler's own include folders out of its search path. A header moc
# does not find is skipped, as the compiler's predefined macros (moc_predefs.h) stay.
# Call once, after every target is defined.
function(quenmora_lean_moc)
  if(NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    get_target_property(moc Qt6::moc LOCATION)
  endif()
  set(dropped "")
  foreach(d IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND dropped "-I${d}")
  endforeach()
  if(NOT dropped OR NOT moc)
    return()
  endif()
  list(JOIN dropped "|" cases)
  set(wrapper ${CMAKE_BINARY_DIR}/quenmora-moc)
  file(CONFIGURE OUTPUT ${wrapper}.in @ONLY CONTENT [[#!/bin/sh
# moc without the compiler's own include folders (cmake/QuenmoraHelpers.cmake, quenmora_lean_moc).
for arg; do
  shift
  case "$arg" in
    @cases@) ;;
    *) set -- "$@" "$arg" ;;
  esac
done
exec "@moc@" "$@"
]])
  file(COPY_FILE ${wrapper}.in ${wrapper} ONLY_IF_DIFFERENT)
  file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(automoc ${t} AUTOMOC)
      if(automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()
