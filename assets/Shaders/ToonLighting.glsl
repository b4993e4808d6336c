// Soft cartoon lighting for characters: the scene's light wrapped round the shape in a smooth band, a
// fill that comes from the camera (so a face turned toward the player is never left in the dark
// whatever the sun does), a small highlight and a light rim on the silhouette.
vec3 ToonLighting(vec3 albedo, vec3 normal, vec3 worldPosition, float glossiness, float specular, vec3 fill,
                  vec3 rim) {
    vec3 n = normalize(normal);
    vec3 l = u_LightDirection.xyz;
    vec3 v = normalize(u_CameraPosition.xyz - worldPosition);
    float wrapped = dot(n, l) * 0.5 + 0.5;
    float key = smoothstep(0.2, 0.8, wrapped);
    float facing = max(dot(n, v), 0.0);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 128.0, glossiness)) * specular * key;
    float edge = pow(1.0 - facing, 3.0);
    vec3 light = u_AmbientColor.rgb + u_LightColor.rgb * key + fill * (0.35 + 0.65 * facing);
    return albedo * light + u_LightColor.rgb * highlight + rim * edge;
}
