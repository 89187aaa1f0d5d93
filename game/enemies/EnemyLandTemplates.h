#pragma once

namespace engine {
class TemplateRegistry;
}

/// Registers the templates of the land kinds that move through their own component:
/// the cactus, the frog, the spider with its web, the bird, the vertical bird and the
/// bee, the chains, and the snowman's snowball and the cannon ball.
void RegisterLandEnemyTemplates(engine::TemplateRegistry& templates);
