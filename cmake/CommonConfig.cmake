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

# Sources of a folder, picked up by pattern so that parallel work never fights over a list.
function(vireloom_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
