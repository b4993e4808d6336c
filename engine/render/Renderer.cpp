// The renderer's backend slot, the frame hook and the scene part of the frame.
#include "engine/render/Renderer.h"

#include "engine/assets/Assets.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ProblemList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backends/null/NullRenderBackend.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

// Holds the installed backend and turns the current scene into a RenderFrame for it. Render asks
// BuildFrame for a snapshot: screen size, time, camera and light first, then the scene's draws,
// which need the camera position, then the interface. SceneCollector filters the draws and works
// out their sort keys, and AppendScene sorts them. The slot is a function-local static returned by
// reference, so it is made on first use and can be filled, replaced or emptied through this one
// function.
std::unique_ptr<RenderBackend>& BackendSlot() {
    static std::unique_ptr<RenderBackend> s_Backend;
    return s_Backend;
}

// Drawn by renderers that have no material.
const std::shared_ptr<const Material>& DefaultMaterial() {
    // One shared object, so draws without a material compare equal by material in the sort and end
    // up grouped.
    static const std::shared_ptr<const Material> s_Material =
        std::make_shared<Material>(std::string(Shader::c_DefaultShaderName));
    return s_Material;
}

// Null (with one logged error per name) when the shader cannot be loaded.
std::shared_ptr<const Shader> FindShader(const std::string& _Name) {
    // Lives as long as the program and is not cleared by Reset, so a shader that fails on each
    // frame is logged once.
    static std::set<std::string, std::less<>> s_Reported;
    try {
        return Shader::Find(_Name);
    } catch (const LoadError& e) {
        if (s_Reported.insert(_Name).second) {
            Log::Error("Renderer: shader '", _Name,
                       "' cannot be used, its objects are not drawn: ", e.what());
        }
        // Add drops the draw on null, and the rest of the scene is still drawn.
        return nullptr;
    }
}

// Appends draw commands to a frame it does not own, which must outlive it. The frame's view
// position has to be set before the first Add, as distances are measured from it.
class SceneCollector {
public:
    explicit SceneCollector(RenderFrame& _Frame) : m_Frame(_Frame) {}

    // _WorldSpace: the mesh's vertices are already world positions (particles).
    void Add(const Component& _Renderer, std::shared_ptr<const Mesh> _Mesh,
             std::shared_ptr<const Material> _Material, int _QueueOffset = 0, bool _WorldSpace = false) {
        if (!_Mesh || _Mesh->GetTriangleCount() == 0) {
            return;
        }
        if (!_Material) {
            _Material = DefaultMaterial();
        }
        std::shared_ptr<const Shader> shader = FindShader(_Material->GetShaderName());
        if (!shader) {
            return;
        }
        DrawCommand command;
        // World-space vertices get the identity; the object's own matrix would move them a second
        // time.
        command.model = _WorldSpace ? Matrix4(1.0f) : _Renderer.GetTransform()->GetLocalToWorldMatrix();
        // The bounds' centre is in mesh space; w = 1 lets the matrix translate it. A mesh centred
        // on its origin, on an object at (0, 0, 5) seen from (0, 0, -10), gets distance 15.
        const Vector3 center = Vector3(command.model * Vector4(_Mesh->GetBounds().GetCenter(), 1.0f));
        command.distance = glm::length(center - m_Frame.view.position);
        // A shader queue of 3000 and a sorting order of 2 give 3002.
        command.queue = shader->GetQueue() + _QueueOffset;
        command.objectId = _Renderer.GetInstanceID();
        // The moves come last because the lines above still read the mesh and the shader.
        command.mesh = std::move(_Mesh);
        command.material = std::move(_Material);
        command.shader = std::move(shader);
        m_Frame.draws.push_back(std::move(command));
    }

private:
    RenderFrame& m_Frame;
};

// Covers the object's state and pending destruction, not whether the camera sees it. Callers test
// IsEnabled themselves.
bool IsVisible(const Component& _Renderer) {
    const GameObject* object = _Renderer.GetGameObject();
    return object != nullptr && object->IsActiveInHierarchy() && !object->IsDestroyRequested() &&
           !_Renderer.IsDestroyRequested();
}

} // namespace

// The reference holds until Install, InstallNull or Reset replaces or destroys the backend.
RenderBackend& Renderer::GetBackend() {
    if (!BackendSlot()) {
        BackendSlot() = std::make_unique<NullRenderBackend>();
    }
    return *BackendSlot();
}

// A null pointer empties the slot, and the next GetBackend then installs a null backend.
void Renderer::Install(std::unique_ptr<RenderBackend> _Backend) {
    BackendSlot() = std::move(_Backend);
}

NullRenderBackend& Renderer::InstallNull() {
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move; ownership changes hands but the object stays at its address.
    NullRenderBackend& result = *backend;
    Install(std::move(backend));
    return result;
}

RenderFrame Renderer::BuildFrame() {
    RenderFrame frame;
    frame.width = Screen::GetWidth();
    frame.height = Screen::GetHeight();
    frame.time = Time::GetTime();
    if (const Camera* camera = Camera::GetMain()) {
        frame.hasCamera = true;
        frame.view.view = camera->GetWorldToCameraMatrix();
        frame.view.projection = camera->GetProjectionMatrix();
        frame.view.position = camera->GetTransform()->GetPosition();
        frame.view.background = camera->GetBackgroundColor();
    }
    if (const Light* light = Light::GetMain()) {
        frame.light.direction = light->GetDirection();
        frame.light.color = light->GetColor() * light->GetIntensity();
        // Pins alpha to 1, whatever the multiplication by the intensity did to it.
        frame.light.color.a = 1.0f;
        frame.light.ambient = light->GetAmbientColor();
    } else {
        // Without a light its colour stays black, leaving the ambient part alone.
        frame.light.ambient = Light::c_DefaultAmbient;
    }
    if (frame.hasCamera) {
        AppendScene(frame);
    }
    AppendInterface(frame);
    return frame;
}

void Renderer::AppendScene(RenderFrame& _Frame) {
    SceneCollector collector(_Frame);
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (renderer->IsEnabled() && IsVisible(*renderer)) {
            const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
            // An object without a MeshFilter passes a null mesh, which Add skips.
            collector.Add(*renderer, filter ? filter->GetMesh() : nullptr, renderer->GetDrawnMaterial());
        }
    }
    for (SkinnedMeshRenderer* renderer : FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (renderer->IsEnabled() && IsVisible(*renderer)) {
            collector.Add(*renderer, renderer->GetBakedMesh(), renderer->GetDrawnMaterial());
        }
    }
    for (SpriteRenderer* renderer : FindObjectsOfType<SpriteRenderer>()) {
        if (renderer->IsEnabled() && IsVisible(*renderer) && renderer->GetSprite()) {
            collector.Add(*renderer, renderer->GetQuadMesh(), renderer->GetMaterial(),
                          renderer->GetSortingOrder());
        }
    }
    for (ParticleSystem* particles : FindObjectsOfType<ParticleSystem>()) {
        if (particles->IsEnabled() && IsVisible(*particles)) {
            // The 0 is there to reach the last parameter: particles add no queue offset but have
            // world-space vertices.
            collector.Add(*particles, particles->GetMesh(), particles->GetMaterial(), 0, true);
        }
    }
    // Opaque draws grouped by state (fewest program and material switches), transparent ones by queue
    // (sprites add their sorting order) and then back to front; load order stays within equal keys.
    std::stable_sort(_Frame.draws.begin(), _Frame.draws.end(),
                     [](const DrawCommand& _A, const DrawCommand& _B) {
                         const bool transparentA = _A.shader->IsTransparent();
                         const bool transparentB = _B.shader->IsTransparent();
                         if (transparentA != transparentB) {
                             // True only when _B is the transparent one, which puts opaque draws
                             // first.
                             return transparentB;
                         }
                         if (!transparentA) {
                             if (_A.queue != _B.queue) {
                                 return _A.queue < _B.queue;
                             }
                             if (_A.shader != _B.shader) {
                                 // Pointer order means nothing by itself; it just brings equal
                                 // shaders, and below equal materials, together.
                                 return _A.shader < _B.shader;
                             }
                             return _A.material < _B.material;
                         }
                         if (_A.queue != _B.queue) {
                             return _A.queue < _B.queue;
                         }
                         // Farther first: within one queue, distance 12 is drawn before distance
                         // 5, so the nearer one blends over it. A higher queue still comes later,
                         // however far away it is.
                         return _A.distance > _B.distance;
                     });
}

void Renderer::Render() {
    GetBackend().Render(BuildFrame());
}

void Renderer::AttachToFrameLoop() {
    // 0 stands for no hook. Dropping the old one first keeps a second call from rendering each
    // frame twice.
    if (s_HookId != 0) {
        Engine::RemoveHook(s_HookId);
    }
    s_HookId = Engine::AddHook(FrameStage::Draw, &Renderer::Render);
}

LoadResult<> Renderer::PrepareAssets(RenderBackend& _Backend) {
    // Within an open ProblemList (a full check of the content) every shader and font is tried and each
    // failure noted; otherwise the first one is the result.
    ProblemList* problems = ProblemList::GetOpen();
    try {
        for (const std::string& name : Assets::ListFolder("Shaders", ".json")) {
            LoadResult<> prepared;
            // When Guard returns false there is no result to look at: prepared still has its
            // initial value, which would pass for success.
            if (!ProblemList::Guard([&] { prepared = _Backend.PrepareShader(Shader::Find(name)); })) {
                continue;
            }
            // A shader that loads but is refused by the backend arrives as a result, not as an
            // exception, so it needs its own handling.
            if (!prepared && problems == nullptr) {
                return prepared;
            }
            if (!prepared) {
                // The list exists here, since the case without one returned above.
                problems->Add(prepared.GetMessage());
            }
        }
        for (const std::string& name : Assets::ListFolder("Fonts", ".ttf")) {
            ProblemList::Guard([&] { (void)Font::Load("Fonts/" + name); });
        }
    } catch (const LoadError& e) {
        return LoadResult<>::Failure(e);
    }
    return {};
}

// The hook goes first: a Render after the reset would install a null backend again. Clearing the
// id keeps a later AttachToFrameLoop from removing a stale hook.
void Renderer::Reset() {
    if (s_HookId != 0) {
        Engine::RemoveHook(s_HookId);
        s_HookId = 0;
    }
    BackendSlot().reset();
}

} // namespace engine
