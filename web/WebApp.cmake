# The game as a page: skyraid.js + skyraid.wasm + skyraid.data (the content, fonts included), with a
# hand-written index.html, a service worker, a web app manifest and icons beside them (web/site.py
# finishes the folder, compressed copies included).
set_target_properties(skyraid PROPERTIES SUFFIX ".js")
# SDL opens the audio through this library function: without it the page throws there. (Kept in a
# response file: a shell would take its dollar signs.)
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(skyraid PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  @${CMAKE_BINARY_DIR}/web-link.rsp
  -sEXPORTED_RUNTIME_METHODS=callMain,FS
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/DataFolder.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
# The data folder on IndexedDB (a change to the script links again).
set_property(TARGET skyraid APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/DataFolder.js)
# Straight into the site folder (build/web), beside the page: the folder a web server serves, and
# nothing else (this build tree is elsewhere).
set(SKYRAID_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "The folder the page is built into")
set(SKYRAID_WEB_OUT ${SKYRAID_WEB_SITE})
set_target_properties(skyraid PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SKYRAID_WEB_OUT})
# The rest of the site, made again when the game or any of the page's files change.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB SKYRAID_WEB_ICONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/icons/*.png)
add_custom_command(
  OUTPUT ${SKYRAID_WEB_OUT}/index.html ${SKYRAID_WEB_OUT}/sw.js
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/site.py ${PROJECT_SOURCE_DIR}/web ${SKYRAID_WEB_OUT}
  DEPENDS skyraid $<TARGET_FILE:skyraid> ${PROJECT_SOURCE_DIR}/web/site.py ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${SKYRAID_WEB_ICONS}
  COMMENT "The site folder: page, service worker, manifest, icons, compressed copies"
  VERBATIM)
add_custom_target(skyraid-site ALL DEPENDS ${SKYRAID_WEB_OUT}/index.html ${SKYRAID_WEB_OUT}/sw.js)
