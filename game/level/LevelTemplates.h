#pragma once

namespace engine {
class TemplateRegistry;
}

/// Registers every object template the level builder creates from a map.
void RegisterLevelTemplates(engine::TemplateRegistry& templates);
