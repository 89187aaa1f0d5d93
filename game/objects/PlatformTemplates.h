#pragma once

namespace engine {
class TemplateRegistry;
}

/// The moving platforms' templates: "HorizontalPlatform", "VerticalPlatform",
/// "ZigZagPlatform", "VerticalMultiplePlatform" (the column), "QuadPlatform" (the
/// circling group), "GravityPlatform" and "JointPlatform" (a plank turning on a motor).
void RegisterPlatformTemplates(engine::TemplateRegistry& templates);
