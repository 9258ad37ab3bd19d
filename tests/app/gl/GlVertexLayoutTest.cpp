#include "app/gl/GlVertexLayout.h"

#include <gtest/gtest.h>

#include <vector>

// The attribute pointers come from the layout and the data from the Append functions: a vertex
// written in another order or size would draw garbage without any GL error.
TEST(GlVertexLayout, EachAppendWritesOneVertexInTheLayoutsAttributeOrder) {
    std::vector<float> mesh = {-1.0f};  // appends after what is there
    GlVertexLayout::AppendMesh(mesh, {1, 2, 3}, {4, 5, 6}, {7, 8}, {9, 10, 11, 12});
    EXPECT_EQ(mesh.size(), 1u + static_cast<size_t>(GlVertexLayout::kMesh.floatsPerVertex()));
    EXPECT_EQ(mesh, (std::vector<float>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    std::vector<float> overlay;
    GlVertexLayout::AppendOverlay(overlay, {1, 2}, {3, 4}, {5, 6, 7, 8});
    EXPECT_EQ(overlay.size(), static_cast<size_t>(GlVertexLayout::kOverlay.floatsPerVertex()));
    EXPECT_EQ(overlay, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
}
