# The desktop and system files of the game and of the game service, and their Debian packages.
#
#   cmake --build build --target package        (or: cd build && cpack)
#
# makes one package per install component: "game" becomes velmora-matgo, "server" matgo-server,
# with their dependencies found by dpkg-shlibdeps. The files installed here (menu entry, icons,
# AppStream metadata, manual pages, the unit) go with `cmake --install` too, so that an install
# under ~/.local also puts the game in the menu. The maintainer scripts and the Debian documents
# go into the packages alone.
include(GNUInstallDirs)

set(MATGO_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(MATGO_PACKAGING_OUT "${PROJECT_BINARY_DIR}/packaging")
set(MATGO_HOMEPAGE "https://matgo.example/" CACHE STRING
    "The project's home page, named in the AppStream metadata with the screenshot under it")
set(MATGO_MAINTAINER "Velmora Matgo developers <matgo@velmora.example>" CACHE STRING
    "The packages' maintainer, as Debian writes it")
set(MATGO_APP_ID "kr.velmora.matgo")

# The newest entry of the Debian changelog names the version, so that the two cannot differ.
file(STRINGS "${MATGO_PACKAGING_DIR}/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^[a-z0-9.+-]+ \\(([^) ]+)\\)")
    message(FATAL_ERROR "packaging/changelog: its first line names no version")
endif()
set(MATGO_VERSION "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MATGO_PACKAGING_DIR}/changelog")

# Manual pages and changelogs go compressed into a package, without the time in the gzip header
# so that the same sources give the same package.
function(matgo_gzip source output)
    execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${output}"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${source}: ${failed}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

file(MAKE_DIRECTORY "${MATGO_PACKAGING_OUT}")
matgo_gzip("${MATGO_PACKAGING_DIR}/man/velmora-matgo.6" "${MATGO_PACKAGING_OUT}/velmora-matgo.6.gz")
matgo_gzip("${MATGO_PACKAGING_DIR}/man/matgo-server.8" "${MATGO_PACKAGING_OUT}/matgo-server.8.gz")
matgo_gzip("${MATGO_PACKAGING_DIR}/changelog" "${MATGO_PACKAGING_OUT}/changelog.gz")
configure_file("${MATGO_PACKAGING_DIR}/${MATGO_APP_ID}.metainfo.xml.in"
               "${MATGO_PACKAGING_OUT}/${MATGO_APP_ID}.metainfo.xml" @ONLY)

# The service's copyright file adds the NanumGothic font it carries inside the program (the web
# font of its pages) to the project's own.
set(nanum_license "${PROJECT_SOURCE_DIR}/resources/fonts/LICENSE-NanumGothic.txt")
file(READ "${nanum_license}" nanum_text)
string(FIND "${nanum_text}" "Files: *" nanum_start)
string(SUBSTRING "${nanum_text}" ${nanum_start} -1 nanum_text)
string(REPLACE "Files: *" "Files: resources/fonts/*" nanum_text "${nanum_text}")
file(READ "${MATGO_PACKAGING_DIR}/copyright.in" copyright_text)
file(WRITE "${MATGO_PACKAGING_OUT}/copyright-game" "${copyright_text}")
file(WRITE "${MATGO_PACKAGING_OUT}/copyright-server" "${copyright_text}\n${nanum_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${MATGO_PACKAGING_DIR}/copyright.in" "${nanum_license}")

# ---------------------------------------------------------------- the game

if(MATGO_BUILD_QT)
    # The command is a link to the program: in /usr/games for a system install (prefix /usr, as
    # the package has it), where Debian keeps games, else in <prefix>/bin. The menu entry names it
    # by its whole path, since a desktop session's PATH need not hold either folder.
    get_directory_property(program_folder DIRECTORY app DEFINITION VELMORA_INSTALL_FOLDER)
    install(CODE "
        set(folder \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
            set(folder /usr/games)
        endif()
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
        file(CREATE_LINK \"../${program_folder}/velmora-matgo\"
             \"\$ENV{DESTDIR}\${folder}/velmora-matgo\" SYMBOLIC)
        set(VELMORA_COMMAND \"\${folder}/velmora-matgo\")
        configure_file(\"${MATGO_PACKAGING_DIR}/${MATGO_APP_ID}.desktop.in\"
                       \"${MATGO_PACKAGING_OUT}/${MATGO_APP_ID}.desktop\" @ONLY)
    " COMPONENT game)
    install(FILES "${MATGO_PACKAGING_OUT}/${MATGO_APP_ID}.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
    install(FILES "${MATGO_PACKAGING_OUT}/${MATGO_APP_ID}.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
    install(DIRECTORY "${MATGO_PACKAGING_DIR}/icons/"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" COMPONENT game)
    install(FILES "${MATGO_PACKAGING_OUT}/velmora-matgo.6.gz"
            DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
    install(FILES "${MATGO_PACKAGING_OUT}/changelog.gz"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/velmora-matgo" COMPONENT game)
    install(FILES "${MATGO_PACKAGING_OUT}/copyright-game" RENAME copyright
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/velmora-matgo" COMPONENT game)
endif()

# ---------------------------------------------------------------- the service

# The unit names the program where this install puts it.
install(CODE "
    set(MATGO_SERVER_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/matgo-server\")
    configure_file(\"${MATGO_PACKAGING_DIR}/matgo-server.service.in\"
                   \"${MATGO_PACKAGING_OUT}/matgo-server.service\" @ONLY)
" COMPONENT server)
install(FILES "${MATGO_PACKAGING_OUT}/matgo-server.service"
        DESTINATION "lib/systemd/system" COMPONENT server)
install(FILES "${MATGO_PACKAGING_OUT}/matgo-server.8.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man8" COMPONENT server)
install(FILES "${PROJECT_SOURCE_DIR}/deploy/nginx/matgo-server.conf"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/matgo-server/examples" COMPONENT server)
install(FILES "${MATGO_PACKAGING_OUT}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/matgo-server" COMPONENT server)
install(FILES "${MATGO_PACKAGING_OUT}/copyright-server" RENAME copyright
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/matgo-server" COMPONENT server)

# ---------------------------------------------------------------- the packages

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION "${MATGO_VERSION}")
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "${MATGO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL server)
if(MATGO_BUILD_QT)
    list(APPEND CPACK_COMPONENTS_ALL game)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MATGO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MATGO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME velmora-matgo)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The game writes with NanumGothic; the package takes it from Debian rather than carrying a copy.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-nanum)
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS matgo-server)
set(CPACK_DEBIAN_GAME_DESCRIPTION [=[Matgo, the two-player flower-card game, against the computer
Velmora Matgo is a desktop game of Matgo, the two-player form of Go-Stop
played with hwatu flower cards: hand after hand against the computer, with
money staked per point, missions, items and a monthly ranking.

The game signs in to a Velmora Matgo game service (package matgo-server),
which keeps the accounts, their balances and records.]=])

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME matgo-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "nginx-light | nginx, postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${MATGO_PACKAGING_DIR}/debian/matgo-server/postinst"
    "${MATGO_PACKAGING_DIR}/debian/matgo-server/prerm"
    "${MATGO_PACKAGING_DIR}/debian/matgo-server/postrm")
set(CPACK_DEBIAN_SERVER_DESCRIPTION [=[game service of Velmora Matgo
The web service the Velmora Matgo game signs in to: accounts, balances,
results, items, monthly statistics and rankings, and the web pages the game
opens (sign-up, ranking, shop, contest, capture gallery). It keeps its data
in SQLite or PostgreSQL and administers accounts from the command line.

The package runs it as the matgo system user under a hardened systemd unit,
on the loopback address with its store in /var/lib/matgo; an nginx site to
put in front of it comes as an example.]=])

include(CPack)
