function(quenmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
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
