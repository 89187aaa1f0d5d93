#include "game/enemies/EnemyObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void EnemyObstacle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("EnemyObstacle")) gameObject().SetActive(false);
}

void EnemyObstacle::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("EnemyObstacle")) gameObject().SetActive(true);
}
