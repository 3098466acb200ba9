# One set of compile settings that every target of the project links.
add_library(vireloom_common_cfg INTERFACE)
target_compile_features(vireloom_common_cfg INTERFACE cxx_std_20)
target_compile_options(vireloom_common_cfg INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough)
target_compile_definitions(vireloom_common_cfg INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_STRICT_ITERATORS
  QT_NO_FOREACH)
if(VIRELOOM_WERROR)
  target_compile_options(vireloom_common_cfg INTERFACE -Werror)
endif()
if(VIRELOOM_SANITIZE)
  target_compile_options(vireloom_common_cfg INTERFACE -fsanitize=${VIRELOOM_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(vireloom_common_cfg INTERFACE -fsanitize=${VIRELOOM_SANITIZE})
  target_compile_definitions(vireloom_common_cfg INTERFACE _GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)
endif()

# Sources of a folder and its subfolders (FLAT: the folder alone), picked up by pattern so that
# parallel work never fights over a list.
# The moc step of a target reruns when a list file of its folder changes, not when a glob finds a new
# header; the list of what was found is therefore kept in a list file of its own.
function(vireloom_sources out dir)
  cmake_parse_arguments(arg "FLAT" "" "" ${ARGN})
  set(patterns ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  string(MD5 dir_tag "${dir}")
  if(arg_FLAT)
    file(GLOB found CONFIGURE_DEPENDS ${patterns})
    string(APPEND dir_tag -flat)
  else()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
  endif()
  set(found_list ${CMAKE_CURRENT_BINARY_DIR}/sources-${dir_tag}.cmake)
  list(JOIN found "\n# " found_lines)
  file(CONFIGURE OUTPUT ${found_list} CONTENT "# ${found_lines}\n")
  include(${found_list})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The rooms of a folder: every subfolder but those named in EXCEPT, so a new room needs no edit.
function(vireloom_rooms out dir)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  set(rooms)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME)
    if(IS_DIRECTORY ${entry} AND NOT name IN_LIST arg_EXCEPT)
      list(APPEND rooms ${entry})
    endif()
  endforeach()
  set(${out} ${rooms} PARENT_SCOPE)
endfunction()
