# The browser build: the same layers compiled to WebAssembly with Emscripten (scripts/web
# configures it with emcmake in build-web/). SDL2 and its mixer, fonts and image libraries come
# built for the browser from DLD_WEB_SDL_PREFIX (scripts/web builds them from Debian's sources);
# the header-only libraries come from the host's /usr/include through a folder that holds
# only them, so none of the host's C headers is ever seen by the browser's compiler.
set(DLD_WEB_SDL_PREFIX "" CACHE PATH "SDL2, SDL2_mixer, SDL2_ttf, SDL2_image and FreeType built for the browser")
if(NOT EXISTS "${DLD_WEB_SDL_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in '${DLD_WEB_SDL_PREFIX}' (scripts/web builds it)")
endif()

# A page has one thread; WebAssembly's own exceptions carry the game's faults to its handlers.
# The tasks' coroutines hand over to each other by tail calls, which this compiler makes only
# with WebAssembly's tail-call feature; its own tail calls of ordinary calls are kept off, since
# it gets those wrong for arguments passed by value (a vec4 colour arrived garbled).
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls
                    -Wno-deprecated-experimental-coroutine
                    -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2
                 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -sENVIRONMENT=web
                 -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency,FS]
                 # What SDL2 asks of the page's script (as Emscripten's own SDL2 would have it).
                 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/browser/sdl-library-functions.json)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder fmt glm nlohmann CLI)
  if(NOT EXISTS ${host_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
  endif()
endforeach()
foreach(target fmt::fmt glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 Threads::Threads
               PkgConfig::SDL2 PkgConfig::EPOXY)
  add_library(${target} INTERFACE IMPORTED)
endforeach()
foreach(target fmt::fmt glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  target_include_directories(${target} SYSTEM INTERFACE ${host_headers})
endforeach()
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# <coroutine> as C++20 names it, and the GL functions without libepoxy (cmake/browser/include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/browser/include)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${DLD_WEB_SDL_PREFIX}/include/SDL2
                                                        ${DLD_WEB_SDL_PREFIX}/include)
foreach(library SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${DLD_WEB_SDL_PREFIX}/lib/lib${library}.a)
endforeach()

include(cmake/Layers.cmake)
foreach(folder src/engine src/engine/net src/engine/sdl src/platform src/foundation src/motion
               src/run src/online src/economy src/frontend src/content src/autopilot src/app)
  add_subdirectory(${folder})
endforeach()
