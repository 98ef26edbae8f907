/*
 * Renders one camera view of an engine's scene with OpenGL, in an order that the depth and blend
 * states depend on: solid meshes, sky, shadow discs, see-through meshes. Draw sets the uniforms
 * shared by the whole frame, culls the renderers into two lists and hands these to helpers that
 * add the per-object uniforms. The helpers write to whichever program is bound, so the world
 * program has to be in use before meshes or shadows are drawn. The draw figures are reset at the
 * start of each frame and filled in along the way.
 */
#include "engine/sdl/GlWorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine::sdl {

namespace {

// With 20 segments a disc has 1 + 2 * 20 = 41 vertices and 20 * 3 = 60 triangles.
constexpr int SHADOW_SEGMENTS = 20;
constexpr int CLEANUP_INTERVAL_FRAMES = 300;
// Points down (negative y), the way the light travels; stands in when the engine has no main
// light.
const glm::vec3 DEFAULT_LIGHT_DIRECTION = glm::normalize(glm::vec3(0.35f, -1.0f, 0.6f));

// A disc lying on the ground, dark in the middle and fading to nothing at the rim.
MeshRef MakeShadowDisc() {
    auto disc = std::make_shared<Mesh>();
    disc->name = "blob shadow";
    // Vertex 0 is the centre: position, upward normal, then black at full alpha.
    disc->vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0, 0, 0, 1}});
    for (int ring = 1; ring <= 2; ++ring) {
        float radius = ring == 1 ? 0.55f : 1.0f;
        float alpha = ring == 1 ? 0.7f : 0.0f;
        for (int i = 0; i < SHADOW_SEGMENTS; ++i) {
            float angle = 6.2831853f * static_cast<float>(i) / SHADOW_SEGMENTS;
            disc->vertices.push_back({{std::cos(angle) * radius, 0, std::sin(angle) * radius},
                                      {0, 1, 0},
                                      {0, 0, 0, alpha}});
        }
    }
    // Ring 1 takes indices 1 to 20 and ring 2 takes 21 to 40. The modulo closes the circle: ring 1
    // with i = 20 gives 1 again, not 21.
    auto ringIndex = [](int ring, int i) {
        return static_cast<std::uint32_t>(1 + (ring - 1) * SHADOW_SEGMENTS + (i % SHADOW_SEGMENTS));
    };
    for (int i = 0; i < SHADOW_SEGMENTS; ++i) {
        // The order centre, i + 1, i makes the face look up, in line with the normals. Shadows are
        // drawn with back faces culled, so the opposite order would hide them from above.
        disc->indices.insert(disc->indices.end(), {0u, ringIndex(1, i + 1), ringIndex(1, i)});
        disc->indices.insert(disc->indices.end(),
                             {ringIndex(1, i), ringIndex(1, i + 1), ringIndex(2, i + 1)});
        disc->indices.insert(disc->indices.end(),
                             {ringIndex(1, i), ringIndex(2, i + 1), ringIndex(2, i)});
    }
    disc->RecalculateBounds();
    return disc;
}

// A sphere is outside a frustum side plane through the eye when its centre lies beyond the plane
// by more than its radius.
bool OutsideSide(float along, float depth, float slope, float radius) {
    // The division turns the sideways overshoot into a true distance from the plane. With slope 1,
    // depth 10 and along 14 it is 4 / 1.414 = 2.83, so a radius of 2 is outside and a radius of 3
    // is kept. Callers negate `along` to test the opposite side.
    return (along - depth * slope) / std::sqrt(1.0f + slope * slope) > radius;
}

// glUniform writes to the program in use, so `program` must already be bound.
void SetVector(GlProgram& program, const char* name, glm::vec3 value) {
    glUniform3fv(program.Uniform(name), 1, glm::value_ptr(value));
}

}  // namespace

// Needs a current GL context. A shader failure returns before the sky buffers and the shadow disc
// exist, so Draw must not follow a false result.
bool GlWorldRenderer::Initialise(GlDialect dialect, std::string& error) {
    if (!world.Build(GlShaderSources::WorldVertex(dialect), GlShaderSources::WorldFragment(dialect),
                     error))
        return false;
    if (!sky.Build(GlShaderSources::SkyVertex(dialect), GlShaderSources::SkyFragment(dialect),
                   error))
        return false;
    // One triangle larger than the screen: it covers the whole -1 to 1 square and the overhang is
    // clipped away.
    const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glGenVertexArrays(1, &skyVertexArray);
    glGenBuffers(1, &skyBuffer);
    glBindVertexArray(skyVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Also records the bound buffer in the vertex array, so DrawSky only has to bind the array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    shadowDisc = MakeShadowDisc();
    return true;
}

void GlWorldRenderer::Draw(Engine& engine, int width, int height) {
    lastStats = {};
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // glClear respects the depth mask; with depth writes off, the old depths would survive the
    // clear.
    glDepthMask(GL_TRUE);
    Camera* camera = RenderRegistry::MainCamera(engine);
    if (!camera) {
        glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // A framebuffer of zero height gets aspect 1 instead of a division by zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * view;
    const glm::vec3 eye = camera->transform().position();
    const Light* light = RenderRegistry::MainLight(engine);
    const glm::vec3 lightDirection = light ? light->direction() : DEFAULT_LIGHT_DIRECTION;

    glm::vec3 background =
        camera->clear == CameraClear::Sky ? camera->skyHorizon : camera->clearColour;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::vec4 curvature = engine.shaderGlobals().GetGlobalVector("_Curvature");
    const float distance = engine.shaderGlobals().GetGlobalFloat("_Distance");
    world.Use();
    glUniformMatrix4fv(world.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    SetVector(world, "uCameraPosition", eye);
    glUniform4fv(world.Uniform("uCurvature"), 1, glm::value_ptr(curvature));
    glUniform1f(world.Uniform("uDistance"), distance);
    SetVector(world, "uLightDirection", lightDirection);
    SetVector(world, "uLightColour", light ? light->colour * light->intensity : glm::vec3(1.0f));
    SetVector(world, "uSkyAmbient", light ? light->skyAmbient : glm::vec3(0.45f));
    SetVector(world, "uGroundAmbient", light ? light->groundAmbient : glm::vec3(0.25f));
    SetVector(world, "uFogColour", camera->fogColour);
    glUniform2f(world.Uniform("uFogRange"), camera->fogStart, camera->fogEnd);

    // Culling tests the unbent bounds, widened by how far the bend can move them.
    const float slopeY = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float slopeX = slopeY * aspect;
    const float bendPerUnit = std::abs(curvature.x) + std::abs(curvature.y);
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    for (MeshRenderer* renderer : RenderRegistry::meshRenderers()) {
        // The registry also lists renderers of other engines, so each one is checked against this
        // engine.
        if (&renderer->engine() != &engine || !renderer->mesh || !renderer->isActiveAndEnabled())
            continue;
        const Mesh& mesh = *renderer->mesh;
        glm::mat4 model = renderer->transform().localToWorld();
        glm::vec3 centre =
            glm::vec3(model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
        // The lengths of the matrix columns are the scales along the mesh's axes. The largest one
        // widens the sphere, so a half diagonal of 1 scaled by (1, 3, 1) gets radius 3.
        glm::vec3 scale{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2]))};
        float radius = glm::length((mesh.boundsMax() - mesh.boundsMin()) * 0.5f) *
                       std::max({scale.x, scale.y, scale.z});
        // The allowance grows with the square of the distance past the bend's start: 0.001 per
        // unit at 100 units ahead adds 10 to the radius. Nearer things get none.
        float ahead = std::max(0.0f, centre.z - eye.z - distance);
        radius += bendPerUnit * ahead * ahead;
        glm::vec3 inEye = glm::vec3(view * glm::vec4(centre, 1.0f));
        // The eye looks along negative z, so negating gives a depth that is positive in front of
        // it.
        float depth = -inEye.z;
        if (depth + radius < camera->nearClip || depth - radius > camera->farClip ||
            OutsideSide(inEye.x, depth, slopeX, radius) ||
            OutsideSide(-inEye.x, depth, slopeX, radius) ||
            OutsideSide(inEye.y, depth, slopeY, radius) ||
            OutsideSide(-inEye.y, depth, slopeY, radius)) {
            ++lastStats.culled;
            continue;
        }
        // A renderer without a material counts as solid.
        bool seeThrough = renderer->material && renderer->material->transparent();
        (seeThrough ? transparent : opaque).push_back(DrawItem{renderer, model, depth});
    }

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The eye's mirrored z turns the meshes' outward winding clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Nearest first, so the depth test can reject hidden pixels of later meshes before they are
    // shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.eyeDepth < b.eyeDepth; });
    DrawItems(opaque);
    // The sky goes in after the solid things, at the far plane, so only the pixels they left
    // uncovered run its shader.
    if (camera->clear == CameraClear::Sky) {
        DrawSky(*camera, viewProjection, camera->sunDirection);
        // DrawSky leaves its own program bound. The world program keeps its uniform values
        // meanwhile, so binding it again is enough.
        world.Use();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by solid ones but write no depth, so they cannot cut out
    // others drawn after them.
    glDepthMask(GL_FALSE);
    DrawShadows(engine, *camera);
    // Farthest first, because blending needs what lies behind to be there already. The order goes
    // by the depth of each mesh's centre, not by triangle.
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.eyeDepth > b.eyeDepth; });
    DrawItems(transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);

    // Counts only frames that had a camera, since the others return early; the cleanup runs on the
    // 300th.
    if (++framesSinceCleanup >= CLEANUP_INTERVAL_FRAMES) {
        framesSinceCleanup = 0;
        meshes.DropUnused();
    }
}

// Expects culling on and the depth test at GL_LESS, and leaves both that way, with depth writes
// on.
void GlWorldRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProjection,
                              glm::vec3 sunDirection) {
    glDepthMask(GL_FALSE);
    // Sky pixels at the far plane have the same depth as the cleared buffer; GL_LESS would reject
    // them.
    glDepthFunc(GL_LEQUAL);
    // The covering triangle winds anticlockwise, which counts as a back face while clockwise is
    // the front.
    glDisable(GL_CULL_FACE);
    sky.Use();
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetVector(sky, "uCameraPosition", camera.transform().position());
    SetVector(sky, "uSkyTop", camera.skyTop);
    SetVector(sky, "uSkyHorizon", camera.skyHorizon);
    // With fog on, the lower part takes the fog's colour, the same one the distant meshes fade to.
    SetVector(sky, "uGroundColour", camera.fog ? camera.fogColour : camera.skyHorizon);
    SetVector(sky, "uSunColour", camera.sunColour);
    SetVector(sky, "uSunDirection", glm::normalize(sunDirection));
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Writes to the world program, which must be in use. A null material means a white tint with fog;
// fog goes off only when a material says so.
void GlWorldRenderer::SetMaterial(const Material* material, bool lit) {
    glm::vec4 tint = material ? material->colour : glm::vec4(1.0f);
    glUniform4fv(world.Uniform("uTint"), 1, glm::value_ptr(tint));
    glUniform1f(world.Uniform("uLit"), lit ? 1.0f : 0.0f);
    glUniform1f(world.Uniform("uFog"), material && !material->fog ? 0.0f : 1.0f);
}

// Draws in the order given, so the caller has to sort first.
void GlWorldRenderer::DrawItems(std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        const Material* material = item.renderer->material.get();
        SetMaterial(material, !material || material->shading == Shading::World);
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: where
        // x is stretched by 2, the normal's x is halved. A scale of zero on an axis has no
        // inverse.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(world.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(world.Uniform("uNormalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(normalMatrix));
        const GlMeshCache::Entry& entry = meshes.Get(item.renderer->mesh);
        glBindVertexArray(entry.vertexArray);
        glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
        ++lastStats.drawCalls;
        lastStats.triangles += static_cast<std::size_t>(entry.indexCount / 3);
    }
}

// Runs with blending on and depth writes off, as set by Draw, and costs one draw call however many
// shadows there are.
void GlWorldRenderer::DrawShadows(Engine& engine, const Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    // Every disc goes into one batch in world space, its darkness in its vertices' alpha.
    for (BlobShadow* shadow : RenderRegistry::shadows()) {
        if (&shadow->engine() != &engine || !shadow->isActiveAndEnabled()) continue;
        glm::vec3 position = shadow->transform().position();
        // Skips shadows whose caster is behind the plane through the eye.
        if (glm::dot(position - eye, forward) < 0.0f) continue;
        float strength = shadow->Strength(position.y);
        if (strength <= 0.0f) continue;
        // Weaker shadows also shrink: strength 1 gives the full radius, 0.5 gives 0.725 of it, and
        // near 0 it approaches 0.45.
        const float radius = shadow->radius * (0.45f + 0.55f * strength);
        // Lifted slightly so that the disc does not flicker against ground at the same height.
        const glm::vec3 centre{position.x, shadow->groundHeight + 0.02f, position.z};
        // Past the fog's end a shadow is all fog on ground that is all fog: nothing to see.
        if (glm::length(centre - eye) - radius > camera.fogEnd) continue;
        const float darkness = shadow->opacity * strength;
        // Disc indices count from 0, so each copy is shifted by the vertices before it: with one
        // disc of 41 in the batch, index 5 becomes 46.
        const auto first = static_cast<std::uint32_t>(shadows.vertices.size());
        for (const MeshVertex& corner : shadowDisc->vertices) {
            // With opacity 0.6 and strength 0.5 the darkness is 0.3: alpha 0.3 at the centre, 0.21
            // on the inner ring and 0 at the rim.
            shadows.vertices.push_back({centre + corner.position * radius,
                                        corner.normal,
                                        {0, 0, 0, corner.colour.a * darkness}});
        }
        for (std::uint32_t index : shadowDisc->indices) shadows.indices.push_back(first + index);
    }
    if (shadows.indices.empty()) return;
    const Material plain{"shadow", Shading::Unlit, glm::vec4(1.0f), true};
    SetMaterial(&plain, false);
    // The vertices are already in world space, so the model matrix must change nothing.
    const glm::mat4 identity(1.0f);
    const glm::mat3 normalMatrix(1.0f);
    glUniformMatrix4fv(world.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(world.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the discs towards the eye in depth, which helps them win over the
    // ground they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    ++lastStats.drawCalls;
    lastStats.triangles += shadows.indices.size() / 3;
    shadows.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine::sdl
