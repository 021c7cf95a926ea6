#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop, the browser's WebGL 2 (OpenGL ES 3.0)
// directly where emscripten provides it.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
