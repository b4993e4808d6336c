// Material parameters and instances.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks that a material stores floats, colours, textures and texture offsets by name, and that
// reading an unset one gives a default without storing it. The second test copies a material with
// CreateInstance and then changes both sides to show that they share no parameter values. No
// renderer or graphics context is needed, so plain TEST is enough.
TEST(MaterialTest, ParametersAreKeptByNameAndUnsetOnesReadAsZero) {
    Material material("Crepe/Batter");
    EXPECT_EQ(material.GetShaderName(), "Crepe/Batter");
    EXPECT_EQ(material.GetColor(), Color::White) << "main colour before it is set";
    EXPECT_EQ(material.GetFloat("_Shinyness"), 0.0f);
    EXPECT_FALSE(material.HasFloat("_Shinyness"));
    // Other colours default to clear; only the main colour reads as white when unset.
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Clear);
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.0f));

    material.SetFloat("_Shinyness", 0.5f);
    material.SetFloat("_Shinyness", 0.25f);
    material.SetColor(Color::Red);
    material.SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    material.SetTextureOffset("_MainTex", Vector2(0.5f, -1.0f));

    EXPECT_EQ(material.GetFloat("_Shinyness"), 0.25f);
    EXPECT_TRUE(material.HasFloat("_Shinyness"));
    // Setting the same name twice replaces the value, 0.5 by 0.25, and leaves one entry.
    EXPECT_EQ(material.GetFloats().size(), 1u);
    EXPECT_EQ(material.GetColor(), Color::Red);
    EXPECT_EQ(material.GetColor(Material::c_MainColorName), Color::Red)
        << "the main colour is a colour parameter";
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.5f, -1.0f));
    // An offset can be stored for a name that has no texture, and does not make it count as set.
    EXPECT_FALSE(material.HasTexture("_MainTex"));
}

TEST(MaterialTest, AnInstanceStartsEqualAndThenGoesItsOwnWay) {
    Material shared("Crepe/Batter");
    shared.SetName("Batter");
    shared.SetFloat("_HeatMinRadius", 1.0f);
    shared.SetColor("_GlitterColor", Color::Yellow);

    const std::shared_ptr<Material> instance = shared.CreateInstance();
    EXPECT_EQ(instance->GetName(), "Batter (Instance)");
    EXPECT_EQ(instance->GetShaderName(), "Crepe/Batter");
    EXPECT_EQ(instance->GetFloat("_HeatMinRadius"), 1.0f);
    EXPECT_EQ(instance->GetColor("_GlitterColor"), Color::Yellow);

    instance->SetFloat("_HeatMinRadius", 0.0f);
    instance->SetFloat("_Ondulation", 1.0f);
    // Changed after the copy was made, so the instance must still read yellow below.
    shared.SetColor("_GlitterColor", Color::Blue);
    EXPECT_EQ(shared.GetFloat("_HeatMinRadius"), 1.0f);
    EXPECT_FALSE(shared.HasFloat("_Ondulation"));
    EXPECT_EQ(instance->GetColor("_GlitterColor"), Color::Yellow);
}

} // namespace
} // namespace engine
