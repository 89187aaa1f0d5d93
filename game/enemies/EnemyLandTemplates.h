#pragma once

namespace engine {
class TemplateRegistry;
}

/// Registers the templates of the land kinds that move through their own component:
/// the cactus, the frog, the snowman's snowball and the cannon ball.
void RegisterLandEnemyTemplates(engine::TemplateRegistry& templates);
