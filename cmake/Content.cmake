# The issue's content is kept in editable files under content/ and compiled
# into the program here; the program never decodes them at run time.
set(TESSARON_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content CACHE PATH "Where the issue content lies")
set(_generated ${CMAKE_BINARY_DIR}/generated/content)

# tessaron_compile_content(OUTPUT COMPILER WHAT MODULES tool modules... SOURCES
# source globs...): runs tools/content/COMPILER over the content folder into
# generated/content/OUTPUT; MODULES are the tools/ modules it imports. The
# tools run from the top of the tree as modules of the tools package.
function(tessaron_compile_content output compiler what)
  cmake_parse_arguments(PARSE_ARGV 3 _arg "" "" "MODULES;SOURCES")
  file(GLOB _sources CONFIGURE_DEPENDS ${_arg_SOURCES})
  list(TRANSFORM _arg_MODULES PREPEND ${CMAKE_SOURCE_DIR}/tools/)
  string(REGEX REPLACE "\\.py$" "" _module ${compiler})
  add_custom_command(
    OUTPUT ${_generated}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}
    COMMAND ${Python3_EXECUTABLE} -m tools.content.${_module}
            ${TESSARON_CONTENT_DIR} ${_generated}/${output}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/${compiler} ${CMAKE_SOURCE_DIR}/tools/common.py
            ${_arg_MODULES} ${_sources}
    COMMENT "Compiling the issue's ${what}")
endfunction()

tessaron_compile_content(pictures.cpp compile_pictures.py "pictures, palette and sprite"
  MODULES pictures/number_rows.py pictures/palette.py pictures/pngio.py pictures/sprite.py
  SOURCES ${TESSARON_CONTENT_DIR}/pictures/*.png
          ${TESSARON_CONTENT_DIR}/palette.txt
          ${TESSARON_CONTENT_DIR}/marker_sprite.txt)
tessaron_compile_content(texts.cpp compile_texts.py "texts"
  MODULES articles/article_format.py articles/shapes.py
  SOURCES ${TESSARON_CONTENT_DIR}/articles/*.txt
          ${TESSARON_CONTENT_DIR}/credits.txt
          ${TESSARON_CONTENT_DIR}/intro_notice.txt)
tessaron_compile_content(names.cpp compile_names.py "names"
  MODULES common.py
  SOURCES ${TESSARON_CONTENT_DIR}/names.txt)
tessaron_compile_content(release.cpp compile_release.py "release's files"
  MODULES common.py
  SOURCES ${TESSARON_CONTENT_DIR}/release/*)
tessaron_compile_content(ansi.cpp compile_ansi.py "ANSI screens"
  SOURCES ${TESSARON_CONTENT_DIR}/ansi/*.ans)

set(TESSARON_CONTENT_CPP ${_generated}/pictures.cpp ${_generated}/texts.cpp ${_generated}/ansi.cpp
    ${_generated}/names.cpp ${_generated}/release.cpp)
