// Placement in a hierarchy: Euler angles, axes, direction and vector conversions, turning, looking at
// a point, sibling order and ancestry.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

void ExpectNear(const Vector3& _Actual, const Vector3& _Expected, float _Tolerance = 1e-4f) {
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << "x";
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << "y";
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << "z";
}

class TransformTest : public EngineFixture {
protected:
    // A parent at (1, 2, 3), turned 90° about up (its forward is +x) and scaled by 2, and its child.
    void SetUp() override {
        parent = GameObject::Create("Parent")->GetTransform();
        parent->SetPosition({1.0f, 2.0f, 3.0f});
        parent->SetEulerAngles({0.0f, 90.0f, 0.0f});
        parent->SetLocalScale(Vector3(2.0f));
        child = GameObject::Create("Child", parent)->GetTransform();
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, EulerAnglesReadBackLocallyAndInTheWorld) {
    child->SetLocalEulerAngles({30.0f, 20.0f, 10.0f});
    ExpectNear(child->GetLocalEulerAngles(), {30.0f, 20.0f, 10.0f});
    ExpectNear(child->GetEulerAngles(), Rotation::EulerAngles(child->GetRotation()));

    child->SetEulerAngles({10.0f, 50.0f, 0.0f});
    ExpectNear(child->GetEulerAngles(), {10.0f, 50.0f, 0.0f});
    // 50° in the world is -40° under the parent.
    ExpectNear(child->GetLocalEulerAngles(), {10.0f, 320.0f, 0.0f});
}

TEST_F(TransformTest, AxesFollowTheWorldRotation) {
    // A turn of 90° about up takes forward to +x and right to -z.
    ExpectNear(parent->GetForward(), c_Right);
    ExpectNear(parent->GetRight(), c_Back);
    ExpectNear(parent->GetUp(), c_Up);
    child->SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); // rolled: its up leans to the parent's left
    ExpectNear(child->GetUp(), c_Forward);
    ExpectNear(child->GetRight(), c_Up);
}

TEST_F(TransformTest, DirectionsTurnOnlyVectorsAlsoScaleAndPointsAlsoMove) {
    child->SetLocalPosition({1.0f, 0.0f, 0.0f});
    ExpectNear(child->TransformDirection(c_Forward), c_Right);
    ExpectNear(child->InverseTransformDirection(c_Right), c_Forward);
    // The parent's scale applies.
    ExpectNear(child->TransformVector(c_Forward), 2.0f * c_Right);
    ExpectNear(child->TransformPoint(c_Forward), Vector3(1.0f, 2.0f, 3.0f) + Vector3(2.0f, 0.0f, -2.0f));
    const Matrix4 round = child->GetWorldToLocalMatrix() * child->GetLocalToWorldMatrix();
    for (int column = 0; column < 4; ++column) {
        ExpectNear(Vector3(round[column]), Vector3(Matrix4(1.0f)[column]));
    }
}

TEST_F(TransformTest, RotateTurnsAboutOwnAxesOrTheWorldOnes) {
    // Pitching 90° about its own right axis points the parent's forward down ...
    parent->Rotate({90.0f, 0.0f, 0.0f});
    ExpectNear(parent->GetForward(), c_Down);
    // ... about the world's x axis it keeps facing +x and tips its up toward +z.
    parent->SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent->Rotate({90.0f, 0.0f, 0.0f}, true);
    ExpectNear(parent->GetForward(), c_Right);
    ExpectNear(parent->GetUp(), c_Forward);
    // Children turn with their parent.
    ExpectNear(child->GetForward(), c_Right);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    child->LookAt({1.0f, 2.0f, 8.0f});
    ExpectNear(child->GetForward(), c_Forward);
    ExpectNear(child->GetUp(), c_Up);
    child->LookAt({1.0f, 0.0f, 3.0f});
    ExpectNear(child->GetForward(), c_Down);
    child->LookAt({6.0f, 2.0f, 3.0f}, c_Forward);
    ExpectNear(child->GetForward(), c_Right);
    // The given up wins.
    ExpectNear(child->GetUp(), c_Forward);
}

TEST_F(TransformTest, SiblingOrderMovesClampedAndAncestryIncludesItself) {
    Transform* second = GameObject::Create("Second", parent)->GetTransform();
    Transform* third = GameObject::Create("Third", parent)->GetTransform();
    Transform* grandchild = GameObject::Create("Grandchild", child)->GetTransform();
    EXPECT_EQ(child->GetSiblingIndex(), 0);
    EXPECT_EQ(third->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetSiblingIndex(), 0) << "a root has no siblings";

    third->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChildren(), (std::vector<Transform*>{third, child, second}));
    child->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChildren(), (std::vector<Transform*>{third, second, child}));
    EXPECT_EQ(child->GetSiblingIndex(), 2);

    EXPECT_TRUE(grandchild->IsChildOf(parent));
    EXPECT_TRUE(grandchild->IsChildOf(grandchild));
    EXPECT_FALSE(parent->IsChildOf(grandchild));
    EXPECT_FALSE(second->IsChildOf(child));
    EXPECT_FALSE(child->IsChildOf(nullptr));
}

} // namespace
} // namespace engine::test
