# libxmp for the web edition: a wasm build of libxmp installed under
# TESSARON_WEB_XMP_PREFIX (include/xmp.h, lib/libxmp.a). A stand-in until
# the build compiles libxmp from Debian's source package itself.
set(TESSARON_WEB_XMP_PREFIX "" CACHE PATH "Prefix of a wasm build of libxmp")
if(NOT EXISTS "${TESSARON_WEB_XMP_PREFIX}/lib/libxmp.a")
  message(FATAL_ERROR "TESSARON_WEB_XMP_PREFIX must name a wasm build of libxmp")
endif()
add_library(tessaron_xmp INTERFACE)
target_include_directories(tessaron_xmp SYSTEM INTERFACE ${TESSARON_WEB_XMP_PREFIX}/include)
target_link_libraries(tessaron_xmp INTERFACE ${TESSARON_WEB_XMP_PREFIX}/lib/libxmp.a)
# Under emscripten xmp.h includes <emscripten.h> inside its extern "C"
# block, which C++ cannot take; included first, the header's guard keeps it
# out of there.
target_compile_options(tessaron_xmp INTERFACE "SHELL:-include emscripten.h")
