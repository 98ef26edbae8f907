// In the browser the renderer draws through WebGL 2, which is OpenGL ES 3.0: its functions come
// straight from the GLES 3 header instead of through libepoxy.
#pragma once

#include <GLES3/gl3.h>
