# The issue's content is kept in editable files under content/ and compiled
# into the program here; the program never decodes them at run time.
set(TESSARON_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content CACHE PATH "Where the issue content lies")
set(_generated ${CMAKE_BINARY_DIR}/generated/content)

# tessaron_compile_content(OUTPUT COMPILER WHAT DEPENDS source globs...): runs
# tools/content/COMPILER over the content folder into generated/content/OUTPUT.
function(tessaron_compile_content output compiler what)
  file(GLOB _sources CONFIGURE_DEPENDS ${ARGN})
  add_custom_command(
    OUTPUT ${_generated}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content/${compiler}
            ${TESSARON_CONTENT_DIR} ${_generated}/${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/${compiler}
            ${CMAKE_SOURCE_DIR}/tools/articles/article_format.py ${_sources}
    COMMENT "Compiling the issue's ${what}")
endfunction()

tessaron_compile_content(pictures.cpp compile_pictures.py "pictures, palette and sprite"
  ${TESSARON_CONTENT_DIR}/pictures/*.png
  ${TESSARON_CONTENT_DIR}/palette.txt
  ${TESSARON_CONTENT_DIR}/marker_sprite.txt)
tessaron_compile_content(texts.cpp compile_texts.py "texts"
  ${TESSARON_CONTENT_DIR}/articles/*.txt
  ${TESSARON_CONTENT_DIR}/credits.txt
  ${TESSARON_CONTENT_DIR}/intro_notice.txt)
tessaron_compile_content(names.cpp compile_names.py "names"
  ${TESSARON_CONTENT_DIR}/names.txt)
tessaron_compile_content(ansi.cpp compile_ansi.py "ANSI screens"
  ${TESSARON_CONTENT_DIR}/ansi/*.ans)

set(TESSARON_CONTENT_CPP ${_generated}/pictures.cpp ${_generated}/texts.cpp ${_generated}/ansi.cpp
    ${_generated}/names.cpp)
