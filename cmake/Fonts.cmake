# The code page 437 fonts come from Debian packages at build time and are not
# kept in the repository: the 8 x 16 font from console-data (installed), the
# 8 x 8 font from python3-pcbasic (downloaded into the cache of
# cmake/DebianCache.cmake, unpacked into the build tree, not installed).
set(TESSARON_FONT16 /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH "8x16 PSF font (console-data)")
set(TESSARON_FONT8 "" CACHE FILEPATH "8x8 .hex font in code page 437 order (python3-pcbasic)")

if(NOT EXISTS ${TESSARON_FONT16})
  message(FATAL_ERROR "${TESSARON_FONT16} is missing: install Debian's console-data package")
endif()

if(NOT TESSARON_FONT8)
  set(_font_dir ${CMAKE_BINARY_DIR}/_fonts)
  set(_font8 ${_font_dir}/usr/lib/python3/dist-packages/pcbasic/data/fonts/vga_08.hex)
  if(NOT EXISTS ${_font8})
    tessaron_debian_download(PACKAGE python3-pcbasic DEB_VARIABLE _deb
                             PURPOSE "the 8x8 code page 437 font, or give -DTESSARON_FONT8=FILE.hex")
    file(MAKE_DIRECTORY ${_font_dir})
    execute_process(COMMAND dpkg-deb -x ${_deb} ${_font_dir} RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0 OR NOT EXISTS ${_font8})
      message(FATAL_ERROR "${_deb} holds no pcbasic/data/fonts/vga_08.hex: delete it and configure again")
    endif()
  endif()
  set(TESSARON_FONT8 ${_font8})
endif()

set(TESSARON_FONTS_CPP ${CMAKE_BINARY_DIR}/generated/pc/fonts.cpp)
add_custom_command(
  OUTPUT ${TESSARON_FONTS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/pc
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fonts/make_fonts.py
          ${TESSARON_FONT16} ${TESSARON_FONT8} ${TESSARON_FONTS_CPP}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/make_fonts.py ${TESSARON_FONT16} ${TESSARON_FONT8}
  COMMENT "Generating the code page 437 fonts")
