# The browser build's libraries. SDL2, Bullet and pugixml are built with emscripten by tools/web.sh,
# which passes their install folders in SKYRAID_WEB_PREFIX; the header-only ones (glm, fmt,
# nlohmann-json, stb) are the machine's own Debian headers, seen through a folder of links so that
# nothing else from the host's /usr/include can reach the build.
set(SKYRAID_WEB_PREFIX "" CACHE STRING "Install folders of the libraries built with emscripten")
list(APPEND CMAKE_FIND_ROOT_PATH ${SKYRAID_WEB_PREFIX})
# The host's pkg-config files describe host libraries: none of them is for this build.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_BINARY_DIR}/no-host-pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Not the SDL2 package of emscripten's own ports, which would fetch it from the network.
find_package(SDL2 CONFIG REQUIRED PATHS ${SKYRAID_WEB_PREFIX} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(pugixml CONFIG REQUIRED)
find_package(Bullet REQUIRED)

set(SKYRAID_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SKYRAID_HOST_HEADERS})
foreach(dir glm fmt nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install libglm-dev libfmt-dev nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${SKYRAID_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
set(SKYRAID_STB_HEADERS ${CMAKE_BINARY_DIR}/host-headers-stb)
file(MAKE_DIRECTORY ${SKYRAID_STB_HEADERS})
foreach(header stb/stb_image.h stb/stb_image_write.h stb/stb_truetype.h tiny_gltf.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: install libstb-dev libtinygltf-dev")
  endif()
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK /usr/include/${header} ${SKYRAID_STB_HEADERS}/${name} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${SKYRAID_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SKYRAID_HOST_HEADERS})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${SKYRAID_HOST_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# Debian builds stb's code into a host library; here it is compiled from the same headers.
add_library(sky_web_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/StbCode.c)
target_include_directories(sky_web_stb SYSTEM PUBLIC ${SKYRAID_STB_HEADERS})
add_library(PkgConfig::STB ALIAS sky_web_stb)
# WebGL 2 is OpenGL ES 3.0: the GL entry points are emscripten's own, no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

# Clang 14 warns on every coroutine that its <experimental/coroutine>, the only one emscripten's
# C++ library has, will go; the game's coroutines use it through engine/core/Coroutine.h.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
