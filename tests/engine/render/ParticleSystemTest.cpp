// Particle effects: emission over time, stopping, self-removal when done, and the billboards the
// renderer hands to the backend.
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/backends/null/NullRenderBackend.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

// Seconds per frame: 20 frames make one second, which is how the frame counts below relate to
// rates and lifetimes.
constexpr double c_Step = 0.05;

class ParticleSystemTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the random rotations and colours the same on every run, so the counts
        // checked below cannot fail by chance.
        Random::InitState(3);
        // The fixture borrows the backend from the renderer and does not own it. It reads the last
        // frame from it to see what was drawn.
        m_Backend = &Renderer::InstallNull();
        Renderer::AttachToFrameLoop();
        // Without an enabled camera the renderer hands over an empty draw list, so the billboard
        // test depends on this object. It stands ten units in front of the origin.
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        (void)camera->AddComponent<Camera>();
    }

    static ParticleSystem* MakeEffect(const Vector3& _Position = Vector3(0.0f)) {
        GameObject* object = GameObject::Create("Effect");
        object->GetTransform()->SetPosition(_Position);
        auto* effect = object->AddComponent<ParticleSystem>();
        // Stopping and clearing gives a known start with no particles, whatever the component did
        // when it was added. A test calls Play itself once its settings are in place.
        effect->Stop();
        effect->Clear();
        effect->SetEmissionRate(10.0f);
        // 100 seconds outlasts the time run in these tests, so no particle dies and the count
        // equals the number emitted, unless a test sets a shorter lifetime.
        effect->SetStartLifetime(100.0f);
        return effect;
    }

    NullRenderBackend* m_Backend = nullptr;
};

TEST_F(ParticleSystemTest, ParticlesTurnAtRandomUnlessTheyAreToStayUpright) {
    for (const bool random : {true, false}) {
        SCOPED_TRACE(random);
        ParticleSystem* effect = MakeEffect();
        effect->SetRandomRotation(random);
        effect->Play();
        // One second at the helper's rate of 10 gives 10 particles. Simulate advances this effect
        // directly, without running frames.
        effect->Simulate(1.0f);
        ASSERT_EQ(effect->GetParticleCount(), 10);
        int turned = 0;
        for (const ParticleSystem::Particle& particle : effect->GetParticles()) {
            turned += particle.rotation != 0.0f ? 1 : 0;
        }
        EXPECT_EQ(turned, random ? 10 : 0);
    }
}

TEST_F(ParticleSystemTest, RandomStartColoursAreDrawnAmongAFixedGradientsKeysTimesTheStartColour) {
    ParticleSystem* effect = MakeEffect();
    effect->SetStartColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    // Fixed mode steps from key to key instead of blending: red up to 0.5, blue from there to 1.
    // With no alpha keys, the 0.5 checked below comes from the start colour.
    effect->SetRandomStartColor(Gradient({{0.5f, Color(1.0f, 0.0f, 0.0f)}, {1.0f, Color(0.0f, 0.0f, 1.0f)}},
                                         {}, GradientMode::Fixed));
    effect->SetEmissionRate(40.0f);
    effect->Play();
    effect->Simulate(1.0f);
    int red = 0;
    int blue = 0;
    for (const ParticleSystem::Particle& particle : effect->GetParticles()) {
        EXPECT_FLOAT_EQ(particle.color.a, 0.5f);
        red += particle.color == Color(1.0f, 0.0f, 0.0f, 0.5f) ? 1 : 0;
        blue += particle.color == Color(0.0f, 0.0f, 1.0f, 0.5f) ? 1 : 0;
    }
    // The sum is 40, one second at 40 per second. A single blended colour would match neither test
    // and bring it below 40.
    EXPECT_EQ(red + blue, 40) << "only the key colours";
    // An even draw gives about 20 of each colour. The low bound only rules out a choice that
    // hardly ever takes one of the keys.
    EXPECT_GT(red, 5);
    EXPECT_GT(blue, 5);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilStoppedAndParticlesLiveOut) {
    struct Case {
        float rate;
        int afterOneSecond;
    };
    // Expected counts after one second. A rate of 2.5 yields two whole particles, and a negative
    // or NaN rate must emit nothing instead of upsetting the count.
    const Case cases[] = {
        {10.0f, 10}, {2.5f, 2}, {0.0f, 0}, {-5.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleSystem* effect = MakeEffect();
        effect->SetEmissionRate(c.rate);
        effect->Play();
        RunFrames(20, c_Step);
        // Twenty steps of 0.05 do not add up to exactly one second, so the last particle may fall
        // on either side of the check.
        EXPECT_NEAR(effect->GetParticleCount(), c.afterOneSecond, 1);
        Object::Destroy(effect->GetGameObject());
        // The extra frame lets the destruction take effect before the next case makes its own
        // effect.
        RunFrames(1, c_Step);
    }

    ParticleSystem* effect = MakeEffect();
    effect->SetStartLifetime(0.5f);
    effect->Play();
    RunFrames(10, c_Step);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    const int live = effect->GetParticleCount();
    // Without live particles at this point, the zero count checked further down would prove
    // nothing.
    EXPECT_GT(live, 0);
    // Eleven frames are 0.55 seconds, longer than the 0.5 second lifetime, so even a particle
    // emitted in the last playing frame has died.
    RunFrames(11, c_Step);
    EXPECT_EQ(effect->GetParticleCount(), 0) << "stopped effects emit no more; the live ones age out";
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleSystemTest, AnEffectThatRemovesItselfGoesOnceItsLastParticleDies) {
    ParticleSystem* effect = MakeEffect();
    effect->SetDestroyWhenDone(true);
    effect->SetStartLifetime(0.2f);
    effect->Play();
    // Half a second is more than twice the 0.2 second lifetime, so particles have already died.
    // That alone must not remove an effect that still emits.
    RunFrames(10, c_Step); // still emitting: looping
    ASSERT_EQ(FindObjectsOfType<ParticleSystem>().size(), 1u);
    effect->Stop();
    // Six frames are 0.3 seconds, enough for the last particle to live out its 0.2 seconds and for
    // the object to go.
    RunFrames(6, c_Step);
    EXPECT_TRUE(FindObjectsOfType<ParticleSystem>().empty());
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAsWorldSpaceBillboards) {
    ParticleSystem* effect = MakeEffect({1.0f, 2.0f, 3.0f});
    // Without speed the particles stay where they were emitted, so the vertices can be compared
    // with the effect's own position.
    effect->SetStartSpeed(0.0f);
    effect->SetStartSize(0.7f);
    effect->SetStartColor(Color(1.0f, 0.5f, 0.25f, 0.5f));
    RunFrames(1, c_Step);
    EXPECT_TRUE(m_Backend->GetLastFrame().draws.empty()) << "nothing to draw without particles";

    effect->Play();
    RunFrames(10, c_Step);
    const RenderFrame& frame = m_Backend->GetLastFrame();
    ASSERT_EQ(frame.draws.size(), 1u);
    const DrawCommand& draw = frame.draws[0];
    EXPECT_EQ(draw.shader->GetName(), "Particle");
    EXPECT_EQ(draw.model, Matrix4(1.0f)) << "vertices are already in world space";
    // Each particle becomes one quad: four vertices and two triangles.
    const auto count = static_cast<std::size_t>(effect->GetParticleCount());
    ASSERT_EQ(draw.mesh->GetVertexCount(), count * 4);
    EXPECT_EQ(draw.mesh->GetTriangleCount(), count * 2);
    for (std::size_t i = 0; i < draw.mesh->GetVertexCount(); ++i) {
        // All four corners of a quad sit at the particle's centre. Its size travels in the
        // tangent's x instead, so the positions alone span no area.
        EXPECT_EQ(draw.mesh->GetVertices()[i], Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(draw.mesh->GetTangents()[i].x, 0.7f);
        EXPECT_EQ(draw.mesh->GetColors()[i], Vector4(1.0f, 0.5f, 0.25f, 0.5f));
    }

    // The particles are still there; what stops the drawing is that the object is inactive.
    effect->GetGameObject()->SetActive(false);
    RunFrames(1, c_Step);
    EXPECT_TRUE(m_Backend->GetLastFrame().draws.empty()) << "inactive effects are not drawn";
}

} // namespace
} // namespace engine
