#pragma once

// Facts about the OpenGL driver of the current context that decide which effects are worth
// their cost.
class GlDriver {
public:
    // A renderer on the CPU (llvmpipe, softpipe, SwiftShader): there every sample and every
    // texture tap costs CPU time in proportion, so multisampling and anisotropic filtering cost
    // many times what they give. Needs a current context.
    static bool IsSoftware();
};
