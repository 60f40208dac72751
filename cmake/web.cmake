# The web build (the "web" preset, Emscripten): the game alone, as index.html, bakery.js, bakery.wasm and
# bakery.data (the content, packed), in the build folder. Every library comes from the prefix that
# scripts/build-web-deps built from Debian's sources (BAKERY_WEB_PREFIX) and is named by path: Emscripten's
# downloadable ports are never used.
#
# The sources are the desktop's, less what a page cannot have (the Java bridge, the tests, the tools);
# where a file X_web.cpp exists beside X.cpp, the web build takes X_web.cpp in its place.

set(BAKERY_WEB_PREFIX "$ENV{BAKERY_WEB_PREFIX}" CACHE PATH "The libraries built by scripts/build-web-deps")
if(NOT EXISTS "${BAKERY_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "The web build needs the libraries of scripts/build-web-deps: give their prefix as "
                      "BAKERY_WEB_PREFIX (make web does this)")
endif()

# Threads share the module's memory, so every object is built for them (the libraries were too). C++
# exceptions are caught by the engine (a throwing hook is one log line), so they are on.
set(BAKERY_WEB_COMPILE_FLAGS -pthread -fexceptions)
add_compile_options(${BAKERY_WEB_COMPILE_FLAGS} -Wall -Wextra)

# Header-only libraries of the machine (JSON, the command line) are read from a folder of their own, so
# nothing else of the machine's /usr/include reaches the web build.
set(BAKERY_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${BAKERY_HOST_HEADERS}")
foreach(dir nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${BAKERY_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()

set(BAKERY_WEB_LIBRARIES
  "${BAKERY_WEB_PREFIX}/lib/libSDL2_image.a" "${BAKERY_WEB_PREFIX}/lib/libSDL2_ttf.a"
  "${BAKERY_WEB_PREFIX}/lib/libSDL2_mixer.a" "${BAKERY_WEB_PREFIX}/lib/libSDL2.a"
  "${BAKERY_WEB_PREFIX}/lib/libfreetype.a" "${BAKERY_WEB_PREFIX}/lib/libbox2d.a"
  "${BAKERY_WEB_PREFIX}/lib/libsqlite3.a" "${BAKERY_WEB_PREFIX}/lib/libz.a")
foreach(lib ${BAKERY_WEB_LIBRARIES})
  if(NOT EXISTS "${lib}")
    message(FATAL_ERROR "${lib} is missing: run scripts/build-web-deps again")
  endif()
endforeach()

# The content folder inside the page's file system.
set(BAKERY_CONTENT_DIR "/content")

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/shell/*.cpp src/baking/*.cpp src/ads/*.cpp src/audio/*.cpp src/effects/*.cpp
  src/device/*.cpp src/game/*.cpp src/hints/*.cpp src/friend/*.cpp app/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX ".*/src/platform/android/.*")
foreach(source ${WEB_SOURCES})
  if(source MATCHES "_web\\.cpp$")
    string(REGEX REPLACE "_web\\.cpp$" ".cpp" replaced "${source}")
    list(REMOVE_ITEM WEB_SOURCES "${replaced}")
  endif()
endforeach()

set(BAKERY_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
add_executable(bakery ${WEB_SOURCES})
set_target_properties(bakery PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BAKERY_WEB_OUTPUT}")
target_include_directories(bakery PRIVATE src app)
target_include_directories(bakery SYSTEM PRIVATE
  "${BAKERY_WEB_PREFIX}/include" "${BAKERY_WEB_PREFIX}/include/SDL2" "${BAKERY_HOST_HEADERS}")
target_compile_definitions(bakery PRIVATE BAKERY_CONTENT_DIR="${BAKERY_CONTENT_DIR}")
target_precompile_headers(bakery PRIVATE <nlohmann/json.hpp>)

# The packed content: the content folder and the game's fonts, read at /content.
set(BAKERY_WEB_FONTS "/usr/share/fonts/opentype/comic-neue")
if(NOT EXISTS "${BAKERY_WEB_FONTS}/ComicNeue-Regular.otf")
  message(FATAL_ERROR "${BAKERY_WEB_FONTS} is missing (fonts-comic-neue): run scripts/install-deps")
endif()
file(GLOB_RECURSE BAKERY_CONTENT_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set(BAKERY_WEB_SHELL "${CMAKE_SOURCE_DIR}/web")

target_link_options(bakery PRIVATE
  ${BAKERY_WEB_COMPILE_FLAGS}
  -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  # The remote settings' fetch and the mail worker start at once: a page can start a thread only between
  # frames, so they are made ready before the game starts (the ad networks' work runs on the main loop).
  -sPTHREAD_POOL_SIZE=4
  -sFETCH=1 -lidbfs.js
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # SDL's audio resumes the page's sound on the first touch, through the two helpers this file names (a
  # file, as their names begin with a $ that the build's shell would read).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${BAKERY_WEB_SHELL}/library_funcs.json"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_bakery_state_json\",\"_bakery_screen_rect_json\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  -sMINIFY_HTML=0
  "SHELL:--pre-js ${BAKERY_WEB_SHELL}/bakery_pre.js"
  # (SHELL: keeps the repeated option: CMake would drop the second as a duplicate.)
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${BAKERY_WEB_FONTS}@/content/fonts")
target_link_libraries(bakery PRIVATE ${BAKERY_WEB_LIBRARIES})
set_property(TARGET bakery APPEND PROPERTY LINK_DEPENDS
  "${BAKERY_WEB_SHELL}/bakery_pre.js" ${BAKERY_CONTENT_FILES} ${BAKERY_WEB_LIBRARIES})

# The page itself, beside the program.
add_custom_command(TARGET bakery POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${BAKERY_WEB_SHELL}/index.html" "${BAKERY_WEB_OUTPUT}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${BAKERY_WEB_SHELL}/turn-the-tablet.svg" "${BAKERY_WEB_OUTPUT}/turn-the-tablet.svg")
