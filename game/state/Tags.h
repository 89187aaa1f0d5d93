#pragma once

/// Tags the game sets on objects and matches by their exact text. Map objects and
/// templates carry them; contacts, cameras and menus look for them.
namespace Tags {
inline constexpr char Player[] = "Player";
inline constexpr char PlayerFeet[] = "PlayerFeet";
inline constexpr char PlayerHead[] = "PlayerHead";
inline constexpr char playermap[] = "playermap";
inline constexpr char MainCamera[] = "MainCamera";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char EnemyObstacle[] = "EnemyObstacle";
inline constexpr char Physics[] = "Physics";
inline constexpr char Bonus_Block_Hidden[] = "Bonus_Block_Hidden";
inline constexpr char Coin[] = "Coin";
inline constexpr char Trap[] = "Trap";
inline constexpr char Checkpoint[] = "Checkpoint";
inline constexpr char BonusEnter[] = "BonusEnter";
inline constexpr char BonusExit[] = "BonusExit";
inline constexpr char BonusCloudsExit[] = "BonusCloudsExit";
inline constexpr char FinishFlag[] = "FinishFlag";
inline constexpr char BonusBaloon[] = "BonusBaloon";
inline constexpr char WatchVideoButton[] = "WatchVideoButton";
inline constexpr char NextLevelButtonForRewarded[] = "NextLevelButtonForRewarded";
inline constexpr char AlertTxt[] = "AlertTxt";
inline constexpr char BlockTrigger[] = "BlockTrigger";
inline constexpr char Bullet[] = "Bullet";
/// The side strips of ground pieces (a bomb stops at any tag containing it).
inline constexpr char PhysicsCollider[] = "PhysicsCollider";
inline constexpr char Bullet_Button[] = "Bullet_Button";
inline constexpr char bomb_Button[] = "bomb_Button";
inline constexpr char Fire_Button[] = "Fire_Button";
inline constexpr char Leaser_Button[] = "Leaser_Button";
inline constexpr char BombVal[] = "BombVal";
inline constexpr char LeaserVal[] = "LeaserVal";
inline constexpr char FlameVal[] = "FlameVal";
inline constexpr char Diamond[] = "Diamond";
inline constexpr char Mushroom[] = "Mushroom";
inline constexpr char Shield[] = "Shield";
inline constexpr char finalmap[] = "finalmap";
inline constexpr char completed[] = "completed";
inline constexpr char ComingSoonLevels[] = "ComingSoonLevels";
inline constexpr char TamLevelsParent[] = "TamLevelsParent";
inline constexpr char TamLevelBtns[] = "TamLevelBtns";
}  // namespace Tags

/// Names of objects that the game builds and later finds by their exact text.
namespace ObjectNames {
inline constexpr char Sprite[] = "Sprite";
inline constexpr char dieEffect[] = "dieEffect";
inline constexpr char PlayerFeet[] = "PlayerFeet";
inline constexpr char PlayerHead[] = "PlayerHead";
inline constexpr char PlayerBody[] = "PlayerBody";
inline constexpr char FinishFlag[] = "FinishFlag";
inline constexpr char Top[] = "Top";
inline constexpr char Flamed[] = "Flamed";
inline constexpr char Text[] = "Text";
inline constexpr char locked[] = "locked";
inline constexpr char Pointer_[] = "Pointer_";
inline constexpr char InternetConnection[] = "InternetConnection";
}  // namespace ObjectNames
