# The browser build (scripts/web configures it with emscripten's toolchain). Header-only libraries come
# from Debian's packages, seen through a folder of their own so that no other host header (a Linux libc
# header, say) can be picked up by mistake; Bullet is built for the web by scripts/web from Debian's
# source package; GL, AL and the page's events are emscripten's own.

set(CREPE_WEB_BULLET "" CACHE PATH "Install prefix of Bullet built for the web (scripts/web sets it)")
if(NOT EXISTS "${CREPE_WEB_BULLET}/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "Bullet for the web not found under CREPE_WEB_BULLET='${CREPE_WEB_BULLET}'; "
                      "build through scripts/web, which makes it")
endif()

set(CREPE_WEB_FONTS "" CACHE PATH "The fonts cut down for the web by tools/web_fonts.py (scripts/web sets it)")
if(NOT EXISTS "${CREPE_WEB_FONTS}/DejaVuSans.ttf")
  message(FATAL_ERROR "The web's fonts not found under CREPE_WEB_FONTS='${CREPE_WEB_FONTS}'; "
                      "build through scripts/web, which makes them")
endif()

set(CREPE_WEB_TEXTURES "" CACHE PATH "The pictures recompressed by tools/web_textures.py (scripts/web sets it)")
if(NOT IS_DIRECTORY "${CREPE_WEB_TEXTURES}")
  message(FATAL_ERROR "The web's pictures not found under CREPE_WEB_TEXTURES='${CREPE_WEB_TEXTURES}'; "
                      "build through scripts/web, which makes them")
endif()

set(hostHeaders "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${hostHeaders}")
foreach(folder glm nlohmann CGAL boost stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS "${hostHeaders}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${hostHeaders}/${folder}" SYMBOLIC)
  endif()
endforeach()

# CGAL, nlohmann-json and the game's content loading report errors with exceptions.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(crepe_web_headers INTERFACE)
# The coroutine shim comes first: it stands in for the standard <coroutine> header.
target_include_directories(crepe_web_headers SYSTEM BEFORE INTERFACE
  "${CMAKE_SOURCE_DIR}/engine/platform/web/include" "${hostHeaders}" "${hostHeaders}/stb")
add_library(glm::glm ALIAS crepe_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS crepe_web_headers)

# WebAssembly rounds to nearest only, and CGAL must know it or its filtered predicates go silently
# wrong; its exact number types use CGAL's own code instead of GMP, which the web does not have.
add_library(crepe_web_cgal INTERFACE)
target_link_libraries(crepe_web_cgal INTERFACE crepe_web_headers)
target_compile_definitions(crepe_web_cgal INTERFACE CGAL_DISABLE_GMP CGAL_ALWAYS_ROUND_TO_NEAREST
  CGAL_HEADER_ONLY)
add_library(CGAL::CGAL ALIAS crepe_web_cgal)

set(BULLET_INCLUDE_DIRS "${CREPE_WEB_BULLET}/include/bullet")
set(BULLET_LIBRARIES "${CREPE_WEB_BULLET}/lib/libBulletDynamics.a"
  "${CREPE_WEB_BULLET}/lib/libBulletCollision.a" "${CREPE_WEB_BULLET}/lib/libLinearMath.a")

# Self-registering components need their libraries linked whole (crepe_link_whole); CMake knows no
# such feature for emscripten, whose linker (wasm-ld) takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
