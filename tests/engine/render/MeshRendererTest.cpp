// MeshRenderer's shared material and own instance; the mesh components register for blueprints.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Follows which material a MeshRenderer draws with: the shared one until GetMaterial is called,
// then an instance of its own. Setting a new shared material drops that instance, so a pointer
// fetched earlier no longer belongs to what is drawn. The last test adds the mesh components by
// their names, as blueprints do.
class MeshRendererTest : public test::EngineFixture {};

TEST_F(MeshRendererTest, GetMaterialMakesOneInstanceAndLeavesTheSharedMaterialAlone) {
    auto* renderer = GameObject::Create("Crepe")->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("Crepe/Batter");
    shared->SetFloat("_Shinyness", 1.0f);
    renderer->SetSharedMaterial(shared);

    EXPECT_EQ(renderer->GetSharedMaterial(), shared);
    EXPECT_FALSE(renderer->HasMaterialInstance()) << "reading the shared material makes no instance";
    EXPECT_EQ(renderer->GetDrawnMaterial(), shared);

    // This first call creates the instance; the getters above must be checked before it, because
    // they show the state without one.
    const std::shared_ptr<Material> own = renderer->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->GetMaterial(), own) << "made on first use, then kept";
    EXPECT_EQ(renderer->GetSharedMaterial(), shared);
    EXPECT_EQ(renderer->GetDrawnMaterial(), own);
    own->SetFloat("_Shinyness", 0.0f);
    EXPECT_EQ(shared->GetFloat("_Shinyness"), 1.0f);

    auto other = std::make_shared<Material>("Crepe/Glitter");
    renderer->SetSharedMaterial(other);
    EXPECT_FALSE(renderer->HasMaterialInstance()) << "a new shared material replaces the old instance";
    // The new instance is copied from the new shared material, not from the dropped one.
    EXPECT_EQ(renderer->GetMaterial()->GetShaderName(), "Crepe/Glitter");
}

TEST_F(MeshRendererTest, GetMaterialWithoutASharedMaterialGivesABlankOne) {
    auto* renderer = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetDrawnMaterial(), nullptr);
    // The call itself creates the blank material, yet the shared one stays null, as checked at the
    // end.
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->GetShaderName(), "");
    EXPECT_EQ(renderer->GetSharedMaterial(), nullptr);
}

TEST_F(MeshRendererTest, MeshComponentsAreAddedByName) {
    GameObject* object = GameObject::Create("Slab");
    // The cast also gives null if the name produced a component of another type.
    EXPECT_NE(dynamic_cast<MeshFilter*>(object->AddComponent("MeshFilter")), nullptr);
    EXPECT_NE(dynamic_cast<MeshRenderer*>(object->AddComponent("MeshRenderer")), nullptr);
    EXPECT_NE(dynamic_cast<MeshCollider*>(object->AddComponent("MeshCollider")), nullptr);
}

} // namespace
} // namespace engine
