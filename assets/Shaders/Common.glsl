// Shared by every shader: precision, the per-frame values, the per-draw matrices, the lighting model.
precision highp float;
precision highp int;

layout(std140) uniform FrameData {
    mat4 u_View;
    mat4 u_Projection;
    mat4 u_ViewProjection;
    vec4 u_CameraPosition;
    vec4 u_LightDirection; // toward the light, unit length
    vec4 u_LightColor;     // colour times intensity
    vec4 u_AmbientColor;
    vec4 u_Time;       // seconds, seconds / 20, seconds * 2, 0
    vec4 u_ScreenSize; // width, height, 1 / width, 1 / height in pixels
};

uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;

// Ambient plus the light's diffuse and Blinn-Phong highlight; glossiness 0..1 tightens the highlight,
// specular scales it.
vec3 Lighting(vec3 albedo, vec3 normal, vec3 worldPosition, float glossiness, float specular) {
    vec3 n = normalize(normal);
    vec3 l = u_LightDirection.xyz;
    vec3 v = normalize(u_CameraPosition.xyz - worldPosition);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 256.0, glossiness)) * specular : 0.0;
    return albedo * (u_AmbientColor.rgb + u_LightColor.rgb * diffuse) + u_LightColor.rgb * highlight;
}

// Cheap value noise in 0..1 on a plane, smooth between lattice points.
float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float ValueNoise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 s = f * f * (3.0 - 2.0 * f);
    float a = Hash(cell);
    float b = Hash(cell + vec2(1.0, 0.0));
    float c = Hash(cell + vec2(0.0, 1.0));
    float d = Hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, s.x), mix(c, d, s.x), s.y);
}
