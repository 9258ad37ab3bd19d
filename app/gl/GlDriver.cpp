/*
 * Recognises a CPU renderer by looking for known names inside the driver's GL_RENDERER string; a
 * null string counts as no match.
 */
#include "app/gl/GlDriver.h"

#include <epoxy/gl.h>

#include <string_view>

bool GlDriver::IsSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name != nullptr ? name : "";
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos ||
           renderer.find("SwiftShader") != std::string_view::npos;
}
