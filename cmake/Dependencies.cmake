# Every dependency comes from a Debian package (scripts/packages.txt); nothing is downloaded.
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)

# Debian's Mbed TLS 2.28 ships no CMake package, so import its crypto library by hand.
find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
add_library(MbedTLS::crypto UNKNOWN IMPORTED)
set_target_properties(MbedTLS::crypto PROPERTIES
    IMPORTED_LOCATION "${MBEDCRYPTO_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MBEDTLS_INCLUDE_DIR}")

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)

# Pictures fetched from the web go through libcurl on the desktop builds.
find_package(CURL REQUIRED)

# The headless back-end decodes fetched pictures with the libraries SDL_image uses on the desktop:
# libpng's simplified reader and libjpeg-turbo's TurboJPEG, both reporting errors as values.
find_package(PNG REQUIRED)
find_path(TURBOJPEG_INCLUDE_DIR turbojpeg.h REQUIRED)
find_library(TURBOJPEG_LIBRARY turbojpeg REQUIRED)
add_library(TurboJPEG::turbojpeg UNKNOWN IMPORTED)
set_target_properties(TurboJPEG::turbojpeg PROPERTIES
    IMPORTED_LOCATION "${TURBOJPEG_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${TURBOJPEG_INCLUDE_DIR}")
