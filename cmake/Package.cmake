# The Debian package, built by `cpack -G DEB` in a build folder. Run-time libraries come from
# dpkg-shlibdeps; the rest is what the game needs on a desktop and no library reveals: the
# Japanese fonts and the Latin face of the translations (DejaVu Sans), Qt's platform plugins (xcb
# in qt6-qpa-plugins, Wayland in qt6-wayland), and, recommended, what lets ALSA's default output
# reach PipeWire or PulseAudio when the program does not reach the sound server itself. libpulse0
# (the native client of PulseAudio and of PipeWire's pipewire-pulse) comes from dpkg-shlibdeps;
# tools/check-package checks it is there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sorvane team")
set(CPACK_PACKAGE_CONTACT "The Sorvane team <team@sorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short story game, read one line per click")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description; CPack indents each line and takes the synopsis from the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Sorvane is a short story game in one fixed window: a picture panel on the
left, a framed text box on the right. The story is read one line per click;
between its chapters the player walks a journey by pressing route buttons.
.
Click and step sounds are mixed in real time by the game's own eight-channel
wave mixer and played straight to the desktop's sound server (PulseAudio
or PipeWire), or through ALSA where there is none. The save lives in the
player's data folder. The story was written in Japanese and is translated into
English; the player's locale chooses the language.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-dejavu-core, qt6-qpa-plugins, qt6-wayland")
# A recommendation, not a dependency: pipewire-alsa conflicts with pulseaudio (which itself
# depends on libasound2-plugins, satisfying the alternative), and a machine without a sound
# server plays through ALSA directly. apt installs recommendations by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-alsa | libasound2-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Debian keeps the programs of its games section in /usr/games; the program finds its data the
# same way from there (../share/sorvane), and users' PATH holds /usr/games on Debian.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageGamesFolder.cmake)
include(CPack)
