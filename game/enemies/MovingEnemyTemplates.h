#pragma once

namespace engine {
class TemplateRegistry;
}

/// The hazards (fireball, saw, falling block), the ghost and the stone, and the sea
/// kinds (sea bomb, sea fish, flying fish, octopus), each with its variant component.
void RegisterHazardTemplates(engine::TemplateRegistry& templates);
void RegisterSeaTemplates(engine::TemplateRegistry& templates);
