/*
 * Decides by the other object's tag alone: meeting another EnemyObstacle deactivates this whole
 * object, and contacts with other tags change nothing.
 */
#include "game/enemies/EnemyObstacle.h"
#include "game/state/Tags.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void EnemyObstacle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::EnemyObstacle)) gameObject().SetActive(false);
}

void EnemyObstacle::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::EnemyObstacle)) gameObject().SetActive(true);
}
