// The image decoder compiled into the PNG fuzz target, instrumented, in place of the shared library's
// copy, so that coverage feedback and the sanitizers reach inside it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
