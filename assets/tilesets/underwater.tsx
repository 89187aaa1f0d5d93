<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.1" name="underwater" tilewidth="64" tileheight="64" tilecount="27" columns="0">
 <grid orientation="orthogonal" width="64" height="64"/>
 <tile id="0">
  <properties>
   <property name="name" value="grass_top_left"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_top_left.svg"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="grass_top_mid"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_top_mid.svg"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="grass_top_right"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_top_right.svg"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="grass_top_single"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_top_single.svg"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="dirt_left"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_left.svg"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="dirt_fill"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_fill.svg"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="dirt_right"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_right.svg"/>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="dirt_bottom_left"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_bottom_left.svg"/>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="dirt_bottom"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_bottom.svg"/>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="dirt_bottom_right"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_bottom_right.svg"/>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="dirt_single"/>
  </properties>
  <image width="64" height="64" source="underwater/dirt_single.svg"/>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="grass_block"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_block.svg"/>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="stone_wall"/>
  </properties>
  <image width="64" height="64" source="underwater/stone_wall.svg"/>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="brick_wall"/>
  </properties>
  <image width="64" height="64" source="underwater/brick_wall.svg"/>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="platform_left"/>
  </properties>
  <image width="64" height="64" source="underwater/platform_left.svg"/>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="platform_mid"/>
  </properties>
  <image width="64" height="64" source="underwater/platform_mid.svg"/>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="platform_right"/>
  </properties>
  <image width="64" height="64" source="underwater/platform_right.svg"/>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="platform_single"/>
  </properties>
  <image width="64" height="64" source="underwater/platform_single.svg"/>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="bush"/>
  </properties>
  <image width="64" height="64" source="underwater/bush.svg"/>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="flower_red"/>
  </properties>
  <image width="64" height="64" source="underwater/flower_red.svg"/>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="flower_yellow"/>
  </properties>
  <image width="64" height="64" source="underwater/flower_yellow.svg"/>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="fence_left"/>
  </properties>
  <image width="64" height="64" source="underwater/fence_left.svg"/>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="fence_mid"/>
  </properties>
  <image width="64" height="64" source="underwater/fence_mid.svg"/>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="fence_right"/>
  </properties>
  <image width="64" height="64" source="underwater/fence_right.svg"/>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="grass_tuft"/>
  </properties>
  <image width="64" height="64" source="underwater/grass_tuft.svg"/>
 </tile>
 <tile id="25">
  <properties>
   <property name="name" value="rock"/>
  </properties>
  <image width="64" height="64" source="underwater/rock.svg"/>
 </tile>
 <tile id="26">
  <properties>
   <property name="name" value="sign_arrow"/>
  </properties>
  <image width="64" height="64" source="underwater/sign_arrow.svg"/>
 </tile>
</tileset>
