# The issue's content is kept in editable files under content/ and compiled
# into the program here; the program never decodes them at run time.
set(TESSARON_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content CACHE PATH "Where the issue content lies")
set(_generated ${CMAKE_BINARY_DIR}/generated/content)

file(GLOB _picture_sources CONFIGURE_DEPENDS
     ${TESSARON_CONTENT_DIR}/pictures/*.png
     ${TESSARON_CONTENT_DIR}/palette.txt
     ${TESSARON_CONTENT_DIR}/marker_sprite.txt)
add_custom_command(
  OUTPUT ${_generated}/pictures.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content/compile_pictures.py
          ${TESSARON_CONTENT_DIR} ${_generated}/pictures.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/compile_pictures.py ${_picture_sources}
  COMMENT "Compiling the issue's pictures, palette and sprite")

file(GLOB _text_sources CONFIGURE_DEPENDS
     ${TESSARON_CONTENT_DIR}/articles/*.txt
     ${TESSARON_CONTENT_DIR}/credits.txt
     ${TESSARON_CONTENT_DIR}/intro_notice.txt)
add_custom_command(
  OUTPUT ${_generated}/texts.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content/compile_texts.py
          ${TESSARON_CONTENT_DIR} ${_generated}/texts.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/compile_texts.py
          ${CMAKE_SOURCE_DIR}/tools/articles/article_format.py ${_text_sources}
  COMMENT "Compiling the issue's texts")

file(GLOB _ansi_sources CONFIGURE_DEPENDS ${TESSARON_CONTENT_DIR}/ansi/*.ans)
add_custom_command(
  OUTPUT ${_generated}/ansi.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content/compile_ansi.py
          ${TESSARON_CONTENT_DIR} ${_generated}/ansi.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/compile_ansi.py ${_ansi_sources}
  COMMENT "Compiling the issue's ANSI screens")

set(TESSARON_CONTENT_CPP ${_generated}/pictures.cpp ${_generated}/texts.cpp ${_generated}/ansi.cpp)
