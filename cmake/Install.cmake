# What `cmake --install` puts under the prefix (default /usr/local):
#   bin/tessaron
#   share/tessaron/             the issue's directory: MUSIC.mod and intro.exe
#   share/applications/tessaron.desktop
#   share/icons/hicolor/256x256/apps/tessaron.png
#   share/man/man1/tessaron.1   written from `tessaron --help`
#   lib/tessaron/libtessaron_webm.so  the film's encoder, loaded for --record
#                               (when FFmpeg's libraries were there)
# The program finds share/tessaron from bin/ (host/issue_directory.h).
include(GNUInstallDirs)

# The icon: the menu picture as the program shows it, cut by a tool script;
# the manual page: the program's --help, set in troff.
set(_pictures ${CMAKE_BINARY_DIR}/generated/pictures)
set(TESSARON_ICON ${CMAKE_BINARY_DIR}/generated/tessaron.png)
add_custom_command(
  OUTPUT ${TESSARON_ICON}
  COMMAND $<TARGET_FILE:tessaron> --export-pictures ${_pictures} > /dev/null
  COMMAND ${Python3_EXECUTABLE} -m tools.icon.make_icon ${_pictures}/menu.png ${TESSARON_ICON}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS tessaron ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py
          ${CMAKE_SOURCE_DIR}/tools/pictures/pngio.py
  COMMENT "Drawing the desktop icon from the menu picture")
set(TESSARON_MAN_PAGE ${CMAKE_BINARY_DIR}/generated/tessaron.1)
add_custom_command(
  OUTPUT ${TESSARON_MAN_PAGE}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/install/make_man_page.py
          $<TARGET_FILE:tessaron> ${PROJECT_VERSION} ${TESSARON_MAN_PAGE}
  DEPENDS tessaron ${CMAKE_SOURCE_DIR}/tools/install/make_man_page.py
  COMMENT "Writing the manual page from tessaron --help")
# What an install needs beyond the programs (tools/run-issue.sh builds it).
add_custom_target(install_files ALL DEPENDS ${TESSARON_ICON} ${TESSARON_MAN_PAGE})

install(TARGETS tessaron RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TESSARON_CONTENT_DIR}/music/MUSIC.mod DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaron)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tessaron.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSARON_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${TESSARON_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TESSARON_RECORD)
  install(TARGETS tessaron_webm LIBRARY DESTINATION ${TESSARON_MODULE_DIR})
endif()

if(TESSARON_SDL)
  # The intro lies in the issue's directory itself, as on the issue's disk:
  # the magazine follows no link out of that directory.
  install(TARGETS intro RUNTIME DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaron)
endif()
