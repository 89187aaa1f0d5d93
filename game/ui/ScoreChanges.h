#pragma once

/// Adds points (coins) through the level's menus controller, which shows them on the
/// HUD; straight to GameManager where the scene has no menus (tests, tools).
void AddScore(int points);
void AddCoins(int coins);
