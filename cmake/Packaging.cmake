# Installing and packaging: `cmake --install` lays out the program as a desktop
# program under the prefix, and `cpack` builds a Debian package of that layout.
#   bin/platformer                       the game
#   share/platformer/assets              art, maps and tile sets
#   share/platformer/built               the sounds and music the build made
#   share/applications/platformer.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/platformer.png (and scalable/apps/platformer.svg)
# The game finds its data relative to its own binary (bin/../share/platformer).
include(GNUInstallDirs)

set(GAME_APP_ID com.hillsidegames.platformer)
set(GAME_DATA_DIR ${CMAKE_INSTALL_DATADIR}/platformer)

install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME platformer)
# The music and sound folders hold their sources; the game plays what the build made.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${GAME_DATA_DIR}/assets
        PATTERN "*.md" EXCLUDE
        PATTERN "music" EXCLUDE
        PATTERN "sounds" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${GAME_DATA_DIR}/built)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/platformer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GAME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/platformer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The icon in the standard sizes, drawn from its SVG the way the game draws its art.
if(TARGET svgcheck)
  set(icon_pngs "")
  foreach(pair 32:0.5 48:0.75 64:1 128:2 256:4)  # pixels: scale of the 64-pixel drawing
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 size)
    list(GET pair 1 scale)
    set(dir ${CMAKE_BINARY_DIR}/icons/${size}x${size})
    set(png ${dir}/platformer.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND svgcheck --quiet --scale ${scale} --out ${dir} ${CMAKE_SOURCE_DIR}/packaging/platformer.svg
      DEPENDS svgcheck ${CMAKE_SOURCE_DIR}/packaging/platformer.svg
      COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(game_icons ALL DEPENDS ${icon_pngs})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME platformer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hillside Games")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game")
set(CPACK_PACKAGE_DESCRIPTION "Run, jump, swim and shoot through four worlds of levels: enemies and bosses, blocks, coins and power-ups, moving platforms, hidden bonus areas, saved progress with stars and a coin store.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hillside Games <games@hillsidegames.example>")
# What the binary links is found by dpkg-shlibdeps; the libraries it opens itself when it
# first needs them (SDL and its image, font and sound libraries, libcurl) and the font
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libcurl4, fonts-dejavu-core")
include(CPack)
