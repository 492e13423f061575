# Debian packages that the build downloads (never installs), kept in a cache
# outside the build tree so that a second configure, a new build directory or
# a machine gone offline reuses them:
#
#   TESSARON_CACHE_DIR   default ${XDG_CACHE_HOME:-$HOME/.cache}/tessaron
#
#   tessaron_debian_download(PACKAGE NAME DEB_VARIABLE VAR [PURPOSE TEXT] [OPTIONAL])
#
# sets VAR to the package's .deb in the cache, downloading it with
# `apt-get download` when the cache has none. When the download is impossible
# configure stops with one line that says what is missing and how to provide
# it; with OPTIONAL, VAR is empty instead.
#
# As root, apt hands downloads to its sandbox user _apt, which must be able to
# write the target directory: the download goes to a fresh directory under the
# system's temporary directory, given to _apt, and the .deb is then moved into
# the cache. As another user apt downloads as that user.

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_tessaron_default_cache "$ENV{XDG_CACHE_HOME}/tessaron")
else()
  set(_tessaron_default_cache "$ENV{HOME}/.cache/tessaron")
endif()
set(TESSARON_CACHE_DIR "${_tessaron_default_cache}" CACHE PATH
    "Where downloaded Debian packages (and other downloads of the build) are kept")

function(tessaron_debian_download)
  cmake_parse_arguments(ARG "OPTIONAL" "PACKAGE;DEB_VARIABLE;PURPOSE" "" ${ARGN})
  file(MAKE_DIRECTORY ${TESSARON_CACHE_DIR})
  file(GLOB _debs ${TESSARON_CACHE_DIR}/${ARG_PACKAGE}_*.deb)
  if(NOT _debs)
    find_program(TESSARON_APT_GET apt-get)
    if(TESSARON_APT_GET)
      execute_process(COMMAND mktemp -d OUTPUT_VARIABLE _download
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND id -u OUTPUT_VARIABLE _uid OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(_uid STREQUAL "0")
        execute_process(COMMAND chown _apt ${_download} RESULT_VARIABLE _chown
                        OUTPUT_QUIET ERROR_QUIET)
      endif()
      execute_process(COMMAND ${TESSARON_APT_GET} download -qq ${ARG_PACKAGE}
                      WORKING_DIRECTORY ${_download}
                      RESULT_VARIABLE _result OUTPUT_QUIET ERROR_VARIABLE _apt_errors)
      file(GLOB _downloaded ${_download}/${ARG_PACKAGE}_*.deb)
      foreach(_deb ${_downloaded})
        get_filename_component(_name ${_deb} NAME)
        file(COPY_FILE ${_deb} ${TESSARON_CACHE_DIR}/${_name})
      endforeach()
      file(REMOVE_RECURSE ${_download})
    endif()
    file(GLOB _debs ${TESSARON_CACHE_DIR}/${ARG_PACKAGE}_*.deb)
  endif()
  if(NOT _debs)
    if(ARG_OPTIONAL)
      set(${ARG_DEB_VARIABLE} "" PARENT_SCOPE)
      return()
    endif()
    set(_for "")
    if(ARG_PURPOSE)
      set(_for " (${ARG_PURPOSE})")
    endif()
    # A leading blank keeps CMake from wrapping the line.
    message(FATAL_ERROR
      " missing ${ARG_PACKAGE}${_for}: no ${ARG_PACKAGE}_*.deb in ${TESSARON_CACHE_DIR} and "
      "`apt-get download ${ARG_PACKAGE}` failed; fetch it where apt works and copy it there")
  endif()
  # The newest version, when several were kept.
  list(SORT _debs COMPARE NATURAL)
  list(GET _debs -1 _deb)
  set(${ARG_DEB_VARIABLE} ${_deb} PARENT_SCOPE)
endfunction()
