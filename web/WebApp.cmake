# The game as a page: skyraid.js + skyraid.wasm + skyraid.data (the content, fonts included), with a
# hand-written index.html beside them.
set_target_properties(skyraid PROPERTIES SUFFIX ".js")
# SDL opens the audio through this library function: without it the page throws there. (Kept in a
# response file: a shell would take its dollar signs.)
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(skyraid PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  @${CMAKE_BINARY_DIR}/web-link.rsp
  -sEXPORTED_RUNTIME_METHODS=callMain,FS -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/DataFolder.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
# The data folder on IndexedDB (a change to the script links again).
set_property(TARGET skyraid APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/DataFolder.js)
# Straight into the site folder (build/web), beside the page: the folder a web server serves, and
# nothing else (this build tree is elsewhere).
set(SKYRAID_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "The folder the page is built into")
set(SKYRAID_WEB_OUT ${SKYRAID_WEB_SITE})
set_target_properties(skyraid PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SKYRAID_WEB_OUT})
# The page itself (a change to it reconfigures the build).
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${SKYRAID_WEB_OUT}/index.html COPYONLY)
