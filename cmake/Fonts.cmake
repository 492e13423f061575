# The code page 437 fonts come from Debian packages at build time and are not
# kept in the repository: the 8 x 16 font from console-data (installed), the
# 8 x 8 font from python3-pcbasic (downloaded and unpacked here, not installed).
set(TESSARON_FONT16 /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH "8x16 PSF font (console-data)")
set(TESSARON_FONT8 "" CACHE FILEPATH "8x8 .hex font in code page 437 order (python3-pcbasic)")

if(NOT EXISTS ${TESSARON_FONT16})
  message(FATAL_ERROR "${TESSARON_FONT16} is missing: install Debian's console-data package")
endif()

if(NOT TESSARON_FONT8)
  set(_font_dir ${CMAKE_BINARY_DIR}/_fonts)
  set(_font8 ${_font_dir}/usr/lib/python3/dist-packages/pcbasic/data/fonts/vga_08.hex)
  if(NOT EXISTS ${_font8})
    file(MAKE_DIRECTORY ${_font_dir})
    file(GLOB _debs ${_font_dir}/python3-pcbasic_*.deb)
    if(NOT _debs)
      execute_process(COMMAND apt-get download python3-pcbasic
                      WORKING_DIRECTORY ${_font_dir} RESULT_VARIABLE _result)
      file(GLOB _debs ${_font_dir}/python3-pcbasic_*.deb)
    endif()
    if(NOT _debs)
      message(FATAL_ERROR "could not download Debian's python3-pcbasic package for the 8x8 font")
    endif()
    list(GET _debs 0 _deb)
    execute_process(COMMAND dpkg-deb -x ${_deb} ${_font_dir} RESULT_VARIABLE _result)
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
