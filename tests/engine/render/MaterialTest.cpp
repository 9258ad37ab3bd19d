#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Material;

TEST(Material, StartsWithItsColourUnderTheColorName) {
    Material material("Paint", {1, 0, 0, 1});
    EXPECT_TRUE(material.HasColor("_Color"));
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.ColorPropertyNames(), std::vector<std::string>{"_Color"});
    EXPECT_TRUE(material.TexturePropertyNames().empty());
}

TEST(Material, PropertiesAreKeptByName) {
    Material material;
    material.SetColor("_EmissionColor", {0, 1, 0, 1});
    material.SetColor("_Color", {0, 0, 1, 0.5f});
    auto main = std::make_shared<engine::Texture>(2, 2);
    auto decal = std::make_shared<engine::Texture>(4, 4);
    material.SetTexture("_MainTex", main);
    material.SetTexture("_DecalMap", decal);

    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(material.color(), glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(material.GetTexture("_MainTex"), main);
    EXPECT_EQ(material.mainTexture(), main);
    EXPECT_EQ(material.GetTexture(Material::kDecalMap), decal);
    EXPECT_EQ(material.TexturePropertyNames(), (std::vector<std::string>{"_DecalMap", "_MainTex"}));
    // Names are exact: case matters.
    EXPECT_FALSE(material.HasTexture("_maintex"));

    material.SetTexture("_DecalMap", nullptr);
    EXPECT_FALSE(material.HasTexture("_DecalMap"));
    EXPECT_EQ(material.GetTexture("_DecalMap"), nullptr);
}

TEST(Material, OnlyAColorAlphaBelowOneMakesItTransparent) {
    EXPECT_FALSE(Material("Paint", {1, 1, 0, 1}).IsTransparent());
    EXPECT_TRUE(Material("Glass", {0.1f, 0.2f, 0.3f, 0.3f}).IsTransparent());
    // Another colour's alpha does not count.
    Material tinted("Tinted");
    tinted.SetColor("_EmissionColor", {1, 1, 1, 0});
    EXPECT_FALSE(tinted.IsTransparent());
}

TEST(Material, UnknownColourWarnsAndReadsAsTransparentBlack) {
    LogCapture log;
    Material material("Glass");
    EXPECT_EQ(material.GetColor("_Colour"), glm::vec4(0.0f));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Material 'Glass' has no colour property '_Colour'"));
    material.SetColor("", {1, 1, 1, 1});
    EXPECT_EQ(material.ColorPropertyNames().size(), 1u);
}

class MeshRendererTest : public EngineTest {};

TEST_F(MeshRendererTest, CopiesShareMeshAndMaterialsAndOnlyLiveOnesAreListed) {
    engine::GameObject* prefab = engine::CreateTemplate("Crate");
    auto* renderer = prefab->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box();
    renderer->SetMaterial(std::make_shared<Material>("Wood"));
    EXPECT_TRUE(engine::MeshRenderer::Enabled().empty()) << "templates are never drawn";

    engine::GameObject* copy = engine::Instantiate(*prefab);
    auto* copied = copy->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->mesh, renderer->mesh);
    EXPECT_EQ(copied->material(), renderer->material());
    EXPECT_EQ(engine::MeshRenderer::Enabled(), std::vector<engine::MeshRenderer*>{copied});

    copied->SetEnabled(false);
    EXPECT_TRUE(engine::MeshRenderer::Enabled().empty());
    copied->SetEnabled(true);
    copy->SetActive(false);
    EXPECT_TRUE(engine::MeshRenderer::Enabled().empty());
    copy->SetActive(true);
    engine::DestroyImmediate(copy);
    EXPECT_TRUE(engine::MeshRenderer::Enabled().empty());
}
