#pragma once
#include <string>
#include <vector>

namespace engine::tmx {
struct TmxMap;
}

/// The places of a map where the wall behind the player can shut him in. The wall
/// follows half a view behind the furthest x he reached and never comes back: a player
/// who walked along the top of a ledge too high to jump, came back and dropped off its
/// left edge lands on the ground before it, and the wall now stands behind him. If that
/// stretch of ground, from the wall to the ledge, has no way up (a trampoline, a step he
/// can climb, a lift or any moving platform whose path passes over it) and no pit or trap
/// to end the run, only the countdown ends it.
///
/// The check is made from the map's data, against the player's jump as the controller
/// plays it (game/player/PlayerJump.h) and the view's width, and it leans towards
/// letting a map pass: moving platforms count wherever their path passes over the
/// stretch, steps count at a held running jump's reach. One line per pocket, naming the
/// ledge's object, where the wall may stand and what would mend it.
std::vector<std::string> FindPockets(const engine::tmx::TmxMap& map);
