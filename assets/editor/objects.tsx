<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by tools/levels/tiled_project.py from the game's vocabulary; run it again after a change. -->
<tileset version="1.8" tiledversion="1.8.2" name="objects" tilewidth="64" tileheight="64" tilecount="75" columns="0" objectalignment="bottomleft">
 <grid orientation="orthogonal" width="64" height="64"/>
 <tile id="0" type="physics">
  <image width="64" height="64" source="objects/physics.svg"/>
 </tile>
 <tile id="1" type="enemies_obstacles">
  <image width="64" height="64" source="objects/enemies_obstacles.svg"/>
 </tile>
 <tile id="2" type="player">
  <image width="64" height="64" source="objects/player.svg"/>
 </tile>
 <tile id="3" type="stand_destroy_blocks">
  <image width="64" height="64" source="objects/stand_destroy_blocks.svg"/>
 </tile>
 <tile id="4" type="coins">
  <image width="64" height="64" source="objects/coins.svg"/>
 </tile>
 <tile id="5" type="trampoline">
  <image width="64" height="64" source="objects/trampoline.svg"/>
 </tile>
 <tile id="6" type="trap">
  <image width="64" height="64" source="objects/trap.svg"/>
 </tile>
 <tile id="7" type="checkpoint">
  <image width="64" height="64" source="objects/checkpoint.svg"/>
 </tile>
 <tile id="8" type="finish">
  <image width="64" height="64" source="objects/finish.svg"/>
 </tile>
 <tile id="9" type="platform_motor_big">
  <image width="64" height="64" source="objects/platform_motor_big.svg"/>
 </tile>
 <tile id="10" type="platform_motor">
  <image width="64" height="64" source="objects/platform_motor.svg"/>
 </tile>
 <tile id="11" type="platform_zigzag">
  <image width="64" height="64" source="objects/platform_zigzag.svg"/>
 </tile>
 <tile id="12" type="platform_gravity">
  <image width="64" height="64" source="objects/platform_gravity.svg"/>
 </tile>
 <tile id="13" type="platform_vertical">
  <image width="64" height="64" source="objects/platform_vertical.svg"/>
 </tile>
 <tile id="14" type="platform_vertical_multiple">
  <image width="64" height="64" source="objects/platform_vertical_multiple.svg"/>
 </tile>
 <tile id="15" type="platform_horizontal">
  <properties>
   <property name="1" value="4"/>
  </properties>
  <image width="64" height="64" source="objects/platform_horizontal.svg"/>
 </tile>
 <tile id="16" type="enemies">
  <properties>
   <property name="1" value="cactus"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_cactus.svg"/>
 </tile>
 <tile id="17" type="enemies">
  <properties>
   <property name="1" value="snowman"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_snowman.svg"/>
 </tile>
 <tile id="18" type="enemies">
  <properties>
   <property name="1" value="worm"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_worm.svg"/>
 </tile>
 <tile id="19" type="enemies">
  <properties>
   <property name="1" value="tamrel"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_tamrel.svg"/>
 </tile>
 <tile id="20" type="enemies">
  <properties>
   <property name="1" value="snail"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_snail.svg"/>
 </tile>
 <tile id="21" type="enemies">
  <properties>
   <property name="1" value="turtle"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_turtle.svg"/>
 </tile>
 <tile id="22" type="enemies">
  <properties>
   <property name="1" value="frog"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_frog.svg"/>
 </tile>
 <tile id="23" type="enemies">
  <properties>
   <property name="1" value="hedgehog"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_hedgehog.svg"/>
 </tile>
 <tile id="24" type="enemies">
  <properties>
   <property name="1" value="spider"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_spider.svg"/>
 </tile>
 <tile id="25" type="enemies">
  <properties>
   <property name="1" value="bird"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_bird.svg"/>
 </tile>
 <tile id="26" type="enemies">
  <properties>
   <property name="1" value="vbird"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_vbird.svg"/>
 </tile>
 <tile id="27" type="enemies">
  <properties>
   <property name="1" value="bee"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_bee.svg"/>
 </tile>
 <tile id="28" type="enemies">
  <properties>
   <property name="1" value="chain"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_chain.svg"/>
 </tile>
 <tile id="29" type="enemies">
  <properties>
   <property name="1" value="chain2"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_chain2.svg"/>
 </tile>
 <tile id="30" type="enemies">
  <properties>
   <property name="1" value="fireball"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_fireball.svg"/>
 </tile>
 <tile id="31" type="enemies">
  <properties>
   <property name="1" value="saw"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_saw.svg"/>
 </tile>
 <tile id="32" type="enemies">
  <properties>
   <property name="1" value="ffish"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_ffish.svg"/>
 </tile>
 <tile id="33" type="enemies">
  <properties>
   <property name="1" value="fblock"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_fblock.svg"/>
 </tile>
 <tile id="34" type="enemies">
  <properties>
   <property name="1" value="sea_bomb"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_sea_bomb.svg"/>
 </tile>
 <tile id="35" type="enemies">
  <properties>
   <property name="1" value="sea_fish"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_sea_fish.svg"/>
 </tile>
 <tile id="36" type="enemies">
  <properties>
   <property name="1" value="octopus"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_octopus.svg"/>
 </tile>
 <tile id="37" type="enemies">
  <properties>
   <property name="1" value="crab"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_crab.svg"/>
 </tile>
 <tile id="38" type="enemies">
  <properties>
   <property name="1" value="ghost"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_ghost.svg"/>
 </tile>
 <tile id="39" type="enemies">
  <properties>
   <property name="1" value="stone"/>
  </properties>
  <image width="64" height="64" source="objects/enemy_stone.svg"/>
 </tile>
 <tile id="40" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="1"/>
  </properties>
  <image width="64" height="64" source="objects/boss1.svg"/>
 </tile>
 <tile id="41" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="2"/>
  </properties>
  <image width="64" height="64" source="objects/boss2.svg"/>
 </tile>
 <tile id="42" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="3"/>
  </properties>
  <image width="64" height="64" source="objects/boss3.svg"/>
 </tile>
 <tile id="43" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="4"/>
  </properties>
  <image width="64" height="64" source="objects/boss4.svg"/>
 </tile>
 <tile id="44" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="5"/>
  </properties>
  <image width="64" height="64" source="objects/boss5.svg"/>
 </tile>
 <tile id="45" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="6"/>
  </properties>
  <image width="64" height="64" source="objects/boss6.svg"/>
 </tile>
 <tile id="46" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="7"/>
  </properties>
  <image width="64" height="64" source="objects/boss7.svg"/>
 </tile>
 <tile id="47" type="enemies">
  <properties>
   <property name="1" value="skeleton"/>
   <property name="2" value="8"/>
  </properties>
  <image width="64" height="64" source="objects/boss8.svg"/>
 </tile>
 <tile id="48" type="bonus_blocks">
  <properties>
   <property name="1" value="coin"/>
  </properties>
  <image width="64" height="64" source="objects/block_coin.svg"/>
 </tile>
 <tile id="49" type="hidden_blocks">
  <properties>
   <property name="1" value="coin"/>
  </properties>
  <image width="64" height="64" source="objects/hidden_coin.svg"/>
 </tile>
 <tile id="50" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
   <property name="2" value="coin"/>
  </properties>
  <image width="64" height="64" source="objects/brick_coin.svg"/>
 </tile>
 <tile id="51" type="bonus_blocks">
  <properties>
   <property name="1" value="star"/>
  </properties>
  <image width="64" height="64" source="objects/block_star.svg"/>
 </tile>
 <tile id="52" type="hidden_blocks">
  <properties>
   <property name="1" value="star"/>
  </properties>
  <image width="64" height="64" source="objects/hidden_star.svg"/>
 </tile>
 <tile id="53" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
   <property name="2" value="star"/>
  </properties>
  <image width="64" height="64" source="objects/brick_star.svg"/>
 </tile>
 <tile id="54" type="bonus_blocks">
  <properties>
   <property name="1" value="diamond"/>
  </properties>
  <image width="64" height="64" source="objects/block_diamond.svg"/>
 </tile>
 <tile id="55" type="hidden_blocks">
  <properties>
   <property name="1" value="diamond"/>
  </properties>
  <image width="64" height="64" source="objects/hidden_diamond.svg"/>
 </tile>
 <tile id="56" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
   <property name="2" value="diamond"/>
  </properties>
  <image width="64" height="64" source="objects/brick_diamond.svg"/>
 </tile>
 <tile id="57" type="bonus_blocks">
  <properties>
   <property name="1" value="mush"/>
  </properties>
  <image width="64" height="64" source="objects/block_mush.svg"/>
 </tile>
 <tile id="58" type="hidden_blocks">
  <properties>
   <property name="1" value="mush"/>
  </properties>
  <image width="64" height="64" source="objects/hidden_mush.svg"/>
 </tile>
 <tile id="59" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
   <property name="2" value="mush"/>
  </properties>
  <image width="64" height="64" source="objects/brick_mush.svg"/>
 </tile>
 <tile id="60" type="bonus_blocks">
  <properties>
   <property name="1" value="baloon"/>
  </properties>
  <image width="64" height="64" source="objects/block_baloon.svg"/>
 </tile>
 <tile id="61" type="hidden_blocks">
  <properties>
   <property name="1" value="baloon"/>
  </properties>
  <image width="64" height="64" source="objects/hidden_baloon.svg"/>
 </tile>
 <tile id="62" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
   <property name="2" value="baloon"/>
  </properties>
  <image width="64" height="64" source="objects/brick_baloon.svg"/>
 </tile>
 <tile id="63" type="destroyable_blocks">
  <properties>
   <property name="1" value="0"/>
  </properties>
  <image width="64" height="64" source="objects/brick_set0.svg"/>
 </tile>
 <tile id="64" type="destroyable_blocks">
  <properties>
   <property name="1" value="1"/>
  </properties>
  <image width="64" height="64" source="objects/brick_set1.svg"/>
 </tile>
 <tile id="65" type="destroyable_blocks">
  <properties>
   <property name="1" value="2"/>
  </properties>
  <image width="64" height="64" source="objects/brick_set2.svg"/>
 </tile>
 <tile id="66" type="destroyable_blocks">
  <properties>
   <property name="1" value="3"/>
  </properties>
  <image width="64" height="64" source="objects/brick_set3.svg"/>
 </tile>
 <tile id="67" type="hidden_bonus_level">
  <properties>
   <property name="1" value="isHiddenBonus"/>
   <property name="2" value="under"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_isHiddenBonus.svg"/>
 </tile>
 <tile id="68" type="hidden_bonus_level">
  <properties>
   <property name="1" value="enter"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_enter.svg"/>
 </tile>
 <tile id="69" type="hidden_bonus_level">
  <properties>
   <property name="1" value="fall"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_fall.svg"/>
 </tile>
 <tile id="70" type="hidden_bonus_level">
  <properties>
   <property name="1" value="clouds_enter"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_clouds_enter.svg"/>
 </tile>
 <tile id="71" type="hidden_bonus_level">
  <properties>
   <property name="1" value="exit"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_exit.svg"/>
 </tile>
 <tile id="72" type="hidden_bonus_level">
  <properties>
   <property name="1" value="spawn"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_spawn.svg"/>
 </tile>
 <tile id="73" type="hidden_bonus_level">
  <properties>
   <property name="1" value="clouds_exit"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_clouds_exit.svg"/>
 </tile>
 <tile id="74" type="hidden_bonus_level">
  <properties>
   <property name="1" value="clouds_finish"/>
  </properties>
  <image width="64" height="64" source="objects/bonus_clouds_finish.svg"/>
 </tile>
</tileset>
