// The OpenGL ES 3.0 header and the few constants shared by the backend's parts (private to gles3/).
#pragma once

#include <GLES3/gl3.h>

namespace engine::gles3 {

// Vertex attribute slots, bound by name before every program is linked.
inline constexpr GLuint c_PositionSlot = 0;
inline constexpr GLuint c_NormalSlot = 1;
inline constexpr GLuint c_UvSlot = 2;
inline constexpr GLuint c_TangentSlot = 3;
inline constexpr GLuint c_ColorSlot = 4;

// Uniform buffer binding points of the per-frame values and of a material's parameters.
inline constexpr GLuint c_FrameBinding = 0;
inline constexpr GLuint c_MaterialBinding = 1;

inline constexpr const char* c_FrameBlockName = "FrameData";
inline constexpr const char* c_MaterialBlockName = "MaterialData";
inline constexpr const char* c_ModelUniform = "u_Model";
inline constexpr const char* c_NormalMatrixUniform = "u_NormalMatrix";

} // namespace engine::gles3
