# Two layers: high depends on low, low on nothing.
set(LAYERS "low;high")
set(FOLDER_low "${CMAKE_CURRENT_LIST_DIR}/src/low")
set(DEPS_low "")
set(FOLDER_high "${CMAKE_CURRENT_LIST_DIR}/src/high")
set(DEPS_high "low")
