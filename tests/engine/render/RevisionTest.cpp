#include "engine/render/Revision.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Mesh.h"

using engine::Mesh;
using engine::Revision;

// Whatever leaves a mesh's contents new to the renderer gives it a new number; nothing else does.
TEST(Revision, ChangesExactlyWhenTheOwnersContentsBecomeNewToTheRenderer) {
    Mesh source;
    source.positions = {{0, 0, 0}};
    const uint64_t sourceBefore = source.revision();

    Mesh copy(source);
    EXPECT_NE(copy.revision(), sourceBefore) << "a copy is a different mesh to upload";
    EXPECT_EQ(copy.positions, source.positions);
    EXPECT_EQ(source.revision(), sourceBefore) << "copying leaves the source as it was";

    Mesh target;
    const uint64_t targetBefore = target.revision();
    target = source;
    EXPECT_NE(target.revision(), targetBefore) << "assigned geometry must be uploaded again";
    EXPECT_NE(target.revision(), sourceBefore);
    EXPECT_EQ(source.revision(), sourceBefore);

    const uint64_t beforeSelf = target.revision();
    Mesh& alias = target;
    target = alias;
    EXPECT_EQ(target.revision(), beforeSelf) << "assigning a mesh to itself changes nothing";

    Mesh moved(std::move(copy));
    EXPECT_EQ(moved.positions.size(), 1u);
    EXPECT_NE(moved.revision(), sourceBefore);
    const uint64_t movedBefore = moved.revision();
    Mesh emptied;
    emptied = std::move(moved);
    EXPECT_NE(moved.revision(), movedBefore) << "a moved-from mesh has lost what was uploaded";
}

TEST(Revision, NumbersAreNeverReused) {
    Revision a;
    Revision b;
    EXPECT_NE(a.value(), b.value());
    const uint64_t before = a.value();
    a.Renew();
    EXPECT_NE(a.value(), before);
    EXPECT_NE(a.value(), b.value());
}
